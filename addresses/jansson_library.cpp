/*
 * Binds four jansson functions at run time with dlopen and dlsym into one table, which the first
 * call of jansson() fills and through which ReleaseJson frees a tree.
 */
#include "addresses/jansson_library.h"

#include <dlfcn.h>

namespace {

template <class F>
bool Resolve(void* library, const char* name, F& function) {
    function = reinterpret_cast<F>(dlsym(library, name));
    return function != nullptr;
}

bool Load(JanssonLibrary& j) {
    void* library = dlopen("libjansson.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library) return false;
    // The library stays loaded for the rest of the run.
    return Resolve(library, "json_loadb", j.LoadBytes) && Resolve(library, "json_object_get", j.ObjectGet) &&
           Resolve(library, "json_string_value", j.StringValue) && Resolve(library, "json_delete", j.Delete);
}

}  // namespace

const JanssonLibrary* jansson() {
    static JanssonLibrary table{};
    // Runs once: a failed load is remembered too, and later calls return null without trying
    // again.
    static const bool loaded = Load(table);
    return loaded ? &table : nullptr;
}

void ReleaseJson(const JanssonLibrary& library, json_t* json) {
    // A count of size_t(-1) marks jansson's constant values, such as true and null, which are
    // never counted down or freed.
    if (json && json->refcount != size_t(-1) && __atomic_sub_fetch(&json->refcount, 1, __ATOMIC_RELEASE) == 0)
        library.Delete(json);
}
