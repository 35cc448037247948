// Start-up: the application object, then the main window; the help window and the Modify LBA
// dialog are each created at their first opening and kept to the end. The event loop runs until
// the main window is closed. A normal close exits with 0; a start-up that fails exits with 1.

#include "C2LU.h"
#include "CommandLine.h"
#include "DecimalSeparator.h"
#include "HelpKeys.h"
#include "PlatformChoice.h"
#include "QtTranslations.h"
#include "Reporting.h"
#include "StartupGuard.h"
#include "VexmarHelp.h"
#include "WindowIcon.h"
#include "vexmarModify.h"

#include <QApplication>
#include <functional>
#include <optional>
#include <utility>

namespace vexmar {
namespace {

// Until the help window is made, no window holds its keys: the first press of the help key makes
// it, as the HELP button does, and from then on the help window's own keys answer.
class FirstHelpKey final : public QObject {
public:
    FirstHelpKey(QObject& owner, std::function<void()> showHelp)
        : QObject(&owner)
        , showHelp_(std::move(showHelp)) {
        QApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!IsHelpKeyPress(watched, event)) {
            return QObject::eventFilter(watched, event);
        }
        QApplication::instance()->removeEventFilter(this);
        showHelp_();
        return true;
    }

private:
    std::function<void()> showHelp_;
};

// The other two windows answer the main window's signals: the dialog writes into its fields, and
// the help window returns to it. Most starts open neither, so neither is made before it is asked
// for, which also keeps them from holding back the main window's first showing.
int RunWindows(StartupGuard& guard) {
    TForm1 mainWindow;
    std::optional<TFormHelp> help;
    std::optional<TFormModify> modify;
    const auto showHelp = [&] {
        RunReported([&] {
            if (!help) {
                help.emplace(mainWindow);
            }
            help->ShowInFront();
        });
    };
    QObject::connect(&mainWindow, &TForm1::HelpRequested, &mainWindow, showHelp);
    new FirstHelpKey(mainWindow, showHelp);
    QObject::connect(&mainWindow, &TForm1::ModifyLbaRequested, &mainWindow, [&] {
        RunReported([&] {
            if (!modify) {
                modify.emplace(mainWindow.Fields());
            }
            modify->ShowModally();
        });
    });
    mainWindow.show();
    guard.Started();
    return QApplication::exec();
}

} // namespace
} // namespace vexmar

int main(int argc, char* argv[]) {
    using namespace vexmar;
    if (const CommandLineRequest request = ReadCommandLine(argc, argv);
        request != CommandLineRequest::StartWindows) {
        return AnswerCommandLine(request, stdout);
    }
    // After the guard: a start that fails says only why, not also what a start would have meant.
    StartupGuard guard(argc > 0 ? argv[0] : "vexmar");
    PrepareDesktopPlatform(argc > 0 ? argv[0] : "vexmar");
    QApplication application(argc, argv);
    guard.RequireScreen();

    SetTitle(ApplicationTitle(QCoreApplication::applicationFilePath()));
    GiveWindowsTheIcon();
    LoadQtTranslations();
    QApplication::setQuitOnLastWindowClosed(false);
    RefreshDecimalSeparator();
    FollowLocaleChanges();
    int status = 1;
    RunReported([&] { status = RunWindows(guard); });
    return status;
}
