// The program's title from its executable's name, and the full stop of the error box's text.

#include "MessageBox.h"
#include "Reporting.h"

#include <QTest>

// Each rule is a table of rows: Qt Test calls the slot whose name ends in _data first, then the
// slot of the same name without the ending once for each row. QFETCH finds a column by its name
// and type, so a column renamed in one slot has to be renamed in the other.
class TextRulesTest : public QObject {
    Q_OBJECT

private slots:
    // The name after the last slash is cut at its first full stop; what is left keeps its first
    // letter and has the rest lower-cased. So /tmp/Vex.Mar.EXE gives Vex, and /tmp/VEXMAR.EXE
    // gives Vexmar. In /A.B/VEXMAR the full stop belongs to the directory and cuts nothing.
    void titleComesFromTheExecutableName_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("lower case stays") << "/usr/bin/vexmar"
                                          << "vexmar";
        QTest::newRow("cut at the first full stop") << "/opt/vexmar.exe"
                                                    << "vexmar";
        QTest::newRow("first letter keeps its case") << "/tmp/VEXMAR.EXE"
                                                     << "Vexmar";
        QTest::newRow("cut before a second full stop") << "/tmp/Vex.Mar.EXE"
                                                       << "Vex";
        QTest::newRow("directory plays no part") << "/A.B/VEXMAR"
                                                 << "Vexmar";
        QTest::newRow("full stop first gives an empty title") << "/tmp/.VEXMAR"
                                                              << "";
        QTest::newRow("non-ASCII letters lower-cased") << "/tmp/ÉCRAN.EXE"
                                                       << "Écran";
    }
    void titleComesFromTheExecutableName() {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(ApplicationTitle(path), title);
    }

    // What counts is the last character's code against the full stop's own, 46, not whether it is
    // punctuation: a slash is 47 and gets a stop, a hyphen is 45 and a closing quote 39, so they
    // get none. An equal code adds nothing either, which keeps "Done." from ending in two stops.
    void errorTextGetsAFullStopAfterACharacterAboveIt_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("after a letter") << "Floating point overflow"
                                        << "Floating point overflow.";
        QTest::newRow("after a digit") << "x 1"
                                       << "x 1.";
        QTest::newRow("after a quote, code below the stop") << "'abc'"
                                                            << "'abc'";
        QTest::newRow("after the slash, just above the stop") << "a/"
                                                              << "a/.";
        QTest::newRow("after a full stop") << "Done."
                                           << "Done.";
        QTest::newRow("after a hyphen, just below the stop") << "a-"
                                                             << "a-";
        QTest::newRow("after a space") << "abc "
                                       << "abc ";
        QTest::newRow("empty stays empty") << ""
                                           << "";
        QTest::newRow("after a non-ASCII letter") << "café"
                                                  << "café.";
    }
    void errorTextGetsAFullStopAfterACharacterAboveIt() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(ErrorBoxText(message), shown);
    }
};

QTEST_MAIN(TextRulesTest)
#include "TextRulesTest.moc"
