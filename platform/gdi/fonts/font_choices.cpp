/*
 * Keeps a map from font requests to the files chosen for them, each with the size and time the
 * file had when it was learnt. recall() answers only while the file on disk still matches these,
 * and learn() replaces or drops an entry and notes whether anything really changed. That mark
 * decides whether the cache needs writing again.
 */
#include "font_choices.h"

#include <cctype>

#include "cache_files.h"

namespace gdi {

// "Arial" in bold with family 32 gives "arial", a tab and "10032". Case is ignored, so "ARIAL"
// shares the entry.
std::string FontChoices::key_of(const FontRequest& request) {
    std::string face;
    for (char c : request.face) face += char(std::tolower((unsigned char)c));
    return face + '\t' + char('0' + request.bold) + char('0' + request.italic) + char('0' + request.fixed_pitch) +
           std::to_string(request.family);
}

bool FontChoices::read(CacheReader& r) {
    choices_.clear();
    changed_ = false;
    std::map<std::string, Choice> choices;
    long long count = r.within(0, 4096);
    for (long long i = 0; i < count && r.ok(); ++i) {
        Choice c;
        c.request.face = r.text();
        c.request.bold = r.within(0, 1, 1);
        c.request.italic = r.within(0, 1, 1);
        c.request.fixed_pitch = r.within(0, 1, 1);
        c.request.family = BYTE(r.within(0, 255, 1));
        c.file = read_font_file(r);
        c.size = r.number();
        c.modified_ns = r.number();
        // The key is not in the file but is worked out again from the request; of two entries with
        // the same key the later one stays.
        choices[key_of(c.request)] = c;
    }
    // Out-of-range values also clear ok(), so one bad entry rejects them all and choices_ stays
    // empty.
    if (!r.ok()) return false;
    choices_ = std::move(choices);
    return true;
}

// The order and widths here must match read() field by field.
void FontChoices::write(CacheWriter& w) const {
    w.number((long long)choices_.size(), 4);
    for (const auto& [key, c] : choices_) {
        w.text(c.request.face);
        w.number(c.request.bold, 1);
        w.number(c.request.italic, 1);
        w.number(c.request.fixed_pitch, 1);
        w.number(c.request.family, 1);
        write_font_file(w, c.file);
        w.number(c.size);
        w.number(c.modified_ns);
    }
}

std::optional<FontFile> FontChoices::recall(const FontRequest& request) const {
    auto it = choices_.find(key_of(request));
    if (it == choices_.end()) return std::nullopt;
    std::optional<FileIdentity> now = identity_of(it->second.file.path);
    // A stale entry is only passed over here; it stays until learn() is called for the same
    // request.
    if (!now || now->size != it->second.size || now->modified_ns != it->second.modified_ns) return std::nullopt;
    return it->second.file;
}

void FontChoices::learn(const FontRequest& request, const FontFile& file) {
    std::string key = key_of(request);
    std::optional<FileIdentity> identity = identity_of(file.path);
    if (!identity) {
        // A file that cannot be identified could never be recalled, so its entry goes; |= keeps a
        // change noted earlier.
        changed_ |= choices_.erase(key) > 0;
        return;
    }
    Choice c{request, file, identity->size, identity->modified_ns};
    auto it = choices_.find(key);
    // Learning the same answer again leaves changed_ alone, which avoids a needless write.
    if (it != choices_.end() && it->second.file == file && it->second.size == c.size &&
        it->second.modified_ns == c.modified_ns)
        return;
    choices_[key] = c;
    changed_ = true;
}

std::vector<FontRequest> FontChoices::requests() const {
    std::vector<FontRequest> all;
    for (const auto& [key, c] : choices_) all.push_back(c.request);
    return all;
}

}  // namespace gdi
