/*
 * Turns the arguments into one request by scanning them left to right and returning at the first
 * that settles it. Arguments after that one are not looked at: "--help a b" asks for help, while
 * "a b --help" is wrong at b.
 */
#include "InspectorCommandLine.h"

namespace vexmar::inspector {

const char* const kUsage =
    "Usage: vexmar-inspector [IMAGE-OR-DEVICE]\n"
    "\n"
    "Shows the CHS fields of a DOS partition table beside the tuples its LBA fields give,\n"
    "explains each field bit by bit, and repairs the wrong ones with a backup that undoes\n"
    "the repair. With a file named, the window opens it.\n"
    "\n"
    "  --help, --version\n";

CommandLine ReadCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    for (const std::string& argument : arguments) {
        if (argument == "--help") {
            line.request = CommandLine::Request::Help;
            return line;
        }
        if (argument == "--version") {
            line.request = CommandLine::Request::Version;
            return line;
        }
        // Comes after the two known options, which would be refused here otherwise. A lone "-"
        // passes as a file name.
        if (argument.starts_with("-") && argument != "-") {
            line.request = CommandLine::Request::Wrong;
            line.wrong = "unknown option '" + argument + "'";
            return line;
        }
        // The optional tells a file already named, even by an empty argument.
        if (line.file) {
            line.request = CommandLine::Request::Wrong;
            line.wrong = "name one image file or block device";
            return line;
        }
        line.file = argument;
    }
    return line;
}

} // namespace vexmar::inspector
