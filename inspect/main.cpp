// vexmar-inspect: checks the CHS fields of a DOS partition table against its LBA fields, and
// repairs them with a backup. See vexmar-inspect(1).
#include "Commands.h"
#include "JsonReport.h"
#include "Options.h"

#include <iostream>

int main(int argc, char** argv) {
    using namespace vexmar::inspect;
    // Nothing here prints through C stdio, so the streams may buffer on their own.
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    try {
        return Run(ParseOptions(arguments), std::cout, std::cerr);
    } catch (const UsageError& failure) {
        std::cerr << "vexmar-inspect: " << failure.what() << "\nTry 'vexmar-inspect --help'.\n";
        if (AsksForJson(arguments)) {
            PrintJsonError(std::cout, std::nullopt, "usage", failure.what());
        }
        return kUnreadable;
    }
}
