/*
 * Turns the arguments into one request and prints the fixed text that belongs to it, using only
 * the C streams.
 */
#include "CommandLine.h"

#include <string_view>

namespace vexmar {
namespace {

constexpr const char* helpText =
    "Usage: vexmar [--help | --version]\n"
    "\n"
    "Converts the address of a disk sector between its cylinder-head-sector form (CHS)\n"
    "and its logical block address (LBA), for a disk geometry of heads per cylinder and\n"
    "sectors per track, in a small window that stays on top of the others.\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "Any other argument is ignored. See vexmar(1).\n";

// Adjacent literals are joined by the compiler, so VEXMAR_VERSION has to be a macro that expands
// to a string literal.
constexpr const char* versionText = "vexmar " VEXMAR_VERSION "\n"
                                    "Copyright (c) 2026 the Vexmar authors\n"
                                    "Released under the MIT License.\n";

} // namespace

CommandLineRequest ReadCommandLine(int argc, const char* const argv[]) {
    // Element 0 is the program's name. With no further arguments the loop body never runs and the
    // windows start.
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        // The match is exact and case-sensitive, so "--help=all" or "--HELP" is passed over.
        if (argument == "--help") {
            return CommandLineRequest::ShowHelp;
        }
        if (argument == "--version") {
            return CommandLineRequest::ShowVersion;
        }
    }
    return CommandLineRequest::StartWindows;
}

int AnswerCommandLine(CommandLineRequest request, std::FILE* out) {
    // Any request other than ShowVersion gets the help text, StartWindows included.
    const char* text = request == CommandLineRequest::ShowVersion ? versionText : helpText;
    // A write that fails may only show when the buffer is flushed, so the flush is checked too.
    if (std::fputs(text, out) < 0 || std::fflush(out) != 0) {
        std::fputs("vexmar: cannot write to standard output\n", stderr);
        return 1;
    }
    return 0;
}

} // namespace vexmar
