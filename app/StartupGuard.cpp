/*
 * Holds back everything written to standard error while the program starts, in a temporary file,
 * and keeps a list of Qt's messages beside it. A failed start drops the held output and leaves one
 * line naming the cause; a successful one replays it through Started, which the destructor also
 * calls.
 */
#include "StartupGuard.h"

#include "StartupCause.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

const char* programName = "vexmar";
bool guarding = false;
QList<QtMessage> heldMessages;
// Standard error itself, while its descriptor points to the file that holds the output back.
int realStandardError = -1;
std::FILE* heldOutput = nullptr;

void RestoreStandardError() {
    // The flush comes first, so that bytes still buffered land in the held file and not on the
    // real standard error. A second call finds -1 and only flushes.
    std::fflush(stderr);
    if (realStandardError >= 0) {
        dup2(realStandardError, STDERR_FILENO);
        close(realStandardError);
        realStandardError = -1;
    }
}

[[noreturn]] void FailStart(const QString& cause) {
    RestoreStandardError();
    std::fprintf(stderr, "%s: cannot start: %s\n", programName, cause.toLocal8Bit().constData());
    // _Exit runs no destructors, so the held output is never replayed.
    std::_Exit(1);
}

void HoldBackMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        FailStart(FailedStartCause(heldMessages, text));
    }
    heldMessages.append({type, text});
    std::fprintf(stderr, "%s\n", qFormatLogMessage(type, context, text).toLocal8Bit().constData());
}

void HoldBackStandardError() {
    heldOutput = std::tmpfile();
    if (heldOutput == nullptr) {
        return;
    }
    std::fflush(stderr);
    realStandardError = dup(STDERR_FILENO);
    if (realStandardError < 0 || dup2(fileno(heldOutput), STDERR_FILENO) < 0) {
        RestoreStandardError();
    }
}

void WriteOutHeldOutput() {
    if (heldOutput == nullptr) {
        return;
    }
    std::rewind(heldOutput);
    char buffer[4096];
    while (const std::size_t read = std::fread(buffer, 1, sizeof buffer, heldOutput)) {
        std::fwrite(buffer, 1, read, stderr);
    }
    std::fclose(heldOutput);
    heldOutput = nullptr;
}

} // namespace

StartupGuard::StartupGuard(const char* programPath) {
    const char* slash = std::strrchr(programPath, '/');
    // Points into programPath, which must outlive the guard's use of it: "/usr/bin/vexmar" gives
    // "vexmar".
    programName = slash != nullptr ? slash + 1 : programPath;
    guarding = true;
    HoldBackStandardError();
    qInstallMessageHandler(HoldBackMessage);
}

StartupGuard::~StartupGuard() {
    Started();
}

void StartupGuard::RequireScreen() {
    if (guarding && QGuiApplication::primaryScreen() == nullptr) {
        FailStart(NoScreenCause(QGuiApplication::platformName(), heldMessages));
    }
}

void StartupGuard::Started() {
    if (!guarding) {
        return;
    }
    guarding = false;
    qInstallMessageHandler(nullptr);
    // Restored before the replay, which would otherwise write into the very file it reads.
    RestoreStandardError();
    WriteOutHeldOutput();
    heldMessages.clear();
}
