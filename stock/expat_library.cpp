/*
 * Loads expat at run time and hands out a table of its functions. The first call of expat()
 * settles the result for the whole run: a failed load is not tried again.
 */
#include "stock/expat_library.h"

#include <dlfcn.h>

namespace {

template <class F>
bool resolve(void* library, const char* name, F& function) {
    // The field's type, taken from expat.h, gives the cast its signature.
    function = reinterpret_cast<F>(dlsym(library, name));
    return function != nullptr;
}

bool load(ExpatLibrary& x) {
    // RTLD_NOW makes a library with unresolved symbols fail here and not in the middle of a parse.
    void* library = dlopen("libexpat.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!library) return false;
    // The library stays loaded for the rest of the run.
    return resolve(library, "XML_ParserCreate", x.ParserCreate) && resolve(library, "XML_ParserFree", x.ParserFree) &&
           resolve(library, "XML_SetUserData", x.SetUserData) &&
           resolve(library, "XML_SetElementHandler", x.SetElementHandler) && resolve(library, "XML_Parse", x.Parse) &&
           resolve(library, "XML_GetErrorCode", x.GetErrorCode) && resolve(library, "XML_ErrorString", x.ErrorString) &&
           resolve(library, "XML_GetCurrentLineNumber", x.GetCurrentLineNumber);
}

}  // namespace

const ExpatLibrary* expat() {
    static ExpatLibrary table{};
    // One missing function makes the whole table count as unavailable, so callers need to test
    // only the pointer.
    static const bool loaded = load(table);
    return loaded ? &table : nullptr;
}
