/*
 * Creates the application, then three windows on the stack, and shows only the main one.
 */
#include "C2LU.h"
#include "Reporting.h"
#include "VexmarHelp.h"
#include "vexmarModify.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    // No widget may be constructed before this object exists.
    QApplication application(argc, argv);
    QApplication::setApplicationDisplayName(ApplicationTitle(QString::fromLocal8Bit(argv[0])));
    RefreshDecimalSeparator();
    TForm1 mainWindow;
    Form1 = &mainWindow;
    TFormHelp help;
    FormHelp = &help;
    TFormModify modify;
    FormModify = &modify;
    mainWindow.show();
    QApplication::exec();
    return 0;
}
