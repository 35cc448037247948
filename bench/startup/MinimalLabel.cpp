// The yardstick for the program's start-up: the least a Qt Widgets program can show.

#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QLabel label(QStringLiteral("Vexmar"));
    label.show();
    return QApplication::exec();
}
