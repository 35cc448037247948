// vexmar-inspector: the partition table inspector as a window. --help and --version answer
// without a display; a file named on the command line is opened at once.
#include "IconProperty.h"
#include "InspectorCommandLine.h"
#include "MainWindow.h"
#include "StartupWarmUp.h"
#include "WindowTranslations.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <array>
#include <cstdio>
#include <thread>

namespace {

using vexmar::inspector::CommandLine;

constexpr int kFirstPictureWaitMs = 200;

// Answers what needs no window; otherwise nothing.
std::optional<int> Answer(const CommandLine& line) {
    switch (line.request) {
    case CommandLine::Request::Help:
        std::fputs(vexmar::inspector::kUsage, stdout);
        return 0;
    case CommandLine::Request::Version:
        std::printf("vexmar-inspector %s\n", VEXMAR_VERSION);
        return 0;
    case CommandLine::Request::Wrong:
        std::fprintf(stderr, "vexmar-inspector: %s\nTry 'vexmar-inspector --help'.\n",
                     line.wrong.c_str());
        return 2;
    case CommandLine::Request::Window:
        break;
    }
    return std::nullopt;
}

// The icon from the pixels the binary carries: its one size.
QIcon WindowIcon() {
    vexmar::IconPropertyReader reader(vexmar::CodedIconProperty());
    std::array<std::uint32_t, 2> size{};
    if (reader.Read(size) != size.size()) {
        return {};
    }
    QImage image(static_cast<int>(size[0]), static_cast<int>(size[1]), QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        reader.Read({reinterpret_cast<std::uint32_t*>(image.scanLine(y)),
                     static_cast<std::size_t>(image.width())});
    }
    return QIcon(QPixmap::fromImage(image));
}

} // namespace

int main(int argc, char* argv[]) {
    using namespace vexmar::inspector;
    // Before Qt reads its own options, only the answers without a display count.
    const CommandLine early = ReadCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (early.request == CommandLine::Request::Help ||
        early.request == CommandLine::Request::Version) {
        return *Answer(early);
    }
    QApplication application(argc, argv);
    const std::jthread imagePlugins = LoadImagePlugins();
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    std::vector<std::string> rest;
    for (const QString& argument : arguments) {
        rest.push_back(argument.toStdString());
    }
    const CommandLine line = ReadCommandLine(rest);
    if (const std::optional<int> status = Answer(line)) {
        return *status;
    }
    QApplication::setApplicationName(QStringLiteral("vexmar-inspector"));
    QApplication::setOrganizationName(QStringLiteral("vexmar"));
    QApplication::setApplicationVersion(QStringLiteral(VEXMAR_VERSION));
    QApplication::setDesktopFileName(QStringLiteral(VEXMAR_INSPECTOR_ID));
    QApplication::setWindowIcon(WindowIcon());
    LoadWindowTranslations();
    MainWindow window(line.file ? QString::fromStdString(*line.file) : QString());
    window.PlaceOnScreen(QSize(1100, 640));
    window.ShowWithFirstTable(kFirstPictureWaitMs);
    return QApplication::exec();
}
