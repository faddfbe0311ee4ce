// Libraries loaded with dlopen the first time they are needed: their functions by name.
#pragma once

#include <dlfcn.h>

namespace display {

// Sets `function` to the library's function of that name; false when it has none.
template <class F>
bool resolve(void* library, const char* name, F& function) {
    function = reinterpret_cast<F>(dlsym(library, name));
    return function != nullptr;
}

}  // namespace display
