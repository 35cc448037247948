// The window in German, as the run's locale asks (LANG=de_DE.UTF-8, or LANGUAGE=de): its menus,
// its toolbar, its header and its table's headings, with the command line's words still English.
#include "HeaderPane.h"
#include "InspectionModel.h"
#include "MainWindow.h"
#include "TestImages.h"
#include "WindowTranslations.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

using namespace vexmar::inspector;
using namespace vexmar::inspector::testing;

namespace {

QString LabelsText(const QWidget& widget) {
    QString text;
    for (const QLabel* label : widget.findChildren<QLabel*>()) {
        text += label->text() + "\n";
    }
    return text;
}

} // namespace

class InspectorGermanTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        LoadWindowTranslations();
    }

    void TheMenusAndTheToolBar() {
        const MainWindow window;
        QStringList menus;
        for (const QAction* entry : window.menuBar()->actions()) {
            menus << entry->text();
        }
        QCOMPARE(menus,
                 QStringList({"&Datei", "&Bearbeiten", "&Reparieren", "&Ansicht", "&Hilfe"}));
        QStringList file;
        for (const QAction* action : window.menuBar()->actions().first()->menu()->actions()) {
            file << action->text();
        }
        QVERIFY2(file.contains("&Abbild öffnen...") && file.contains("&Erneut einlesen"),
                 qPrintable(file.join(" | ")));
        QStringList buttons;
        for (const QAction* action : window.findChild<QToolBar*>()->actions()) {
            buttons << action->iconText();
        }
        QCOMPARE(buttons, QStringList({"Abbild öffnen", "Erneut einlesen", "Reparieren",
                                       "Reparatur rückgängig machen"}));
    }

    void TheHeaderAndTheTable() {
        QTemporaryDir folder;
        const QString image = SfdiskImage(folder.path(), "disk.img", 100, kFourPartitions);
        PutBytes(image, 449, "\x22");
        MainWindow window(image);
        window.ShowWithFirstTable(5000);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(window.TheDocument().HasTable());
        const QString header = LabelsText(*window.Header());
        for (const char* words : {"Datenträger:", "Größe:", "Prüfen gegen:", "&Köpfe:",
                                  "&Sektoren je Spur:", "Köpfe, ", "Sektoren zu 512 Bytes"}) {
            QVERIFY2(header.contains(QString::fromUtf8(words)), qPrintable(header));
        }
        QCOMPARE(window.Model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Typ");
        QCOMPARE(window.Model()->headerData(13, Qt::Horizontal, Qt::DisplayRole).toString(),
                 "Bootsektor");
        const QString status = LabelsText(*window.statusBar());
        QVERIFY2(status.contains("1 falsches CHS-Feld, 0 Probleme von Bootsektoren in 5 Zeilen."),
                 qPrintable(status));
        // The verdicts are the command line's words, the same in every language.
        bool mismatch = false;
        for (int row = 0; row < window.Model()->rowCount(); ++row) {
            mismatch = mismatch || window.Model()->CellText(row, 8) == "mismatch";
        }
        QVERIFY(mismatch);
    }
};

QTEST_MAIN(InspectorGermanTest)
#include "InspectorGermanTest.moc"
