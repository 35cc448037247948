#include "StartupGuard.h"

#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const char* programName = "vexmar";
bool guarding = false;

void HoldBackStartupMessages(QtMsgType type, const QMessageLogContext&, const QString&) {
    if (type != QtFatalMsg) {
        return;
    }
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        std::fprintf(stderr, "%s: cannot start: no display to open (DISPLAY is not set)\n",
                     programName);
    } else {
        std::fprintf(stderr, "%s: cannot start: the display \"%s\" cannot be opened\n", programName,
                     display);
    }
    std::_Exit(1);
}

} // namespace

StartupGuard::StartupGuard(const char* programPath) {
    const char* slash = std::strrchr(programPath, '/');
    programName = slash != nullptr ? slash + 1 : programPath;
    guarding = true;
    qInstallMessageHandler(HoldBackStartupMessages);
}

StartupGuard::~StartupGuard() {
    ApplicationStarted();
}

void StartupGuard::ApplicationStarted() {
    if (guarding) {
        guarding = false;
        qInstallMessageHandler(nullptr);
    }
}
