// A window to drag a file from, for the drop test: moving the pointer with the left button held
// starts a drag of the file named on the command line, as a file manager's would. The program
// ends a second after the drop: the window dropped on asks for the file's name only then.
#include <QApplication>
#include <QDrag>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>

namespace {

class DragSource : public QLabel {
public:
    explicit DragSource(const QString& file)
        : QLabel(QStringLiteral("Drag from here"))
        , path(file) {
        setWindowTitle(QStringLiteral("Drag source"));
        setAccessibleName(QStringLiteral("Drag source"));
        setAlignment(Qt::AlignCenter);
        resize(200, 120);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override { pressedAt = event->position().toPoint(); }

    void mouseMoveEvent(QMouseEvent* event) override {
        if (!(event->buttons() & Qt::LeftButton) ||
            (event->position().toPoint() - pressedAt).manhattanLength() <
                QApplication::startDragDistance()) {
            return;
        }
        auto* drag = new QDrag(this);
        auto* file = new QMimeData;
        file->setUrls({QUrl::fromLocalFile(path)});
        drag->setMimeData(file);
        drag->exec(Qt::CopyAction);
        QTimer::singleShot(1000, qApp, &QApplication::quit);
    }

private:
    QString path;
    QPoint pressedAt;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc != 2) {
        return 2;
    }
    DragSource source(QString::fromLocal8Bit(argv[1]));
    source.move(900, 700);
    source.show();
    return QApplication::exec();
}
