#include "FontconfigWarmUp.h"

#include "LoadedLibrary.h"

#include <system_error>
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

} // namespace

FontconfigWarmUp::FontconfigWarmUp(std::function<void()> afterLoading) {
    if (const FontconfigInit init = FindFontconfigInit()) {
        // Without a thread to spare, Qt's own first font lookup loads it as before.
        try {
            thread_ = std::thread([init, afterLoading = std::move(afterLoading)] {
                if (init() != 0 && afterLoading) {
                    afterLoading();
                }
            });
        } catch (const std::system_error&) {
        }
    }
}

FontconfigWarmUp::~FontconfigWarmUp() {
    Wait();
}

void FontconfigWarmUp::Wait() {
    if (thread_.joinable()) {
        thread_.join();
    }
}
