#pragma once
// The command line: --help and --version, answered on standard output before any display is
// opened, and the one file named, which the window opens. Read once before Qt has taken its own
// options (-platform NAME, ...) for the first two, and once after for the file.

#include <optional>
#include <string>
#include <vector>

namespace vexmar::inspector {

struct CommandLine {
    enum class Request { Window, Help, Version, Wrong } request = Request::Window;
    std::optional<std::string> file;
    std::string wrong; // what is wrong, for Request::Wrong
};

// arguments: without the program's name.
CommandLine ReadCommandLine(const std::vector<std::string>& arguments);

extern const char* const kUsage;

} // namespace vexmar::inspector
