#include "FontconfigWarmUp.h"

#include <dlfcn.h>
#include <system_error>
#include <utility>

namespace {

// FcInit, as fontconfig declares it: FcBool FcInit(void). Looked up in the fontconfig that Qt's
// GUI library has loaded already; linked instead, the library would come first among those
// searched for every symbol bound at start-up.
using FontconfigInit = int (*)();

FontconfigInit FindFontconfigInit() {
    void* library = dlopen("libfontconfig.so.1", RTLD_LAZY | RTLD_NOLOAD);
    return library != nullptr ? reinterpret_cast<FontconfigInit>(dlsym(library, "FcInit"))
                              : nullptr;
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
