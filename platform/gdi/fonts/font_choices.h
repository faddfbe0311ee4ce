// Font choices remembered from one run to the next. Reading fontconfig's configuration takes
// longer than everything else the program does before its first frame, so a run takes the
// files chosen last time (while each is still the same file) and lets fontconfig confirm or
// correct them beside it once that frame is shown.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "cache_format.h"
#include "font_matching.h"

namespace gdi {

class FontChoices {
public:
    // Takes what write() wrote; false when it is damaged, and then nothing is remembered.
    bool read(CacheReader& reader);
    void write(CacheWriter& writer) const;
    // Whether something was learnt since the read (or the last save).
    bool changed() const { return changed_; }
    void saved() { changed_ = false; }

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

    std::map<std::string, Choice> choices_;
    bool changed_ = false;
};

}  // namespace gdi
