#pragma once
// The two questions a command-line program is expected to answer, --help and --version, are
// answered before the application object exists, so they need no display and work in a terminal
// or a build log. Every other argument is left to the windows, which ignore it.

#include <cstdio>

namespace vexmar {

enum class CommandLineRequest { StartWindows, ShowHelp, ShowVersion };

// The first --help or --version among the arguments decides; without either, the windows start.
CommandLineRequest ReadCommandLine(int argc, const char* const argv[]);

// Writes the answer to `request` on `out` and returns the exit status: 0 once it is written, 1
// with a line on standard error when it cannot be (a closed pipe, a full disk).
int AnswerCommandLine(CommandLineRequest request, std::FILE* out);

} // namespace vexmar
