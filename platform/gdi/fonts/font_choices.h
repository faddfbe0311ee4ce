// Font choices remembered from one run to the next. Reading fontconfig's configuration takes
// longer than everything else the program does before its first frame, so a run takes the
// files chosen last time (while each is still the same file) and lets fontconfig confirm or
// correct them beside it; a correction shows from the next start on.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "font_matching.h"

namespace gdi {

class FontChoices {
public:
    // Reads a file written by save(); a missing, unreadable or foreign file remembers nothing,
    // and lines that cannot be read are skipped.
    void load(const std::string& path);
    // Writes what is remembered when it changed since the load: to a temporary file beside
    // it, renamed over the old one. False when it could not be written (the cache is then
    // only missed, nothing else is lost).
    bool save();

    // The file remembered for the request, while it has the size and time it had when
    // fontconfig chose it.
    std::optional<FontFile> recall(const FontRequest& request) const;
    // Records fontconfig's choice for the request.
    void learn(const FontRequest& request, const FontFile& file);
    std::vector<FontRequest> requests() const;

private:
    struct Choice {
        FontRequest request;
        FontFile file;
        long long size = 0;
        long long modified_ns = 0;
    };
    static std::string key_of(const FontRequest& request);

    std::string path_;
    std::map<std::string, Choice> choices_;
    bool changed_ = false;
};

// Where a user's remembered choices live: under $XDG_CACHE_HOME, else ~/.cache; empty when
// neither is known.
std::string font_choices_path();

}  // namespace gdi
