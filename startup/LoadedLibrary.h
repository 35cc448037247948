#pragma once
// Functions of a library that Qt has loaded already (fontconfig, libxcb), looked up in it rather
// than linked: linked, the library would come first among those searched for every symbol bound
// at start-up, a miss each time that costs the start about a percent.

#include <dlfcn.h>

// The library's handle where the program has it loaded, else null; kept to the end, as Qt keeps
// the library.
inline void* LoadedLibrary(const char* name) {
    return dlopen(name, RTLD_LAZY | RTLD_NOLOAD);
}

// Sets `function` to the library's function of that name; whether it has one.
template <typename Function>
bool FindFunction(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}
