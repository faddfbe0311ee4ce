/*
 * Keeps realized fonts in memory by key and moves them to and from a cache stream. Entries loaded
 * by read are handed out by find only while the font file's size and modification time still
 * match; keep and keep_glyph add what this run realized. Both find and keep mark a key as used,
 * and write puts out just the used ones. After a write has been stored, saved makes that set the
 * new baseline for changed. The stream has no field names, so the reading and writing sides must
 * go through the same fields in the same order.
 */
#include "font_snapshots.h"

#include <cstring>

#include "cache_files.h"

namespace gdi {

namespace {

// Bounds each side of a glyph read back, and so its coverage to 4096 * 4096 bytes, 16 MiB.
constexpr int largest_glyph_side = 4096;

// Byte-sized fields are widened to four bytes as well. The sequence is the one read_metrics
// follows; a field added or moved here must change there too.
void write_metrics(CacheWriter& w, const TEXTMETRIC& tm) {
    for (int value : {int(tm.tmHeight), int(tm.tmAscent), int(tm.tmDescent), int(tm.tmInternalLeading),
                      int(tm.tmExternalLeading), int(tm.tmAveCharWidth), int(tm.tmMaxCharWidth), int(tm.tmWeight),
                      int(tm.tmItalic), int(tm.tmUnderlined), int(tm.tmStruckOut), int(tm.tmFirstChar),
                      int(tm.tmLastChar), int(tm.tmDefaultChar), int(tm.tmBreakChar), int(tm.tmPitchAndFamily),
                      int(tm.tmCharSet), int(tm.tmOverhang), int(tm.tmDigitizedAspectX), int(tm.tmDigitizedAspectY)})
        w.number(value, 4);
}

// Each call takes the next number from the stream, so the assignments cannot be reordered. The
// bounds are those of the 16-bit and 8-bit fields being filled.
TEXTMETRIC read_metrics(CacheReader& r) {
    auto word = [&] { return int16_t(r.within(-32768, 32767)); };
    auto byte = [&] { return BYTE(r.within(0, 255)); };
    TEXTMETRIC tm{};
    tm.tmHeight = word();
    tm.tmAscent = word();
    tm.tmDescent = word();
    tm.tmInternalLeading = word();
    tm.tmExternalLeading = word();
    tm.tmAveCharWidth = word();
    tm.tmMaxCharWidth = word();
    tm.tmWeight = word();
    tm.tmItalic = byte();
    tm.tmUnderlined = byte();
    tm.tmStruckOut = byte();
    tm.tmFirstChar = byte();
    tm.tmLastChar = byte();
    tm.tmDefaultChar = byte();
    tm.tmBreakChar = byte();
    tm.tmPitchAndFamily = byte();
    tm.tmCharSet = byte();
    tm.tmOverhang = word();
    tm.tmDigitizedAspectX = word();
    tm.tmDigitizedAspectY = word();
    return tm;
}

}  // namespace

bool FontSnapshots::read(CacheReader& r) {
    entries_.clear();
    used_.clear();
    in_file_.clear();
    changed_ = false;
    // Entries gather in a local map and replace the members only after the whole stream has read
    // well, so a damaged tail cannot leave half a cache behind.
    std::map<std::string, Entry> entries;
    long long count = r.within(0, 4096);
    for (long long i = 0; i < count && r.ok(); ++i) {
        std::string key = r.text();
        Entry e;
        FontSnapshot& s = e.snapshot;
        s.file = read_font_file(r);
        e.file_size = r.number();
        e.file_modified_ns = r.number();
        s.char_size = r.within(1, 1LL << 30, 8);
        s.metrics = read_metrics(r);
        for (int& advance : s.advances) advance = int(r.within(-100000, 100000));
        s.scale_x = r.real();
        s.shear = r.real();
        s.embolden = r.within(0, 1 << 20, 8);
        s.underline_top = int(r.within(-100000, 100000));
        s.strike_top = int(r.within(-100000, 100000));
        s.line_thickness = int(r.within(1, 100000));
        s.overhang = int(r.within(0, 100000));
        long long glyphs = r.within(0, 256);
        for (long long g = 0; g < glyphs && r.ok(); ++g) {
            int byte = int(r.within(0, 255, 1));
            Glyph glyph;
            glyph.left = int(r.within(-100000, 100000));
            glyph.top = int(r.within(-100000, 100000));
            glyph.width = int(r.within(0, largest_glyph_side));
            glyph.height = int(r.within(0, largest_glyph_side));
            // The coverage length is not stored but follows from the sides: a 20 by 30 glyph takes
            // the next 600 bytes.
            std::string coverage = r.raw(size_t(glyph.width) * size_t(glyph.height));
            glyph.coverage.assign(coverage.begin(), coverage.end());
            s.glyphs[byte] = std::move(glyph);
        }
        entries[key] = std::move(e);
    }
    if (!r.ok()) return false;
    entries_ = std::move(entries);
    for (const auto& [key, e] : entries_) in_file_.insert(key);
    return true;
}

// Using fewer fonts than the file holds is a change too: with A and B on file and only A found,
// this is true and the next write drops B.
bool FontSnapshots::changed() const { return changed_ || used_ != in_file_; }

void FontSnapshots::saved() {
    in_file_ = used_;
    changed_ = false;
}

void FontSnapshots::write(CacheWriter& w) const {
    w.number((long long)used_.size(), 4);
    for (const std::string& key : used_) {
        // The lookup cannot fail: find and keep add to used_ only keys present in entries_, and
        // read, which replaces the entries, clears used_ first.
        const Entry& e = entries_.at(key);
        const FontSnapshot& s = e.snapshot;
        w.text(key);
        write_font_file(w, s.file);
        w.number(e.file_size);
        w.number(e.file_modified_ns);
        w.number(s.char_size);
        write_metrics(w, s.metrics);
        for (int advance : s.advances) w.number(advance, 4);
        w.real(s.scale_x);
        w.real(s.shear);
        w.number(s.embolden);
        w.number(s.underline_top, 4);
        w.number(s.strike_top, 4);
        w.number(s.line_thickness, 4);
        w.number(s.overhang, 4);
        w.number((long long)s.glyphs.size(), 4);
        for (const auto& [byte, glyph] : s.glyphs) {
            w.number(byte, 1);
            w.number(glyph.left, 4);
            w.number(glyph.top, 4);
            w.number(glyph.width, 4);
            w.number(glyph.height, 4);
            w.raw(std::string(glyph.coverage.begin(), glyph.coverage.end()));
        }
    }
}

std::optional<FontSnapshot> FontSnapshots::find(const std::string& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::nullopt;
    std::optional<FileIdentity> now = identity_of(it->second.snapshot.file.path);
    // A missing or altered font file counts as a miss. The stale entry stays in place until keep
    // overwrites it under the same key.
    if (!now || *now != FileIdentity{it->second.file_size, it->second.file_modified_ns}) return std::nullopt;
    used_.insert(key);
    return it->second.snapshot;
}

void FontSnapshots::keep(const std::string& key, const FontSnapshot& snapshot) {
    std::optional<FileIdentity> identity = identity_of(snapshot.file.path);
    // Without an identity there would be nothing for find to compare later, so the snapshot is not
    // kept.
    if (!identity) return;
    Entry& e = entries_[key];
    e.snapshot = snapshot;
    e.file_size = identity->size;
    e.file_modified_ns = identity->modified_ns;
    used_.insert(key);
    changed_ = true;
}

void FontSnapshots::keep_glyph(const std::string& key, int byte, const Glyph& glyph) {
    auto it = entries_.find(key);
    // A glyph can only join an entry that already exists, and its byte must lie in the range read
    // accepts.
    if (it == entries_.end() || byte < 0 || byte > 255) return;
    auto [at, added] = it->second.snapshot.glyphs.try_emplace(byte, glyph);
    // An identical glyph leaves changed_ alone, so drawing the same text again does not call for
    // another save.
    if (!added && at->second == glyph) return;
    at->second = glyph;
    changed_ = true;
}

}  // namespace gdi
