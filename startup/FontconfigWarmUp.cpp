#include "FontconfigWarmUp.h"

#include "LoadedLibrary.h"

#include <utility>

namespace {

// FcInit, as fontconfig declares it: FcBool FcInit(void). Looked up in the fontconfig that Qt's
// GUI library has loaded already (LoadedLibrary.h).
using FontconfigInit = int (*)();

FontconfigInit FindFontconfigInit() {
    void* library = LoadedLibrary("libfontconfig.so.1");
    FontconfigInit init = nullptr;
    return library != nullptr && FindFunction(library, "FcInit", init) ? init : nullptr;
}

// The loading takes a few milliseconds of a core. Held back longer at the idle priority, the
// thread has found no idle core, and Qt's first font lookup loads fontconfig itself, as without
// the thread (fontconfig keeps whichever configuration is ready first).
constexpr std::chrono::milliseconds kLongestWait{20};

} // namespace

FontconfigWarmUp::FontconfigWarmUp(std::function<void()> afterLoading) {
    // Without the thread, Qt's own first font lookup loads it as before.
    if (const FontconfigInit init = FindFontconfigInit()) {
        thread_.emplace(
            [init, afterLoading = std::move(afterLoading)] {
                if (init() != 0 && afterLoading) {
                    afterLoading();
                }
            },
            CoreLoadNow());
    }
}

void FontconfigWarmUp::Wait() {
    if (thread_) {
        thread_->Wait(kLongestWait);
    }
}
