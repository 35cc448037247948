// A second yardstick for the program's start-up: the main window's form description as Qt makes
// it, with none of the program's own work (no font choice, no fitting, no other windows). What
// the program takes beyond this is its own; what this takes beyond one label is Qt's price for
// the form.

#include "ui_C2LU.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    Ui::TForm1 form;
    form.setupUi(&window);
    window.show();
    return QApplication::exec();
}
