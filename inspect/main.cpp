// vexmar-inspect: checks the CHS fields of a DOS partition table against its LBA fields, and
// repairs them with a backup. See vexmar-inspect(1).
#include "Commands.h"
#include "Options.h"

#include <iostream>
#include <malloc.h>

int main(int argc, char** argv) {
    using namespace vexmar::inspect;
    // Nothing here prints through C stdio, so the streams may buffer on their own.
    std::ios::sync_with_stdio(false);
    // A long chain is read into a few large blocks. Kept on the heap rather than mapped each on
    // its own, the memory that a growing table frees is reused for the next block, and the
    // heap grows in large steps.
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TOP_PAD, 16 << 20);
    try {
        const Options options = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
        return Run(options, std::cout, std::cerr);
    } catch (const UsageError& failure) {
        std::cerr << "vexmar-inspect: " << failure.what() << "\nTry 'vexmar-inspect --help'.\n";
        return kUnreadable;
    }
}
