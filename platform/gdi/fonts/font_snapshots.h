// Realized fonts kept from one run to the next: the metrics, the advances and the glyphs that
// were drawn. Realizing a font means loading FreeType, opening the face and rendering each
// glyph with the auto-hinter, which costs more than everything else in drawing the first
// frame; a start whose font files (and FreeType) are unchanged takes them from here instead,
// byte for byte what FreeType made of them.
#pragma once

#include <windows.h>

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "cache_format.h"
#include "font_matching.h"

namespace gdi {

// A glyph as it is drawn.
struct Glyph {
    int left = 0;  // from the pen position to the first column of coverage
    int top = 0;   // from the baseline up to the first row
    int width = 0;
    int height = 0;
    std::vector<uint8_t> coverage;  // width * height, row by row

    bool operator==(const Glyph&) const = default;
};

struct FontSnapshot {
    FontFile file;               // the face it was realized from
    long long char_size = 0;     // the em size given to FreeType, 26.6
    TEXTMETRIC metrics{};
    std::array<int, 256> advances{};
    double scale_x = 1;
    double shear = 0;
    long long embolden = 0;
    int underline_top = 0;
    int strike_top = 0;
    int line_thickness = 1;
    int overhang = 0;
    std::map<int, Glyph> glyphs;  // by Windows-1252 byte
};

class FontSnapshots {
public:
    // Takes what write() wrote; false when it is damaged, and then nothing is kept.
    bool read(CacheReader& reader);
    // Writes the snapshots found or kept since the read: fonts this run did not use are left
    // out, so the cache holds what a start needs and does not grow.
    void write(CacheWriter& writer) const;
    // Whether what write() writes is not what was read (or last saved).
    bool changed() const;
    void saved();
    bool empty() const { return entries_.empty(); }

    // The snapshot kept under `key`, while its font file is unchanged.
    std::optional<FontSnapshot> find(const std::string& key);
    // Keeps a realization (its glyphs included) under `key`.
    void keep(const std::string& key, const FontSnapshot& snapshot);
    void keep_glyph(const std::string& key, int byte, const Glyph& glyph);

private:
    struct Entry {
        FontSnapshot snapshot;
        long long file_size = 0;
        long long file_modified_ns = 0;
    };
    std::map<std::string, Entry> entries_;
    std::set<std::string> used_;     // found or kept since the load
    std::set<std::string> in_file_;  // what the file holds
    bool changed_ = false;
};

}  // namespace gdi
