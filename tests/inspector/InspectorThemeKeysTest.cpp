// Under the platform theme the run names (QT_QPA_PLATFORMTHEME), no two of the window's actions
// share a key, reading again takes the desktop's own reload keys, and Ctrl+Shift+R, pressed on
// the real X server, asks for the repair.
#include "MainWindow.h"
#include "TestImages.h"
#include "XDriving.h"

#include <QAction>
#include <QApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace vexmar::inspector;
using namespace vexmar::inspector::testing;

namespace {

// "Ctrl+R" as xdotool names it: an upper-case R would be Shift+R.
QString XdoKey(const QKeySequence& key) {
    QStringList parts = key.toString().split('+');
    if (parts.last().size() == 1) {
        parts.last() = parts.last().toLower();
    }
    return parts.join('+').replace("Ctrl", "ctrl");
}

} // namespace

class InspectorThemeKeysTest : public QObject {
    Q_OBJECT

private slots:
    void NoTwoActionsShareAKey() {
        const QList<QKeySequence> reload = QKeySequence::keyBindings(QKeySequence::Refresh);
        // Ctrl+R among GNOME's reload keys shows that the theme asked for is the one in use.
        const QByteArray theme = qgetenv("QT_QPA_PLATFORMTHEME");
        if (theme == "gtk3" || theme == "gnome") {
            QVERIFY(reload.contains(QKeySequence(Qt::CTRL | Qt::Key_R)));
        }
        MainWindow window;
        QHash<QKeySequence, QString> owners;
        QString reloadKeys;
        for (const QAction* action : window.findChildren<QAction*>()) {
            for (const QKeySequence& key : action->shortcuts()) {
                QVERIFY2(!owners.contains(key),
                         qPrintable(key.toString() + " is for both " + owners.value(key) + " and " +
                                    action->text()));
                owners.insert(key, action->text());
            }
            if (action->text() == "Read A&gain") {
                QCOMPARE(action->shortcuts(), reload);
            }
        }
        QVERIFY(owners.size() >= 15);
    }

    void TheRepairAndTheReloadKeysAnswer() {
        QTemporaryDir folder;
        const QString image = SfdiskImage(folder.path(), "disk.img", 100, kFourPartitions);
        PutBytes(image, 449, "\x22");
        MainWindow window(image);
        window.ShowWithFirstTable(5000);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy loaded(&window.TheDocument(), &Document::Loaded);
        QString failure;
        Drive([&] {
            if (!Xdo({"windowactivate", "--sync", QString::number(window.winId())})) {
                failure = "the window was not activated";
                return;
            }
            Xdo({"key", "ctrl+shift+r"});
            if (!WaitOnWindow([] { return ModalTitle() == "Repair"; })) {
                failure = "Ctrl+Shift+R asked nothing";
                return;
            }
            // A key sent before the box is active goes to the window under it.
            WaitOnWindow(
                [] { return QApplication::activeWindow() == QApplication::activeModalWidget(); });
            Xdo({"key", "Escape"});
            if (!WaitOnWindow([] { return ModalTitle().isEmpty(); })) {
                failure = "Escape did not close the repair's question";
                return;
            }
            int reads = 0;
            for (const QKeySequence& key : QKeySequence::keyBindings(QKeySequence::Refresh)) {
                Xdo({"key", XdoKey(key)});
                ++reads;
                if (!WaitOnWindow([&] { return loaded.size() == reads; })) {
                    failure = key.toString() + " did not read the file again";
                    return;
                }
            }
        });
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QVERIFY(window.TheDocument().ReportText().contains("mismatch"));
    }
};

QTEST_MAIN(InspectorThemeKeysTest)
#include "InspectorThemeKeysTest.moc"
