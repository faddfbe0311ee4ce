// Libraries loaded with dlopen the first time they are needed: their functions by name.
#pragma once

#include <dlfcn.h>

#include "kernel/faults.h"

namespace kernel {

// Opens a library by its file name, its symbols kept to itself; null when it is not
// installed (or a test has made this load fail: faults::Operation::LoadLibrary).
inline void* open_library(const char* file) {
    if (faults::next_call_fails(faults::Operation::LoadLibrary)) return nullptr;
    return dlopen(file, RTLD_NOW | RTLD_LOCAL);
}

// Sets `function` to the library's function of that name; false when it has none.
template <class F>
bool resolve(void* library, const char* name, F& function) {
    function = reinterpret_cast<F>(dlsym(library, name));
    return function != nullptr;
}

// The table `load` fills, made the first time it is asked for and kept for the rest of the run
// (the library stays loaded); null when loading failed.
template <class Table, bool (*load)(Table&)>
const Table* loaded_once() {
    static Table table{};
    static const bool loaded = load(table);
    return loaded ? &table : nullptr;
}

}  // namespace kernel
