// A font made ready to draw: a FreeType face at one size and width, its metrics, and its
// glyphs as they are drawn, cached by Windows-1252 byte.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "display/scale.h"
#include "font_matching.h"
#include "font_snapshots.h"
#include "gdi/objects.h"

namespace gdi {

class RealizedFont {
public:
    const TEXTMETRIC& metrics() const { return metrics_; }
    // Whole pixels from this character's pen position to the next one's.
    int advance(unsigned char byte) const { return advances_[byte]; }
    int width(const char* text, int count) const;
    const Glyph& glyph(unsigned char byte);
    // The face file it was made from, and whether its boldness or slant is made up.
    const FontFile& file() const { return file_; }
    bool synthesized() const { return embolden_ != 0 || shear_ != 0; }

    // Rows of the decorations, from the top of the cell.
    int underline_top() const { return underline_top_; }
    int strike_top() const { return strike_top_; }
    int line_thickness() const { return line_thickness_; }
    // Columns a slanted face reaches past the last advance.
    int overhang() const { return overhang_; }

    // The glyphs of this font on a device of `scale`: the same face, width and slant at that
    // many times the size, made on first use and kept. Only its glyphs are used: text is
    // measured in this font's metrics. Itself at scale 1.
    RealizedFont& at_scale(display::Scale scale);

    // From the face chosen for it, or where that cannot be loaded from its generic family's;
    // null when no font file can be loaded at all.
    static std::unique_ptr<RealizedFont> realize(const Font& font);
    ~RealizedFont();
    // Opens the face, if a snapshot stood in for it so far; false when it cannot be opened.
    bool open_face();
    bool face_open() const;

private:
    RealizedFont() = default;
    static std::unique_ptr<RealizedFont> realize_from(const Font& font, const FontFile& file);
    static std::unique_ptr<RealizedFont> from_snapshot(const FontSnapshot& snapshot, const std::string& key);
    FontSnapshot snapshot() const;
    void set_transform();
    void render(unsigned char byte);

    struct FaceHandle;
    std::unique_ptr<FaceHandle> face_;  // null until needed when made from a snapshot
    FontFile file_;
    long long char_size_ = 0;  // the em size, 26.6
    std::string snapshot_key_;
    TEXTMETRIC metrics_{};
    std::array<int, 256> advances_{};
    std::array<Glyph, 256> glyphs_{};
    std::array<bool, 256> rendered_{};
    double scale_x_ = 1;
    double shear_ = 0;
    long embolden_ = 0;  // 26.6 outline strength, 0 for none
    int underline_top_ = 0;
    int strike_top_ = 0;
    int line_thickness_ = 1;
    int overhang_ = 0;
    std::unique_ptr<RealizedFont> finer_;
    display::Scale finer_scale_;
};

// The realized font of a font object, made on first use and kept; the stock fonts that follow
// the screen are made again when the screen profile changes.
RealizedFont* realized_font(const Font& font);

// From now on fonts are realized from `kept` where they can be, and, when `remembering`, what
// is realized is kept there for later runs.
void remember_font_snapshots(FontSnapshots kept, bool remembering);
FontSnapshots* remembered_font_snapshots();  // null when not remembering
// The files chosen for the fonts changed: every font is realized again where it is next used.
void realize_fonts_again();

}  // namespace gdi
