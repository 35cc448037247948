// Start-up: the application object, then the main window, the help window and the Modify LBA
// dialog, each created once and kept to the end; the event loop then runs until the main window
// is closed. A normal close exits with 0; a start-up that fails exits with 1.

#include "C2LU.h"
#include "CommandLine.h"
#include "DecimalSeparator.h"
#include "PlatformChoice.h"
#include "QtTranslations.h"
#include "Reporting.h"
#include "StartupGuard.h"
#include "VexmarHelp.h"
#include "WindowIcon.h"
#include "vexmarModify.h"

#include <QApplication>

namespace {

// The three windows, reached from here only: the main window asks for the other two by its
// signals, the dialog writes into the main window's fields, and the help window returns to it.
TForm1* Form1 = nullptr;
TFormHelp* FormHelp = nullptr;
TFormModify* FormModify = nullptr;

int RunWindows(StartupGuard& guard) {
    TForm1 mainWindow;
    Form1 = &mainWindow;
    TFormHelp help(mainWindow);
    FormHelp = &help;
    TFormModify modify(mainWindow.Fields());
    FormModify = &modify;
    QObject::connect(Form1, &TForm1::HelpRequested, FormHelp, &TFormHelp::ShowInFront);
    QObject::connect(Form1, &TForm1::ModifyLbaRequested, FormModify, &TFormModify::ShowModally);
    mainWindow.show();
    guard.Started();
    return QApplication::exec();
}

} // namespace

int main(int argc, char* argv[]) {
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
