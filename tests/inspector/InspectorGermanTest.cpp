// The window in German, as the run's locale asks (LANG=de_DE.UTF-8, or LANGUAGE=de): its menus,
// its toolbar, its header and its table's headings, the repair's questions and the manual, with
// the command line's words still English.
#include "Disks.h"
#include "HeaderPane.h"
#include "InspectionModel.h"
#include "MainWindow.h"
#include "PlanDialog.h"
#include "TestImages.h"
#include "WindowTranslations.h"
#include "WriteAccess.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <functional>

using namespace vexmar::inspector;
using namespace vexmar::inspector::testing;

namespace {

// Builds the window, the repair's dialog and the manual with the German texts loaded, and compares
// what they say with literal German words. The translations are loaded once, before the first
// window, because widgets take their texts as they are built. LabelsText joins a widget's labels
// so that a search doesn't depend on their order, MenuItem finds an action to trigger, and ModalOf
// reads and closes the dialog that the action opens. The tests that need an image make it in a
// folder of their own, so they can change its bytes freely.
QString LabelsText(const QWidget& widget) {
    QString text;
    for (const QLabel* label : widget.findChildren<QLabel*>()) {
        text += label->text() + "\n";
    }
    return text;
}

// The match is exact, with the "&" and the dots, and looks one level deep: an entry inside a
// submenu isn't found. Null means no such entry, so callers check before triggering.
QAction* MenuItem(const MainWindow& window, const QString& text) {
    for (const QAction* title : window.menuBar()->actions()) {
        for (QAction* action : title->menu()->actions()) {
            if (action->text() == text) {
                return action;
            }
        }
    }
    return nullptr;
}

// The text stays empty for a dialog that is neither a message box nor holds a text browser, and
// both fields do if no dialog was seen.
struct Modal {
    QString title;
    QString text;
};

// Runs opening, which shows a modal dialog, and closes that dialog, giving what it said.
Modal ModalOf(const std::function<void()>& opening) {
    Modal seen;
    // Opening doesn't return while its dialog is up, so the reading has to come from a timer that
    // fires inside the dialog's own event loop.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // Nothing modal is up yet, so the timer goes on and looks again 20 ms later.
        if (dialog == nullptr) {
            return;
        }
        // Stopped before the dialog closes, so that one call handles one dialog and a later one
        // isn't closed unread.
        poll.stop();
        seen.title = dialog->windowTitle();
        if (const auto* box = qobject_cast<QMessageBox*>(dialog)) {
            seen.text = box->text();
        } else if (const auto* page = dialog->findChild<QTextBrowser*>()) {
            seen.text = page->toPlainText();
        }
        // Rejecting ends the dialog's loop as Cancel would, which lets opening return; a question
        // asked this way is never answered with yes.
        dialog->reject();
    });
    poll.start(20);
    opening();
    return seen;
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
        // The whole list is compared, so the order of the menus and the letters marked by "&"
        // count as well as the words.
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
            // Unless it is set apart, an action's iconText is its text without the "&" and the
            // dots: "&Abbild öffnen..." becomes "Abbild öffnen".
            buttons << action->iconText();
        }
        QCOMPARE(buttons, QStringList({"Abbild öffnen", "Erneut einlesen", "Reparieren",
                                       "Reparatur rückgängig machen"}));
    }

    void TheHeaderAndTheTable() {
        QTemporaryDir folder;
        const QString image = SfdiskImage(folder.path(), "disk.img", 100, kFourPartitions);
        // The table of an MBR starts at byte 446, so 449 is the fourth byte of the first entry:
        // the low bits of its starting cylinder. It has to be changed before the window reads the
        // image.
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
        // The headings, and the verdict's cell further down, are asked for by column number, so a
        // column added in front of them shifts what is checked.
        QCOMPARE(window.Model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Typ");
        QCOMPARE(window.Model()->headerData(13, Qt::Horizontal, Qt::DisplayRole).toString(),
                 "Bootsektor");
        const QString status = LabelsText(*window.statusBar());
        // The one changed byte makes one wrong field. With 1 and 0 in the same line, both the
        // singular and the plural of the translation are checked.
        QVERIFY2(status.contains("1 falsches CHS-Feld, 0 Probleme von Bootsektoren in 5 Zeilen."),
                 qPrintable(status));
        // The verdicts are the command line's words, the same in every language.
        bool mismatch = false;
        for (int row = 0; row < window.Model()->rowCount(); ++row) {
            mismatch = mismatch || window.Model()->CellText(row, 8) == "mismatch";
        }
        QVERIFY(mismatch);
    }

    void TheRepairsQuestions() {
        QTemporaryDir folder;
        const QString image = SfdiskImage(folder.path(), "disk.img", 100, kFourPartitions);
        MainWindow window(image);
        window.ShowWithFirstTable(5000);
        QTRY_VERIFY(window.TheDocument().HasTable());
        QAction* repair = MenuItem(window, "&Reparieren...");
        QVERIFY(repair != nullptr);
        // The image is still as sfdisk left it, so the action ends in a message and not in the
        // plan's dialog.
        const Modal nothing = ModalOf([repair] { repair->trigger(); });
        QCOMPARE(nothing.title, "Nichts zu reparieren");
        QCOMPARE(nothing.text, "Unter dieser Geometrie muss nichts repariert werden.");

        // The window has already read the image, so a second Document loads the changed bytes. The
        // dialog is built from its plan directly and never run, which leaves nothing modal to
        // close.
        PutBytes(image, 449, "\x22");
        Document broken;
        QVERIFY(Load(broken, image));
        const PlanDialog plan("", broken.Plan(), broken.DefaultBackupPath(), nullptr);
        QCOMPARE(plan.windowTitle(), "Reparieren");
        QStringList buttons;
        for (const QPushButton* button :
             plan.findChild<QDialogButtonBox*>()->findChildren<QPushButton*>()) {
            buttons << button->text();
        }
        QVERIFY2(buttons.contains(QString::fromUtf8("&Sicherung ändern...")) &&
                     buttons.contains("&Reparieren"),
                 qPrintable(buttons.join(" | ")));
        const auto* table = plan.findChild<QTableWidget*>();
        QStringList headings;
        for (int column = 0; column < table->columnCount(); ++column) {
            headings << table->horizontalHeaderItem(column)->text();
        }
        QCOMPARE(headings, QStringList({"Wo", "Feld", "Vorher", "Nachher", "Bytes"}));
        // The plan's lines are the command line's, as --fix prints them.
        QVERIFY2(table->item(0, 1)->text().contains("CHS at byte"),
                 qPrintable(table->item(0, 1)->text()));
        QVERIFY2(LabelsText(plan).contains("Zuerst wird eine Sicherung der alten Bytes"),
                 qPrintable(LabelsText(plan)));
    }

    // Said by the rooms below the window, in the window's language.
    void TheReasonsWhyNot() {
        // The reason is asked for by its enumerator, so no read-only file has to be made.
        QCOMPARE(
            WhyNotWritable(WriteAccess::ReadOnlyFile),
            QString::fromUtf8(
                "Die Datei ist schreibgeschützt; sie kann geprüft, aber nicht repariert werden."));
        QVERIFY2(AccessAdvice("/dev/sdz")
                     .startsWith(QString::fromUtf8("Sie dürfen /dev/sdz nicht "
                                                   "lesen.")),
                 qPrintable(AccessAdvice("/dev/sdz")));
    }

    void TheManual() {
        const MainWindow window;
        QAction* manual = MenuItem(window, "&Handbuch");
        QVERIFY(manual != nullptr);
        // The manual is read through the text browser branch of ModalOf, as plain text without its
        // markup.
        const Modal page = ModalOf([manual] { manual->trigger(); });
        QCOMPARE(page.title, "Handbuch zu Vexmar Inspector");
        for (const char* words : {"Eine Datei öffnen", "Reparatur rückgängig machen",
                                  "Die Tasten der Menüs", "Hilfe > Handbuch", "mismatch"}) {
            QVERIFY2(page.text.contains(QString::fromUtf8(words)), qPrintable(page.text));
        }
        // German words alone wouldn't rule out a page that is half English, so an English heading
        // must be absent too.
        QVERIFY2(!page.text.contains("Opening a file"), qPrintable(page.text));
    }
};

QTEST_MAIN(InspectorGermanTest)
#include "InspectorGermanTest.moc"
