// Realized fonts kept between runs: a font made from its snapshot is the font made from its
// face, and a snapshot is not used once its font file or FreeType has changed or its file is
// damaged.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "../../temp_folder.h"
#include "gdi/fonts/font_cache.h"
#include "gdi/fonts/freetype_library.h"
#include "gdi/objects.h"
#include "gdi/fonts/realized_font.h"

namespace {

using gdi::FontSnapshot;
using gdi::FontSnapshots;
using gdi::Glyph;

// The snapshots of the cache file at `path`, and writing them there.
FontSnapshots loaded(const std::string& path) {
    // The counterpart of the choices test's loader: here the snapshots are kept and the choices
    // dropped. A missing or damaged file gives an empty set.
    gdi::FontChoices choices;
    FontSnapshots snapshots;
    gdi::read_font_cache(path, choices, snapshots);
    return snapshots;
}

bool saved(const std::string& path, const FontSnapshots& snapshots, const std::string& library) {
    // `library` is the FreeType file the snapshots depend on. Loading is given no such path, so
    // the cache file itself has to carry what is needed to notice that the library changed.
    return gdi::write_font_cache(path, gdi::FontChoices(), snapshots, library);
}

std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

FontSnapshot snapshot_of(const std::string& fontPath) {
    FontSnapshot s;
    s.file.path = fontPath;
    s.file.index = 1;
    s.file.monospaced = true;
    s.file.family = FF_MODERN;
    // FreeType counts sizes in 64ths of a pixel, so this is 13 pixels, or 832.
    s.char_size = 13 * 64;
    s.metrics.tmHeight = 16;
    s.metrics.tmAscent = 13;
    s.metrics.tmDescent = 3;
    s.metrics.tmAveCharWidth = 7;
    s.metrics.tmPitchAndFamily = 0x36;
    // Runs through -1 to 7 over and over, so a lost sign or a table shifted by one place shows up
    // in the comparison.
    for (int i = 0; i < 256; ++i) s.advances[i] = i % 9 - 1;
    s.scale_x = 0.95;
    s.shear = 0.21;
    s.embolden = 64;
    s.underline_top = 14;
    s.strike_top = 9;
    s.line_thickness = 1;
    s.overhang = 3;
    // 3 times 2 gives the six coverage bytes, from 0 to 255, and the first field is negative to
    // test its sign. The space below has no pixels at all and must still come back as a known
    // glyph.
    s.glyphs['A'] = Glyph{-1, 11, 3, 2, {0, 128, 255, 7, 8, 9}};
    s.glyphs[' '] = Glyph{};
    return s;
}

void expect_same(const FontSnapshot& a, const FontSnapshot& b) {
    EXPECT_EQ(a.file, b.file);
    EXPECT_EQ(a.char_size, b.char_size);
    EXPECT_EQ(std::memcmp(&a.metrics, &b.metrics, sizeof a.metrics), 0);
    EXPECT_EQ(a.advances, b.advances);
    // Exact comparison of doubles on purpose: the values must come back bit for bit, as rounding
    // would make a font from its snapshot differ from the one made from its face.
    EXPECT_EQ(a.scale_x, b.scale_x);
    EXPECT_EQ(a.shear, b.shear);
    EXPECT_EQ(a.embolden, b.embolden);
    EXPECT_EQ(a.underline_top, b.underline_top);
    EXPECT_EQ(a.strike_top, b.strike_top);
    EXPECT_EQ(a.line_thickness, b.line_thickness);
    EXPECT_EQ(a.overhang, b.overhang);
    EXPECT_EQ(a.glyphs, b.glyphs);
}

// A font file and a FreeType library that stand in for the real ones (snapshots look only at
// their size and time), and where the snapshots go, in a folder of the test's own.
class FontSnapshotFiles : public testing::Test {
protected:
    TempFolder folder{"quorvane-snapshots"};
    std::string font = folder.file("face.ttf", "outlines");
    std::string library = folder.file("libfreetype.so.6", "rasterizer");
    std::string path = folder.at("fonts");
};

TEST_F(FontSnapshotFiles, a_kept_snapshot_is_found_again_while_its_files_are_unchanged) {
    {
        FontSnapshots kept;
        // Nothing has been written at `path` yet, so this starts from an empty set, as a first run
        // does.
        kept = loaded(path);
        kept.keep("face 1", snapshot_of(font));
        // Adds one glyph to a snapshot already kept, the way a font gains glyphs while text is
        // drawn.
        kept.keep_glyph("face 1", 'b', Glyph{0, 5, 1, 1, {42}});
        ASSERT_TRUE(saved(path, kept, library));
    }
    FontSnapshot expected = snapshot_of(font);
    expected.glyphs['b'] = Glyph{0, 5, 1, 1, {42}};
    FontSnapshots later;
    later = loaded(path);
    std::optional<FontSnapshot> found = later.find("face 1");
    ASSERT_TRUE(found);
    expect_same(*found, expected);
    EXPECT_FALSE(later.find("face 2"));

    // FreeType changes: nothing kept is used.
    std::ofstream(library, std::ios::app) << " 2.14";
    // The library is compared when a cache file is loaded, so a new load is needed to see the
    // change. `later`, loaded before it, still gives its font just below.
    FontSnapshots afterUpdate;
    afterUpdate = loaded(path);
    EXPECT_FALSE(afterUpdate.find("face 1"));
    // The font file changes: its snapshot is not used.
    ASSERT_TRUE(later.find("face 1"));
    // The font file, in contrast, is looked at on each find: the same `later` that gave the
    // snapshot a moment ago now refuses it. The temporary stream closes at the end of the
    // statement, so the longer file is on disk before the next check.
    std::ofstream(font, std::ios::app) << " hinted again";
    EXPECT_FALSE(later.find("face 1"));
}

TEST_F(FontSnapshotFiles, fonts_a_run_did_not_use_are_left_out_of_the_next_file) {
    {
        FontSnapshots first;
        first = loaded(path);
        first.keep("used", snapshot_of(font));
        first.keep("not used", snapshot_of(font));
        ASSERT_TRUE(saved(path, first, library));
    }
    {
        FontSnapshots second;
        second = loaded(path);
        // Finding a snapshot also marks it as used. Without this call the save below would leave
        // it out too.
        ASSERT_TRUE(second.find("used"));
        // Writes only what this run found or kept, which stops the file from growing with fonts no
        // longer wanted.
        ASSERT_TRUE(saved(path, second, library));
    }
    FontSnapshots third;
    third = loaded(path);
    EXPECT_TRUE(third.find("used"));
    EXPECT_FALSE(third.find("not used"));
}

TEST_F(FontSnapshotFiles, a_damaged_or_earlier_file_keeps_nothing) {
    FontSnapshots kept;
    kept = loaded(path);
    kept.keep("face 1", snapshot_of(font));
    ASSERT_TRUE(saved(path, kept, library));
    std::string whole = read(path);
    // Makes sure there is a real snapshot to damage; a nearly empty file would pass the loop
    // without testing anything.
    ASSERT_GT(whole.size(), 100u);
    // Every cut short, and a byte too many.
    for (size_t length = 0; length <= whole.size(); ++length) {
        // The last pass adds a byte, because a cut at the full length would be the good file
        // itself.
        std::string damaged = length < whole.size() ? whole.substr(0, length) : whole + 'x';
        folder.file("damaged", damaged);
        FontSnapshots damagedOnes = loaded(folder.at("damaged"));
        EXPECT_FALSE(damagedOnes.find("face 1")) << "cut at " << length;
    }
    // Whole, but from the earlier ways of realizing, which gave the old faces other widths.
    ASSERT_EQ(whole.compare(0, 8, "QVFONTS3"), 0);
    // Only the digit at the end of the mark changes, from 3 to 1. The rest stays intact, so the
    // refusal must come from the mark. `whole` is altered by this as well.
    folder.file("earlier", whole.replace(7, 1, "1"));
    FontSnapshots earlier;
    earlier = loaded(folder.at("earlier"));
    EXPECT_FALSE(earlier.find("face 1"));
}

// A realization made the slow way, with its face.
std::unique_ptr<gdi::RealizedFont> realize(int height, int weight, bool italic) {
    gdi::Font font;
    font.logfont.lfHeight = int16_t(height);
    font.logfont.lfWeight = int16_t(weight);
    font.logfont.lfItalic = italic;
    std::strcpy(font.logfont.lfFaceName, "Helv");
    // Where the font comes from depends on what is remembered at the time: with no snapshot it is
    // made from its face, and once the saved file is read in, the same call answers from the
    // snapshot.
    return gdi::RealizedFont::realize(font);
}

TEST(FontSnapshots, a_font_made_from_its_snapshot_is_the_font_made_from_its_face) {
    TempFolder folder;
    std::string path = folder.at("fonts");
    struct Case {
        int height, weight;
        bool italic;
    };
    const Case cases[] = {{16, FW_NORMAL, false}, {20, FW_BOLD, false}, {13, FW_NORMAL, true}};
    const char drawn[] = "Labels 0123";
    // None of these characters is in `drawn`. The exclamation mark also ends the hex escape, which
    // would take in any hex digit that followed.
    const char later[] = "Zo\xEB!";  // not drawn before the snapshot was kept

    // No file exists yet, so the first round has no snapshots to use and must open the faces.
    gdi::remember_fonts(path);
    std::vector<std::unique_ptr<gdi::RealizedFont>> fromFaces;
    for (const Case& c : cases) {
        fromFaces.push_back(realize(c.height, c.weight, c.italic));
        ASSERT_TRUE(fromFaces.back());
        // Glyphs are made when asked for, so exactly these go into the snapshots. The cast keeps
        // bytes above 127 from becoming negative.
        for (const char* p = drawn; *p; ++p) fromFaces.back()->glyph((unsigned char)*p);
    }
    // Has to follow the drawing, or the glyphs would be missing from the file. The fonts in
    // `fromFaces` stay alive afterwards to be compared with.
    gdi::save_remembered_fonts();

    gdi::remember_fonts(path);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        std::unique_ptr<gdi::RealizedFont> fromSnapshot = realize(cases[i].height, cases[i].weight, cases[i].italic);
        ASSERT_TRUE(fromSnapshot);
        gdi::RealizedFont& face = *fromFaces[i];
        EXPECT_EQ(std::memcmp(&fromSnapshot->metrics(), &face.metrics(), sizeof(TEXTMETRIC)), 0);
        // All 256 advances are in the snapshot, so asking for them must not open the face. The
        // check after the glyphs relies on that.
        for (int byte = 0; byte < 256; ++byte) EXPECT_EQ(fromSnapshot->advance(byte), face.advance(byte));
        EXPECT_EQ(fromSnapshot->underline_top(), face.underline_top());
        EXPECT_EQ(fromSnapshot->overhang(), face.overhang());
        for (const char* p = drawn; *p; ++p)
            EXPECT_EQ(fromSnapshot->glyph((unsigned char)*p), face.glyph((unsigned char)*p)) << *p;
        // Must stand before the loop over `later`, whose missing glyphs make the font open its
        // face after all.
        EXPECT_FALSE(fromSnapshot->face_open()) << "the kept glyphs needed no face";
        for (const char* p = later; *p; ++p)
            EXPECT_EQ(fromSnapshot->glyph((unsigned char)*p), face.glyph((unsigned char)*p)) << *p;
        EXPECT_TRUE(fromSnapshot->face_open());
    }
}

}  // namespace
