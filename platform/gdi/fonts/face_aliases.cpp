/*
 * Looks a face name up in a fixed table without regard to case; callers get pointers into that
 * table, valid for the whole run.
 */
#include "face_aliases.h"

#include <cctype>

namespace gdi {

namespace {

constexpr FaceAlias aliases[] = {
    {"Courier", "Liberation Mono", "monospace", FF_MODERN},
    {"Helv", "Liberation Sans", "sans-serif", FF_SWISS},
    {"MS Sans Serif", "Liberation Sans", "sans-serif", FF_SWISS},
    {"System", "Liberation Sans", "sans-serif", FF_SWISS},
    {"Terminal", "Liberation Mono", "monospace", FF_MODERN},
    {"Tms Rmn", "Liberation Serif", "serif", FF_ROMAN},
};

bool same_name(const std::string& face, const char* name) {
    size_t i = 0;
    for (; i < face.size() && name[i]; ++i)
        if (std::tolower((unsigned char)face[i]) != std::tolower((unsigned char)name[i])) return false;
    // Both names must end together: "Helvetica" runs on past "Helv" and so does not match it.
    return i == face.size() && !name[i];
}

}  // namespace

const FaceAlias* face_alias(const std::string& face, bool fixedPitch) {
    // Both names stand in the table, so this calls itself only once; without those rows an unnamed
    // face would get null.
    if (face.empty()) return face_alias(fixedPitch ? "Courier" : "System");
    for (const FaceAlias& alias : aliases)
        if (same_name(face, alias.name)) return &alias;
    return nullptr;
}

std::span<const FaceAlias> face_aliases() { return aliases; }

}  // namespace gdi
