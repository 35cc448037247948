#include "FontconfigWarmUp.h"

#include <dlfcn.h>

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

FontconfigWarmUp::FontconfigWarmUp() {
    if (const FontconfigInit init = FindFontconfigInit()) {
        thread_ = std::thread(init);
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
