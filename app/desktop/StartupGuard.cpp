/*
 * Keeps standard error quiet during the start by pointing its descriptor at a temporary file,
 * while Qt's messages are also collected in a list. The start ends in one of three ways: Started
 * restores the descriptor and copies the file out, FailStart restores it and prints one line with
 * the cause, or a crash handler copies the file out with raw system calls. The state is file-wide,
 * since signal and message handlers are given no object, so only one guard can be at work at a
 * time.
 */
#include "StartupGuard.h"

#include "StartupCause.h"

#include <QGuiApplication>
#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#define VEXMAR_SANITIZER_REPORTS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/common_interface_defs.h>
#define VEXMAR_SANITIZER_REPORTS 1
#endif
#endif

namespace vexmar {
namespace {

const char* programName = "vexmar";
bool guarding = false;
QList<QtMessage> heldMessages;
// Standard error itself, while its descriptor points to the file that holds the output back.
int realStandardError = -1;
std::FILE* heldOutput = nullptr;
int heldOutputDescriptor = -1;

// A start that dies of one of these (or of a sanitizer's report) must not take what it held back
// with it: that is where the reason for the crash would be.
constexpr std::array kCrashSignals{SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
// Entry i is the earlier action of kCrashSignals[i].
std::array<struct sigaction, kCrashSignals.size()> actionsBefore{};
bool writingOutOnCrash = false;

// Only async-signal-safe calls: this also runs from a signal handler.
void CopyHeldOutputToStandardError() {
    if (heldOutputDescriptor < 0 || realStandardError < 0) {
        return;
    }
    char buffer[4096];
    off_t offset = 0;
    ssize_t read = 0;
    // pread leaves alone the file position, which descriptor 2 shares. A short write is carried on
    // from where it stopped: if 1000 of 4096 bytes were taken, the next write starts at byte 1000.
    while ((read = pread(heldOutputDescriptor, buffer, sizeof buffer, offset)) > 0) {
        for (ssize_t written = 0; written < read;) {
            const ssize_t step = write(realStandardError, buffer + written,
                                       static_cast<std::size_t>(read - written));
            if (step <= 0) {
                return;
            }
            written += step;
        }
        offset += read;
    }
    // What is printed while the program dies then goes straight out.
    dup2(realStandardError, STDERR_FILENO);
}

// Writes out what was held back, then lets the signal take the course it had before.
extern "C" void WriteOutAndDie(int signal) {
    CopyHeldOutputToStandardError();
    for (std::size_t i = 0; i < kCrashSignals.size(); ++i) {
        if (kCrashSignals[i] == signal) {
            // Without this the raised signal would come back to this handler.
            sigaction(signal, &actionsBefore[i], nullptr);
        }
    }
    raise(signal);
}

void WriteOutOnCrash() {
    struct sigaction action {};
    action.sa_handler = WriteOutAndDie;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < kCrashSignals.size(); ++i) {
        sigaction(kCrashSignals[i], &action, &actionsBefore[i]);
    }
    writingOutOnCrash = true;
#ifdef VEXMAR_SANITIZER_REPORTS
    __sanitizer_set_death_callback(CopyHeldOutputToStandardError);
#endif
}

void StopWritingOutOnCrash() {
    // Where nothing was redirected, actionsBefore holds only zeros and must not be installed.
    if (!writingOutOnCrash) {
        return;
    }
    writingOutOnCrash = false;
    for (std::size_t i = 0; i < kCrashSignals.size(); ++i) {
        sigaction(kCrashSignals[i], &actionsBefore[i], nullptr);
    }
#ifdef VEXMAR_SANITIZER_REPORTS
    __sanitizer_set_death_callback(nullptr);
#endif
}

void RestoreStandardError() {
    // Text still buffered belongs in the file, so it goes out before the descriptor changes.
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
    // Skips static destructors and exit handlers, as Qt may be only half started.
    std::_Exit(1);
}

void HoldBackMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // Qt aborts once a handler returns from a fatal message; FailStart never returns.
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
    heldOutputDescriptor = fileno(heldOutput);
    realStandardError = dup(STDERR_FILENO);
    // The crash handlers stay uninstalled then, and output goes out as it comes.
    if (realStandardError < 0 || dup2(heldOutputDescriptor, STDERR_FILENO) < 0) {
        RestoreStandardError();
        return;
    }
    WriteOutOnCrash();
}

void WriteOutHeldOutput() {
    if (heldOutput == nullptr) {
        return;
    }
    // Descriptor 2 must be restored by now, or the file would be copied into itself. The position
    // still stands where the last write ended.
    std::rewind(heldOutput);
    char buffer[4096];
    while (const std::size_t read = std::fread(buffer, 1, sizeof buffer, heldOutput)) {
        std::fwrite(buffer, 1, read, stderr);
    }
    std::fclose(heldOutput);
    heldOutput = nullptr;
    heldOutputDescriptor = -1;
}

} // namespace

StartupGuard::StartupGuard(const char* programPath) {
    const char* slash = std::strrchr(programPath, '/');
    // Points into programPath without copying, so that text must outlive the guard.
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
    // The destructor calls this again after an explicit call, and must then change nothing.
    if (!guarding) {
        return;
    }
    guarding = false;
    qInstallMessageHandler(nullptr);
    StopWritingOutOnCrash();
    RestoreStandardError();
    WriteOutHeldOutput();
    heldMessages.clear();
}

} // namespace vexmar
