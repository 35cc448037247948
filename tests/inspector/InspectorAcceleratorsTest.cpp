// No two of the window's accelerators share a letter, in English and in German (run under
// LANG=de_DE.UTF-8): the menu bar's titles and the header's labels and button, which all answer
// Alt and a letter from anywhere in the window, and the items of each menu. A letter taken twice
// makes Qt's Alt+letter ambiguous, so that neither of the two works.
#include "HeaderPane.h"
#include "MainWindow.h"
#include "WindowTranslations.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLocale>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QStandardPaths>
#include <QTest>
#include <algorithm>

using namespace vexmar::inspector;

namespace {

// Each accelerator taken by more than one of texts, with the texts that take it.
QStringList Clashes(const QStringList& texts) {
    QMap<QString, QStringList> takers;
    for (const QString& text : texts) {
        const QKeySequence key = QKeySequence::mnemonic(text);
        if (!key.isEmpty()) {
            takers[key.toString()].append(text);
        }
    }
    QStringList clashes;
    for (auto taken = takers.cbegin(); taken != takers.cend(); ++taken) {
        if (taken.value().size() > 1) {
            clashes.append(taken.key() + ": " + taken.value().join(", "));
        }
    }
    return clashes;
}

void CheckMenu(const QMenu& menu, QStringList& clashes) {
    QStringList items;
    for (const QAction* action : menu.actions()) {
        items.append(action->text());
        if (const QMenu* sub = action->menu()) {
            CheckMenu(*sub, clashes);
        }
    }
    for (const QString& clash : Clashes(items)) {
        clashes.append(menu.title() + " > " + clash);
    }
}

} // namespace

class InspectorAcceleratorsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        LoadWindowTranslations();
    }

    void TheWindowsOwnLanguage() {
        // Else the German run would check the English texts a second time.
        const MainWindow window;
        const bool german = QLocale().language() == QLocale::German;
        QCOMPARE(window.menuBar()->actions().first()->text(), german ? "&Datei" : "&File");
    }

    void TheMenuBarAndTheHeaderEachHaveTheirOwn() {
        const MainWindow window;
        QStringList texts;
        for (const QAction* title : window.menuBar()->actions()) {
            texts.append(title->text());
        }
        for (const QLabel* label : window.Header()->findChildren<QLabel*>()) {
            if (label->buddy() != nullptr) {
                texts.append(label->text());
            }
        }
        for (const QAbstractButton* button : window.Header()->findChildren<QAbstractButton*>()) {
            texts.append(button->text());
        }
        // Three in the header: the heads, the sectors per track and the table's geometry.
        const auto withKeys = std::count_if(texts.cbegin(), texts.cend(), [](const QString& text) {
            return !QKeySequence::mnemonic(text).isEmpty();
        });
        QCOMPARE(withKeys, window.menuBar()->actions().size() + 3);
        const QStringList clashes = Clashes(texts);
        QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(" | ")));
    }

    void EachMenusItemsHaveTheirOwn() {
        const MainWindow window;
        QStringList clashes;
        for (const QAction* title : window.menuBar()->actions()) {
            CheckMenu(*title->menu(), clashes);
        }
        QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(" | ")));
    }
};

QTEST_MAIN(InspectorAcceleratorsTest)
#include "InspectorAcceleratorsTest.moc"
