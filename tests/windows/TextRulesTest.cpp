// The program's title from its executable's name, and the error box's text: its full stop, and
// how a text too long or too wide for the screen is fitted to it.

#include "MessageBoxText.h"
#include "Reporting.h"

#include <QApplication>
#include <QFontMetrics>
#include <QTest>

using namespace vexmar;

namespace {

// Starts with the quote that closes the quoted input, so each row builds its text as an opening
// quote, some content and this. That quote is then the last one in the text, and everything from
// it on must survive the cut.
const QString kExplanation = QStringLiteral("' is not a valid floating point value.");
const QChar kEllipsis(0x2026);
// Marks a place where a line may break inside a long word. The tests strip it before comparing
// texts, since FitToRoom may add it.
const QChar kZeroWidthSpace(0x200B);

// How the text lays out in a room of this size: its lines' height and its widest line.
QSize LaidOut(const QString& text, const QFontMetrics& metrics, QSize room) {
    // The rectangle is practically endless in height, so only the width shapes the lines. A word
    // with no place to break sticks out beyond it, and the returned width then exceeds the room's,
    // which is what the callers check.
    return metrics
        .boundingRect(QRect(0, 0, room.width(), 1 << 30), Qt::TextWordWrap | Qt::TextExpandTabs,
                      text)
        .size();
}

bool SurrogatesPaired(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A high surrogate needs a low one right after it, and a low one needs a high one right
        // before it. Looking both ways catches a half left alone at either end of the text; an
        // empty text passes.
        const bool paired = text[i].isHighSurrogate()
                                ? i + 1 < text.size() && text[i + 1].isLowSurrogate()
                            : text[i].isLowSurrogate() ? i > 0 && text[i - 1].isHighSurrogate()
                                                       : true;
        if (!paired) {
            return false;
        }
    }
    return true;
}

} // namespace

// Qt Test runs each slot once per row of the slot of the same name ending in _data. QFETCH finds a
// value by its column's name and type, so both must agree with addColumn.
class TextRulesTest : public QObject {
    Q_OBJECT

private slots:
    void titleComesFromTheExecutableName_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("lower case stays") << "/usr/bin/vexmar"
                                          << "vexmar";
        QTest::newRow("cut at the first full stop") << "/opt/vexmar.exe"
                                                    << "vexmar";
        // The first letter is kept and the rest lower-cased: V stays, XMAR becomes xmar.
        QTest::newRow("first letter keeps its case") << "/tmp/VEXMAR.EXE"
                                                     << "Vexmar";
        QTest::newRow("cut before a second full stop") << "/tmp/Vex.Mar.EXE"
                                                       << "Vex";
        // Cutting the whole path at its first full stop would leave "/A", so the directory has to
        // go before the cut.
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

    void errorTextGetsAFullStopAfterACharacterAboveIt_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("after a letter") << "Floating point overflow"
                                        << "Floating point overflow.";
        QTest::newRow("after a digit") << "x 1"
                                       << "x 1.";
        // The last character's code decides: only one above the full stop's 46 gets a stop added.
        // The quote is 39 and the hyphen 45, so they get none; the slash is 47 and does.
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
        // There is no last character to look at here.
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

    void textTooLongForTheRoomLosesTheMiddleOfItsQuote_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QSize>("room");
        const QSize screenRoom(320, 512);
        const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
        QTest::newRow("a mebibyte of digits")
            << QLatin1Char('\'') + QString(1 << 20, QLatin1Char('7')) + kExplanation << "'777"
            << "777" + kExplanation << screenRoom;
        QTest::newRow("100,000 spaces")
            << QLatin1Char('\'') + QString(100000, QLatin1Char(' ')) + kExplanation << "'  "
            << "  " + kExplanation << screenRoom;
        // Line breaks use up height and no width, so a limit reckoned from the text's width alone
        // would let them all through.
        QTest::newRow("100,000 line breaks each take a line")
            << QLatin1Char('\'') + QString(100000, QLatin1Char('\n')) + kExplanation << "'\n"
            << "\n" + kExplanation << screenRoom;
        // These characters have no width of their own, yet the text must still be cut. How many of
        // them stay is left open: only the quote and the explanation are compared.
        QTest::newRow("zero-width characters are no free ride")
            << QLatin1Char('\'') + QString(1 << 20, QChar(0x200C)) + kExplanation << "'"
            << kExplanation << screenRoom;
        // Each emoji takes two QChars, so a cut at an arbitrary index could split one.
        QTest::newRow("a pair of surrogates is never cut")
            << QLatin1Char('\'') + emoji.repeated(100000) + kExplanation << "'" + emoji
            << emoji + kExplanation << screenRoom;
        // The second quote closes 'a' early. Cutting only between the first two quotes would leave
        // the 100,000 letters after them.
        QTest::newRow("a quote in the text: cut up to the last quote")
            << "'a'" + QString(100000, QLatin1Char('b')) + "c" + kExplanation << "'a'b"
            << "bc" + kExplanation << screenRoom;
        // With one 23-digit word to a line, 55 words need 55 lines, and 512 pixels leave about 9
        // for each. Reckoning by the text's total width would miss the empty half of each line.
        QTest::newRow("words that leave half of every line empty")
            << QLatin1Char('\'') + (QString(23, QLatin1Char('7')) + QLatin1Char(' ')).repeated(55) +
                   kExplanation
            << "'7777"
            << "7 " + kExplanation << screenRoom;
        QTest::newRow("a text quoting nothing loses its own middle")
            << QStringLiteral("Error ").repeated(20000) << "Error Error"
            << "Error Error " << screenRoom;
        // Little room is left beside the explanation, yet a digit must stay on each side of the
        // ellipsis.
        QTest::newRow("a room little wider than the explanation keeps it whole")
            << QLatin1Char('\'') + QString(1000, QLatin1Char('7')) + kExplanation << "'7"
            << "7" + kExplanation << QSize(200, 32);
    }
    void textTooLongForTheRoomLosesTheMiddleOfItsQuote() {
        QFETCH(QString, text);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QSize, room);
        const QFontMetrics metrics(QApplication::font());
        const QString fitted = FitToRoom(text, metrics, room);
        const QSize laidOut = LaidOut(fitted, metrics, room);
        QVERIFY2(laidOut.height() <= room.height() && laidOut.width() <= room.width(),
                 qPrintable(QStringLiteral("%1 x %2").arg(laidOut.width()).arg(laidOut.height())));
        // Works on a copy, because remove() changes the string in place and the fitted text is
        // still needed below.
        const QString shown = QString(fitted).remove(kZeroWidthSpace);
        QVERIFY(shown.startsWith(start));
        QVERIFY(shown.endsWith(end));
        // No row's text contains an ellipsis, so exactly one shows that the text was cut, and in a
        // single place.
        QCOMPARE(shown.count(kEllipsis), 1);
        // Checks the text with its added breaks: one put between two surrogates would go unseen in
        // the stripped copy, where the halves meet again.
        QVERIFY(SurrogatesPaired(fitted));
    }

    void textThatFitsIsKept_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("breaksAdded");
        QTest::newRow("a short message") << "'abc" + kExplanation << false;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("300 characters in short words")
            << QLatin1Char('\'') + QStringLiteral("12 ").repeated(100) + kExplanation << false;
        QTest::newRow("a NUL byte") << QString::fromUtf8("'25\0"
                                                         "4",
                                                         4) +
                                           kExplanation
                                    << false;
        // 200 letters without a space are wider than 320 pixels, so this row alone expects added
        // breaks.
        QTest::newRow("a word wider than a line may break, nothing else changes")
            << QLatin1Char('\'') + QString(200, QLatin1Char('W')) + kExplanation << true;
    }
    void textThatFitsIsKept() {
        QFETCH(QString, text);
        QFETCH(bool, breaksAdded);
        const QFontMetrics metrics(QApplication::font());
        const QSize room(320, 512);
        const QString fitted = FitToRoom(text, metrics, room);
        // Equal once the breaks are stripped means that nothing was cut and no ellipsis put in.
        QCOMPARE(QString(fitted).remove(kZeroWidthSpace), text);
        QCOMPARE(fitted != text, breaksAdded);
        QVERIFY(LaidOut(fitted, metrics, room).width() <= room.width());
    }
};

// Supplies the QApplication that the font metrics above need.
QTEST_MAIN(TextRulesTest)
#include "TextRulesTest.moc"
