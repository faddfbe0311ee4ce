/*
 * Turns a font request into a FreeType face with the metrics and glyph bitmaps that text drawing
 * uses. A lookup goes through a cache; on a miss the request is read into sizes and style, matched
 * to a font file, sized, measured and given a transform for width and slant. Advances are fixed at
 * that point, while glyph images are rendered at first use and depend on the size and transform
 * left on the face. The cache owns the results and fonts hold plain pointers into it.
 */
#include "realized_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>

#include "codepage.h"
#include "font_matching.h"
#include "profile.h"

namespace gdi {

// Owns the FreeType face. The pointer stays null until a file is opened, hence the check before
// closing.
struct RealizedFont::FaceHandle {
    FT_Face face = nullptr;
    ~FaceHandle() {
        if (face) FT_Done_Face(face);
    }
};

// Defaulted here, where FaceHandle is complete, because destroying face_ has to run its
// destructor.
RealizedFont::~RealizedFont() = default;

namespace {

// Initialized at the first call. A failure is kept as null and not retried, which makes realize
// return null. The library isn't released here, so faces still cached at exit can be closed
// against it.
FT_Library library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l)) l = nullptr;
        return l;
    }();
    return lib;
}

constexpr int max_font_pixels = 1024;

// What to realize: the LOGFONT, or for the fonts that follow the screen the profile's sizes.
struct Wanted {
    FontRequest request;
    // For a plain font wanted_for sets just one of the two heights: lfHeight 16 asks for a
    // 16-pixel cell, -16 for a 16-pixel em, and 0 for a 12-pixel cell.
    int cell_height = 0;  // ascent + descent, if > 0
    int em_height = 0;    // character height (cell less internal leading), if > 0
    // Zero keeps the face's natural widths.
    int average_width = 0;
    bool external_leading = true;
    bool underline = false;
    bool strike = false;
    int weight = FW_NORMAL;
    BYTE charset = ANSI_CHARSET;
};

Wanted wanted_for(const Font& font) {
    const LOGFONT& lf = font.logfont;
    Wanted w;
    w.request.face = lf.lfFaceName;
    w.request.fixed_pitch = (lf.lfPitchAndFamily & 3) == FIXED_PITCH;
    w.request.family = BYTE(lf.lfPitchAndFamily & 0xF0);
    // The matcher knows only bold or not: 600 and up count as bold, while tmWeight later reports
    // the weight as requested.
    w.request.bold = lf.lfWeight >= 600;
    w.request.italic = lf.lfItalic != 0;
    w.underline = lf.lfUnderline != 0;
    w.strike = lf.lfStrikeOut != 0;
    w.weight = lf.lfWeight ? lf.lfWeight : FW_NORMAL;
    w.charset = lf.lfCharSet;
    if (font.role != FontRole::Plain) {
        const ScreenProfile& profile = screen_profile();
        // Fonts that follow the screen ignore lfHeight and lfWidth, but keep the face name, weight
        // and style read above.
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
    return w;
}

int round_to_int(double v) { return int(std::lround(v)); }

// The mean advance of the lower-case letters: what tmAveCharWidth reports.
double mean_letter_advance(const std::array<double, 256>& linear, double scale, bool rounded) {
    double sum = 0;
    // With `rounded` each letter is rounded before summing, as the stored advances are, so the
    // mean is that of text as laid out.
    for (int c = 'a'; c <= 'z'; ++c) sum += rounded ? std::lround(linear[c] * scale) : linear[c] * scale;
    return sum / 26;
}

}  // namespace

// Returns null if no file matches, FreeType is unavailable, or the face can't be opened or scaled.
// An early return destroys `realized`, which closes a face already opened.
std::unique_ptr<RealizedFont> RealizedFont::realize(const Font& font) {
    Wanted wanted = wanted_for(font);
    FontFile file = match_font(wanted.request);
    if (file.path.empty() || !library()) return nullptr;
    std::unique_ptr<RealizedFont> realized(new RealizedFont);
    realized->face_ = std::make_unique<FaceHandle>();
    if (FT_New_Face(library(), file.path.c_str(), file.index, &realized->face_->face)) return nullptr;
    FT_Face face = realized->face_->face;
    if (!FT_IS_SCALABLE(face)) return nullptr;

    // Sizes: the cell is the face's ascender plus descender at the chosen em size.
    double units = face->units_per_EM;
    // FreeType gives the descender as a negative number below the baseline; here it becomes a
    // positive depth.
    double ascender = face->ascender, descender = -face->descender;
    // Without usable vertical metrics the whole em counts as ascent, which also keeps the division
    // below away from zero.
    if (ascender + descender <= 0) ascender = units, descender = 0;
    double em;
    int cell;
    if (wanted.cell_height > 0) {
        cell = wanted.cell_height;
        // With 2048 units, ascender 1854 and descender 434, a 16-pixel cell gives an em of 16 *
        // 2048 / 2288, about 14.32 pixels.
        em = cell * units / (ascender + descender);
    } else {
        em = wanted.em_height;
        cell = std::max(1, round_to_int((ascender + descender) * em / units));
    }
    // Sizes are in 1/64 point, and at 72 dpi a point is a pixel. A width of 0 means the same as
    // the height.
    FT_Set_Char_Size(face, 0, std::max<FT_F26Dot6>(1, FT_F26Dot6(std::lround(em * 64))), 72, 72);
    // The clamp keeps the descent, cell less ascent, from going negative. In the example above the
    // ascent is 13 and the descent 3.
    int ascent = std::clamp(round_to_int(ascender * em / units), 0, cell);

    // Advances, unhinted, then the horizontal scale that meets a requested average width.
    std::array<double, 256> linear{};
    for (int byte = 0; byte < 256; ++byte) {
        // The advance table alone: loading 256 outlines would cost milliseconds a font.
        FT_UInt index = FT_Get_Char_Index(face, unicode_from_1252((unsigned char)byte));
        FT_Fixed advance = 0;
        // Advances come in 16.16 fixed point. One that can't be read stays 0.
        if (FT_Get_Advance(face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP, &advance) == 0)
            linear[byte] = advance / 65536.0;
    }
    bool synthesizeBold = wanted.request.bold && !file.bold;
    // Synthetic bold widens each glyph by a whole number of pixels, at least one: an em of 14
    // gives 1, an em of 48 gives 2.
    double extraBold = synthesizeBold ? std::max(1.0, std::round(em / 24)) : 0;
    double scale = 1;
    if (wanted.average_width > 0) {
        double natural = mean_letter_advance(linear, 1, false) + extraBold;
        // The bold pixels are not stretched, so they are taken off both sides: letters averaging
        // 6, one bold pixel and a requested width of 8 give (8 - 1) / 6, about 1.17.
        scale = natural > 0 ? (wanted.average_width - extraBold) / (natural - extraBold) : 1;
        // Per-glyph rounding can leave the mean off by one: nudge the scale until it is met.
        for (int tries = 0; tries < 40; ++tries) {
            // Measured with rounding, unlike the first estimate. After 40 tries the last scale
            // stands, and tmAveCharWidth reports the mean really reached.
            double mean = mean_letter_advance(linear, scale, true) + extraBold;
            if (std::lround(mean) == wanted.average_width) break;
            scale *= mean < wanted.average_width ? 1.01 : 0.99;
        }
    }
    realized->scale_x_ = scale;
    realized->shear_ = wanted.request.italic && !file.italic ? 0.21 : 0;
    // FreeType takes the strength in 1/64 pixel.
    realized->embolden_ = synthesizeBold ? long(extraBold * 64) : 0;
    int maxAdvance = 0;
    for (int byte = 0; byte < 256; ++byte) {
        realized->advances_[byte] = int(std::lround(linear[byte] * scale)) + int(extraBold);
        // Control codes are left out, in line with tmFirstChar.
        if (byte >= 0x20) maxAdvance = std::max(maxAdvance, realized->advances_[byte]);
    }

    TEXTMETRIC& tm = realized->metrics_;
    tm.tmHeight = int16_t(cell);
    tm.tmAscent = int16_t(ascent);
    tm.tmDescent = int16_t(cell - ascent);
    tm.tmInternalLeading = int16_t(std::max(0, cell - round_to_int(em)));
    double gap = std::max(0.0, double(face->height) - (ascender + descender));
    tm.tmExternalLeading = int16_t(wanted.external_leading ? round_to_int(gap * em / units) : 0);
    tm.tmAveCharWidth = int16_t(std::lround(mean_letter_advance(linear, scale, true) + extraBold));
    tm.tmMaxCharWidth = int16_t(maxAdvance);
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
    // The underline position is negative below the baseline. The bar starts at least one pixel
    // below the ascent, unless that would push it out of the cell.
    realized->underline_top_ = std::min(cell - realized->line_thickness_,
                                        ascent + std::max(1, round_to_int(-face->underline_position * pixelsPerUnit)));
    realized->strike_top_ = std::max(0, ascent - round_to_int(ascent * 0.3));
    // Extra room at the right for the lean of the last glyph, for real and synthesized italics
    // alike.
    realized->overhang_ = wanted.request.italic ? round_to_int(ascent * 0.25) : 0;

    // Maps x to scale * x + shear * y and leaves y alone. It stays set on the face, so render gets
    // stretched and slanted outlines without asking.
    FT_Matrix matrix{FT_Fixed(std::lround(scale * 65536)), FT_Fixed(std::lround(realized->shear_ * 65536)), 0, 0x10000};
    FT_Set_Transform(face, &matrix, nullptr);
    return realized;
}

// Adds the same rounded advances that RasterFace::draw steps by, so measured and drawn widths
// agree. The cast keeps bytes above 0x7F from becoming negative indices.
int RealizedFont::width(const char* text, int count) const {
    int sum = 0;
    for (int i = 0; i < count; ++i) sum += advances_[(unsigned char)text[i]];
    return sum;
}

const Glyph& RealizedFont::glyph(unsigned char byte) {
    if (!rendered_[byte]) render(byte);
    return glyphs_[byte];
}

void RealizedFont::render(unsigned char byte) {
    // Marked before the work, so a glyph that fails to load or render is not tried again at each
    // use.
    rendered_[byte] = true;
    FT_Face face = face_->face;
    char32_t code = unicode_from_1252(byte);
    if (code == ' ' || code == 0xA0) return;
    FT_UInt index = FT_Get_Char_Index(face, code);
    if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP)) return;
    FT_GlyphSlot slot = face->glyph;
    // Done after loading has applied the transform, so the added weight is not stretched by the
    // horizontal scale.
    if (embolden_ && slot->format == FT_GLYPH_FORMAT_OUTLINE) FT_Outline_Embolden(&slot->outline, embolden_);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL)) return;
    const FT_Bitmap& bitmap = slot->bitmap;
    Glyph& g = glyphs_[byte];
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = int(bitmap.width);
    g.height = int(bitmap.rows);
    g.coverage.resize(size_t(g.width) * g.height);
    for (int y = 0; y < g.height; ++y) {
        // Rows are copied one by one, top first, to drop padding. With a negative pitch the top
        // row is last in the buffer: for 3 rows and pitch -8, row 0 is at offset 16 and row 2 at
        // 0.
        const unsigned char* row = bitmap.buffer + (bitmap.pitch >= 0 ? y : y - g.height + 1) * bitmap.pitch;
        std::memcpy(g.coverage.data() + size_t(y) * g.width, row, size_t(g.width));
    }
}

// The cache owns the result and entries are not removed, so the pointer stays good. A failed
// realization is cached as null.
RealizedFont* realized_font(const Font& font) {
    // Keyed by what decides the realization, so equal LOGFONTs share one.
    using Key = std::tuple<std::string, int, int, int, int, int, int, int, int, int, int>;
    static std::map<Key, std::unique_ptr<RealizedFont>> cache;
    const LOGFONT& lf = font.logfont;
    // Packs the screen's character size into one number, 16 by 8 giving 1608, so a profile change
    // realizes screen fonts anew. Plain fonts use 0 and are unaffected.
    int screen = font.role == FontRole::Plain ? 0 : screen_profile().char_height * 100 + screen_profile().char_width;
    Key key{lf.lfFaceName, lf.lfHeight, lf.lfWidth, lf.lfWeight, lf.lfItalic != 0,
            lf.lfUnderline != 0, lf.lfStrikeOut != 0, lf.lfPitchAndFamily, lf.lfCharSet, int(font.role), screen};
    // The shortcut compares only the screen size, so it relies on the font's LOGFONT staying as it
    // was.
    if (font.realized && font.realized_for == screen) return font.realized;
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, RealizedFont::realize(font)).first;
    font.realized = it->second.get();
    font.realized_for = screen;
    return font.realized;
}

}  // namespace gdi
