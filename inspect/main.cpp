// vexmar-inspect: checks the CHS fields of a DOS partition table against its LBA fields, and
// repairs them with a backup. See vexmar-inspect(1).
#include "Commands.h"
#include "JsonReport.h"
#include "Options.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr std::size_t kHeapPad = std::size_t{32} << 20U;
constexpr std::size_t kGrowingBlock = std::size_t{1} << 20U;
constexpr std::uintptr_t kPageSize = 4096;
constexpr std::uintptr_t kHugePageSize = std::uintptr_t{2} << 20U;

std::uintptr_t RoundUp(std::uintptr_t address, std::uintptr_t step) {
    return (address + step - 1) / step * step;
}

// Set aside by PrepareHeap, never touched; through a volatile, so that the compiler keeps it.
void* volatile heapBelowHugePages = nullptr;

// A long chain is read into a few large blocks. Kept on the heap rather than mapped each on its
// own, the memory that a growing table frees is reused for the next block, and the heap grows in
// large steps. The reports of a long chain take megabytes, each page touched first by a fault
// that costs more than the work done in it: the heap is grown by its pad at once, and that
// stretch marked for huge pages, which the kernel fills 2 MiB at a time where it has them to
// spare and in 4 KiB pages where not.
//
// A huge page only fills an aligned 2 MiB of the marked stretch that nothing has touched yet,
// and growing the heap wrote the header of its free rest at the end of the growing block, before
// the marking: the 2 MiB holding that header, and what lies below the stretch's first boundary,
// would be filled 4 KiB at a time. So the heap up to the first boundary past both is set aside,
// never touched, and the chain's blocks begin on a huge page.
void PrepareHeap() {
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TOP_PAD, static_cast<int>(kHeapPad));
    const auto before = reinterpret_cast<std::uintptr_t>(::sbrk(0));
    // Through a volatile, so that the compiler keeps the block that grows the heap.
    void* volatile block = std::malloc(kGrowingBlock);
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    std::free(block);
    const auto after = reinterpret_cast<std::uintptr_t>(::sbrk(0));
    const std::uintptr_t first = RoundUp(before, kPageSize);
    if (after <= first) {
        return;
    }
    ::madvise(reinterpret_cast<void*>(first), after - first, MADV_HUGEPAGE);
    const std::uintptr_t huge =
        RoundUp(std::max(first, start + kGrowingBlock + kPageSize), kHugePageSize);
    if (huge < after) {
        heapBelowHugePages = std::malloc(huge - start);
    }
}

} // namespace

int main(int argc, char** argv) {
    using namespace vexmar::inspect;
    // Nothing here prints through C stdio, so the streams may buffer on their own.
    std::ios::sync_with_stdio(false);
    PrepareHeap();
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
