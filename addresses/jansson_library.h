// jansson, loaded when the address data is first read: most runs never import a list or print
// in postcode order, and the program maps no library at start-up that they alone need.
#pragma once

#include <jansson.h>

struct JanssonLibrary {
    decltype(&::json_loadb) LoadBytes;
    decltype(&::json_object_get) ObjectGet;
    decltype(&::json_string_value) StringValue;
    decltype(&::json_delete) Delete;
};

// The library, or null when it is not installed (then the built-in formats serve).
const JanssonLibrary* jansson();

// Drops a reference to `json`, freeing it with the last (jansson's own json_decref, which
// would bind json_delete at link time).
void ReleaseJson(const JanssonLibrary& library, json_t* json);
