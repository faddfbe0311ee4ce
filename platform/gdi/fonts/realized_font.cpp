/*
 * Turns a LOGFONT into a font ready to measure and draw: a face file, whole-pixel advances,
 * metrics and glyph bitmaps rendered on demand. realized_font() looks in a cache of realizations
 * and, on a miss, has the request matched to a file, then either restored from a snapshot or
 * measured with FreeType. A restored font has no open face until a glyph it lacks is asked for.
 * The caches and snapshots here are static and take no lock, so calls must not run at the same
 * time on several threads.
 */
#include "realized_font.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>

#include "font_matching.h"
#include "font_snapshots.h"
#include "freetype_library.h"
#include "gdi/profile.h"
#include "kernel/charset/charset.h"

namespace gdi {

struct RealizedFont::FaceHandle {
    FT_Face face = nullptr;
    ~FaceHandle() {
        if (face) freetype()->Done_Face(face);
    }
};

// Defined here because destroying the face needs FaceHandle complete, and it is only complete in
// this file.
RealizedFont::~RealizedFont() = default;

namespace {

FT_Library library() {
    const FreetypeLibrary* ft = freetype();
    return ft ? ft->library : nullptr;
}

struct Snapshots {
    FontSnapshots kept;
    bool remembering = false;
};

Snapshots& snapshots() {
    static Snapshots instance;
    return instance;
}

constexpr int max_font_pixels = 1024;

// What to realize: the LOGFONT, or for the fonts that follow the screen the profile's sizes.
struct Wanted {
    FontRequest request;
    // wanted_for() sets exactly one of the two heights above zero, and realize_from() chooses its
    // sizing by that.
    int cell_height = 0;  // ascent + descent, if > 0
    int em_height = 0;    // character height (cell less internal leading), if > 0
    int average_width = 0;
    bool width_at_most = false;  // the face keeps its own width where that is narrower
    bool external_leading = true;
    bool underline = false;
    bool strike = false;
    int weight = FW_NORMAL;
    BYTE charset = ANSI_CHARSET;
};

// Reads the pitch from the low two bits of lfPitchAndFamily and the family from the high four. A
// positive lfHeight is a cell height, a negative one an em height (-11 gives em_height 11), and
// zero means a cell of 12. Fonts with a role other than Plain take height and width from the
// screen profile and ignore those of the LOGFONT.
Wanted wanted_for(const Font& font) {
    const LOGFONT& lf = font.logfont;
    Wanted w;
    w.request.face = lf.lfFaceName;
    w.request.fixed_pitch = (lf.lfPitchAndFamily & 3) == FIXED_PITCH;
    w.request.family = BYTE(lf.lfPitchAndFamily & 0xF0);
    w.request.bold = lf.lfWeight >= 600;
    w.request.italic = lf.lfItalic != 0;
    w.underline = lf.lfUnderline != 0;
    w.strike = lf.lfStrikeOut != 0;
    w.weight = lf.lfWeight ? lf.lfWeight : FW_NORMAL;
    w.charset = lf.lfCharSet;
    if (font.role != FontRole::Plain) {
        const ScreenProfile& profile = screen_profile();
        w.cell_height = profile.char_height;
        w.average_width = profile.char_width;
        w.external_leading = false;
        w.request.fixed_pitch = font.role == FontRole::SystemFixed;
        return w;
    }
    // Sizes beyond any page are cut down: a glyph's coverage grows with the square of its size.
    if (lf.lfHeight > 0) w.cell_height = std::min<int>(lf.lfHeight, max_font_pixels);
    else if (lf.lfHeight < 0) w.em_height = std::min(-int(lf.lfHeight), max_font_pixels);
    else w.cell_height = 12;
    if (lf.lfWidth > 0) w.average_width = std::min<int>(lf.lfWidth, max_font_pixels);
    w.width_at_most = raster_face(w.request.face);
    return w;
}

// What decides a realization: the face file and everything asked of it.
std::string snapshot_key(const FontFile& file, const Wanted& w) {
    // A value that changes the result of realize_from() must be part of this key, or a snapshot
    // made for another request would be returned. The face name is left out: it acts only through
    // the file chosen and through width_at_most.
    std::string key = file.path + '\n' + std::to_string(file.index);
    for (int value : {int(w.request.bold), int(w.request.italic), int(w.request.fixed_pitch), int(w.request.family),
                      w.cell_height, w.em_height, w.average_width, int(w.width_at_most), int(w.external_leading),
                      int(w.underline), int(w.strike), w.weight, int(w.charset)})
        key += ' ' + std::to_string(value);
    return key;
}

int round_to_int(double v) { return int(std::lround(v)); }
// Up, but not for the rounding error of a value that is whole.
int round_up(double v) { return int(std::ceil(v - 1e-6)); }

// The mean advance of the lower-case letters: what tmAveCharWidth reports.
double mean_letter_advance(const std::array<double, 256>& linear, double scale, bool rounded) {
    // With `rounded`, each letter is rounded before summing, as the final advances are, so the
    // mean is that of the pixels really used; without it the mean is the exact one a scale can be
    // computed from.
    double sum = 0;
    for (int c = 'a'; c <= 'z'; ++c) sum += rounded ? std::lround(linear[c] * scale) : linear[c] * scale;
    return sum / 26;
}

}  // namespace

std::unique_ptr<RealizedFont> RealizedFont::realize(const Font& font) {
    FontRequest request = wanted_for(font).request;
    FontFile file = match_font(request);
    if (std::unique_ptr<RealizedFont> realized = realize_from(font, file)) return realized;
    // A face that is gone, unreadable or not an outline face gives way to its generic family's.
    FontFile fallback = fallback_font(request);
    // The same file would fail the same way, so it is not tried twice.
    if (fallback == file) return nullptr;
    return realize_from(font, fallback);
}

std::unique_ptr<RealizedFont> RealizedFont::realize_from(const Font& font, const FontFile& file) {
    Wanted wanted = wanted_for(font);
    if (file.path.empty()) return nullptr;
    std::string key = snapshot_key(file, wanted);
    // Looked up before library() is called, since that call is what loads FreeType.
    if (snapshots().remembering)
        if (std::optional<FontSnapshot> kept = snapshots().kept.find(key)) return from_snapshot(*kept, key);
    if (!library()) return nullptr;
    const FreetypeLibrary& ft = *freetype();
    std::unique_ptr<RealizedFont> realized(new RealizedFont);
    realized->file_ = file;
    realized->snapshot_key_ = key;
    // Owned from the start, so each early return below closes a face already opened.
    realized->face_ = std::make_unique<FaceHandle>();
    if (ft.New_Face(library(), file.path.c_str(), file.index, &realized->face_->face)) return nullptr;
    FT_Face face = realized->face_->face;
    if (!FT_IS_SCALABLE(face)) return nullptr;

    // Sizes: the cell is the face's ascender plus descender at the chosen em size.
    double units = face->units_per_EM;
    // FreeType gives the descender as negative below the baseline; it is negated to a positive
    // depth. A face whose two values do not add up to a height is treated as one em tall, all of
    // it ascent.
    double ascender = face->ascender, descender = -face->descender;
    if (ascender + descender <= 0) ascender = units, descender = 0;
    double em;
    int cell;
    // With 2048 units, ascender 1854 and descender 434, a cell of 16 gives an em of 16 * 2048 /
    // 2288 = 14.32. Asked by an em of 11, the same face has 9.96 up to 10 plus 2.33 up to 3, a
    // cell of 13.
    if (wanted.cell_height > 0) {
        cell = wanted.cell_height;
        em = cell * units / (ascender + descender);
    } else {
        // Asked by its em size, the face's ascent and descent are each rounded up, as the old
        // platform's outline faces were: 8-point Helv is 13 pixels high.
        em = wanted.em_height;
        cell = std::max(1, round_up(ascender * em / units) + round_up(descender * em / units));
    }
    // In 26.6 units, so an em of 14.32 becomes 917, and at 72 dpi a point is a pixel. The size
    // must be set before the advances are read, which come back scaled to it.
    realized->char_size_ = std::max<FT_F26Dot6>(1, FT_F26Dot6(std::lround(em * 64)));
    ft.Set_Char_Size(face, 0, FT_F26Dot6(realized->char_size_), 72, 72);
    int ascent = std::clamp(wanted.cell_height > 0 ? round_to_int(ascender * em / units)
                                                   : round_up(ascender * em / units), 0, cell);

    // Advances, unhinted, then the horizontal scale that meets a requested average width.
    std::array<double, 256> linear{};
    for (int byte = 0; byte < 256; ++byte) {
        // The advance table alone: loading 256 outlines would cost milliseconds a font.
        FT_UInt index = ft.Get_Char_Index(face, kernel::unicode_from_cp1252((unsigned char)byte));
        // The advance is in 16.16 pixels. One that cannot be read stays zero in the table.
        FT_Fixed advance = 0;
        if (ft.Get_Advance(face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP, &advance) == 0)
            linear[byte] = advance / 65536.0;
    }
    // Boldness is added only if the face has none of its own: a twenty-fourth of the em in whole
    // pixels, at least one. An em of 14.32 gets 1 pixel, an em of 60 gets 3.
    bool synthesizeBold = wanted.request.bold && !file.bold;
    double extraBold = synthesizeBold ? std::max(1.0, std::round(em / 24)) : 0;
    double scale = 1;
    // A raster face's name makes the width a maximum: a face already that narrow or narrower keeps
    // a scale of 1.
    bool narrow_enough = wanted.width_at_most &&
                         std::lround(mean_letter_advance(linear, 1, true) + extraBold) <= wanted.average_width;
    if (wanted.average_width > 0 && !narrow_enough) {
        double natural = mean_letter_advance(linear, 1, false) + extraBold;
        // The bold pixels are added after scaling, so they are taken off both sides. For a wanted
        // width of 8 with 1 bold pixel and letters averaging 6, the scale is 7 / 6, and 6 * 7 / 6
        // + 1 is 8 again.
        scale = natural > 0 ? (wanted.average_width - extraBold) / (natural - extraBold) : 1;
        // Per-glyph rounding can leave the mean off by one: nudge the scale until it is met.
        for (int tries = 0; tries < 40; ++tries) {
            double mean = mean_letter_advance(linear, scale, true) + extraBold;
            if (std::lround(mean) == wanted.average_width) break;
            // Steps of one percent can jump back and forth over the width, so the number of tries
            // is bounded.
            scale *= mean < wanted.average_width ? 1.01 : 0.99;
        }
    }
    realized->scale_x_ = scale;
    realized->shear_ = wanted.request.italic && !file.italic ? 0.21 : 0;
    realized->embolden_ = synthesizeBold ? long(extraBold * 64) : 0;
    int maxAdvance = 0;
    for (int byte = 0; byte < 256; ++byte) {
        // The bold strength is already whole, so the conversion drops nothing. Control bytes below
        // 0x20 get an advance too but do not count towards the maximum, in line with tmFirstChar.
        realized->advances_[byte] = int(std::lround(linear[byte] * scale)) + int(extraBold);
        if (byte >= 0x20) maxAdvance = std::max(maxAdvance, realized->advances_[byte]);
    }

    TEXTMETRIC& tm = realized->metrics_;
    tm.tmHeight = int16_t(cell);
    // The descent is what the ascent leaves of the cell, so the two add up to tmHeight whatever
    // the rounding did.
    tm.tmAscent = int16_t(ascent);
    tm.tmDescent = int16_t(cell - ascent);
    // The part of the cell beyond the em: a cell of 16 with an em of 14.32 has 2.
    tm.tmInternalLeading = int16_t(std::max(0, cell - round_to_int(em)));
    double gap = std::max(0.0, double(face->height) - (ascender + descender));
    tm.tmExternalLeading = int16_t(wanted.external_leading ? round_to_int(gap * em / units) : 0);
    tm.tmAveCharWidth = int16_t(std::lround(mean_letter_advance(linear, scale, true) + extraBold));
    tm.tmMaxCharWidth = int16_t(maxAdvance);
    // Weight, italic and charset report what was asked for, not what the chosen file is.
    tm.tmWeight = int16_t(wanted.weight);
    tm.tmItalic = wanted.request.italic;
    tm.tmUnderlined = wanted.underline;
    tm.tmStruckOut = wanted.strike;
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFF;
    tm.tmDefaultChar = '?';
    tm.tmBreakChar = ' ';
    // As on the classic platform, the low bit set means variable pitch; 0x02 | 0x04 say the
    // face is a scalable outline face.
    tm.tmPitchAndFamily = BYTE((file.monospaced ? 0 : 1) | 0x06 | file.family);
    tm.tmCharSet = wanted.charset;
    tm.tmOverhang = 0;
    tm.tmDigitizedAspectX = 96;
    tm.tmDigitizedAspectY = 96;

    double pixelsPerUnit = em / units;
    realized->line_thickness_ = std::max(1, round_to_int(face->underline_thickness * pixelsPerUnit));
    realized->underline_top_ = std::min(cell - realized->line_thickness_,
                                        ascent + std::max(1, round_to_int(-face->underline_position * pixelsPerUnit)));
    // The strike line sits 30 percent of the ascent above the baseline: an ascent of 13 puts it at
    // row 9.
    realized->strike_top_ = std::max(0, ascent - round_to_int(ascent * 0.3));
    realized->overhang_ = wanted.request.italic ? round_to_int(ascent * 0.25) : 0;

    // Needs scale_x_ and shear_ in place. The snapshot kept next holds no glyphs yet; render()
    // adds them one by one.
    realized->set_transform();
    if (snapshots().remembering) snapshots().kept.keep(key, realized->snapshot());
    return realized;
}

// Leaves face_ unset, which tells open_face() that the file has not been tried yet.
std::unique_ptr<RealizedFont> RealizedFont::from_snapshot(const FontSnapshot& s, const std::string& key) {
    std::unique_ptr<RealizedFont> realized(new RealizedFont);
    realized->file_ = s.file;
    realized->snapshot_key_ = key;
    realized->char_size_ = s.char_size;
    realized->metrics_ = s.metrics;
    realized->advances_ = s.advances;
    realized->scale_x_ = s.scale_x;
    realized->shear_ = s.shear;
    realized->embolden_ = long(s.embolden);
    realized->underline_top_ = s.underline_top;
    realized->strike_top_ = s.strike_top;
    realized->line_thickness_ = s.line_thickness;
    realized->overhang_ = s.overhang;
    for (const auto& [byte, g] : s.glyphs) {
        realized->glyphs_[byte] = g;
        // Marked as rendered so that glyph() returns it without opening the face.
        realized->rendered_[byte] = true;
    }
    return realized;
}

FontSnapshot RealizedFont::snapshot() const {
    FontSnapshot s;
    s.file = file_;
    s.char_size = char_size_;
    s.metrics = metrics_;
    s.advances = advances_;
    s.scale_x = scale_x_;
    s.shear = shear_;
    s.embolden = embolden_;
    s.underline_top = underline_top_;
    s.strike_top = strike_top_;
    s.line_thickness = line_thickness_;
    s.overhang = overhang_;
    for (int byte = 0; byte < 256; ++byte)
        if (rendered_[byte]) s.glyphs[byte] = glyphs_[byte];
    return s;
}

void RealizedFont::set_transform() {
    // In 16.16, where 0x10000 is one: x becomes scale * x + shear * y and y is unchanged. A shear
    // of 0.21 moves a point 10 pixels above the baseline 2.1 pixels to the right.
    FT_Matrix matrix{FT_Fixed(std::lround(scale_x_ * 65536)), FT_Fixed(std::lround(shear_ * 65536)), 0, 0x10000};
    freetype()->Set_Transform(face_->face, &matrix, nullptr);
}

bool RealizedFont::face_open() const { return face_ && face_->face; }

// Opens the face at the stored size with the stored transform, for fonts made without one. A
// failed attempt leaves a handle with a null face, so later calls return false without trying the
// file again.
bool RealizedFont::open_face() {
    if (face_) return face_->face != nullptr;
    face_ = std::make_unique<FaceHandle>();
    const FreetypeLibrary* ft = freetype();
    if (!ft || ft->New_Face(ft->library, file_.path.c_str(), file_.index, &face_->face)) {
        face_->face = nullptr;
        return false;
    }
    ft->Set_Char_Size(face_->face, 0, FT_F26Dot6(char_size_), 72, 72);
    set_transform();
    return true;
}

// The same font with its glyphs rendered at a finer size. Metrics and advances are copied
// unscaled, so text is laid out as at the base size; only the em and the bold strength grow: at a
// factor of 2, 917 becomes 1834. One finer font is held at a time, so asking for another scale
// destroys the one returned before.
RealizedFont& RealizedFont::at_scale(display::Scale scale) {
    if (scale.unit()) return *this;
    if (finer_ && finer_scale_ == scale) return *finer_;
    std::unique_ptr<RealizedFont> finer(new RealizedFont);
    finer->file_ = file_;
    finer->char_size_ = std::max<long long>(1, std::llround(double(char_size_) * scale.factor()));
    finer->metrics_ = metrics_;
    finer->advances_ = advances_;
    finer->scale_x_ = scale_x_;
    finer->shear_ = shear_;
    finer->embolden_ = long(std::lround(double(embolden_) * scale.factor()));
    finer_ = std::move(finer);
    finer_scale_ = scale;
    return *finer_;
}

int RealizedFont::width(const char* text, int count) const {
    int sum = 0;
    // Through unsigned char, since a byte above 0x7F could otherwise index below the array.
    // `count` is in bytes, and a terminator does not end the sum.
    for (int i = 0; i < count; ++i) sum += advances_[(unsigned char)text[i]];
    return sum;
}

const Glyph& RealizedFont::glyph(unsigned char byte) {
    if (!rendered_[byte]) render(byte);
    return glyphs_[byte];
}

void RealizedFont::render(unsigned char byte) {
    // Set before anything can fail: a glyph that cannot be drawn stays empty and is not tried at
    // each use.
    rendered_[byte] = true;
    char32_t code = kernel::unicode_from_cp1252(byte);
    // Space and no-break space have no ink, so they are answered before open_face() and never
    // cause the face or FreeType to be loaded.
    if (code == ' ' || code == 0xA0 || !open_face()) return;
    const FreetypeLibrary& ft = *freetype();
    FT_Face face = face_->face;
    FT_UInt index = ft.Get_Char_Index(face, code);
    // The light target hints vertically only, which suits advances that were measured unhinted.
    // Loading also applies the transform, so the emboldening that follows is not stretched by
    // scale_x_.
    if (ft.Load_Glyph(face, index, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP)) return;
    FT_GlyphSlot slot = face->glyph;
    if (embolden_ && slot->format == FT_GLYPH_FORMAT_OUTLINE) ft.Outline_Embolden(&slot->outline, embolden_);
    if (ft.Render_Glyph(slot, FT_RENDER_MODE_NORMAL)) return;
    const FT_Bitmap& bitmap = slot->bitmap;
    Glyph& g = glyphs_[byte];
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = int(bitmap.width);
    g.height = int(bitmap.rows);
    g.coverage.resize(size_t(g.width) * g.height);
    for (int y = 0; y < g.height; ++y) {
        // A row may be padded, so only `width` bytes of it are copied. With a negative pitch the
        // rows lie bottom first: for 10 rows at pitch -12, row 0 is at (0 - 10 + 1) * -12 = 108
        // and row 9 at 0.
        const unsigned char* row = bitmap.buffer + (bitmap.pitch >= 0 ? y : y - g.height + 1) * bitmap.pitch;
        std::memcpy(g.coverage.data() + size_t(y) * g.width, row, size_t(g.width));
    }
    // The glyphs of a finer size are not kept for later runs: they have no realization of their own.
    if (snapshots().remembering && !snapshot_key_.empty())
        snapshots().kept.keep_glyph(snapshot_key_, byte, g);
}

namespace {

using RealizedKey = std::tuple<std::string, int, int, int, int, int, int, int, int, int, int>;

std::map<RealizedKey, std::unique_ptr<RealizedFont>>& realized_fonts() {
    static std::map<RealizedKey, std::unique_ptr<RealizedFont>> fonts;
    return fonts;
}

std::vector<std::unique_ptr<RealizedFont>>& retired_fonts() {
    static std::vector<std::unique_ptr<RealizedFont>> fonts;
    return fonts;
}

// Counts the times the fonts' files were chosen again: a realization of an earlier time is stale.
unsigned& choices_generation() {
    static unsigned generation = 0;
    return generation;
}

}  // namespace

// Returns a font the cache owns, or null when neither the chosen file nor the fallback could be
// realized. The null is cached too, so a failure is not repeated until realize_fonts_again().
RealizedFont* realized_font(const Font& font) {
    // Keyed by what decides the realization, so equal LOGFONTs share one.
    using Key = RealizedKey;
    auto& cache = realized_fonts();
    const LOGFONT& lf = font.logfont;
    // Puts the profile's two sizes into one number, 16 by 8 as 1608, so a changed profile misses
    // the cache. Plain fonts do not depend on it and use 0.
    int screen = font.role == FontRole::Plain ? 0 : screen_profile().char_height * 100 + screen_profile().char_width;
    Key key{lf.lfFaceName, lf.lfHeight, lf.lfWidth, lf.lfWeight, lf.lfItalic != 0,
            lf.lfUnderline != 0, lf.lfStrikeOut != 0, lf.lfPitchAndFamily, lf.lfCharSet, int(font.role), screen};
    // The shortcut compares the screen sizes and the generation but not the LOGFONT, so it relies
    // on the LOGFONT staying as it was when realized.
    if (font.realized && font.realized_for == screen && font.realized_generation == choices_generation())
        return font.realized;
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, RealizedFont::realize(font)).first;
    font.realized = it->second.get();
    font.realized_for = screen;
    font.realized_generation = choices_generation();
    return font.realized;
}

// Snapshots are consulted only when a font is realized, so fonts already in the cache are not
// affected.
void remember_font_snapshots(FontSnapshots kept, bool remembering) {
    snapshots().kept = std::move(kept);
    snapshots().remembering = remembering;
}

FontSnapshots* remembered_font_snapshots() { return snapshots().remembering ? &snapshots().kept : nullptr; }

// Corrected file choices must be in place before the next realization, which asks match_font()
// again. Raising the generation makes each font object's stored pointer stale, so its next use
// goes through the emptied cache.
void realize_fonts_again() {
    ++choices_generation();
    // Kept until the end: a font object may still point at its old realization until it is used.
    for (auto& [key, font] : realized_fonts()) retired_fonts().push_back(std::move(font));
    realized_fonts().clear();
}

}  // namespace gdi
