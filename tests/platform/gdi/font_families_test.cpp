// EnumFontFamilies over a font folder of the test's own: each family once and in order, a
// family's styles, the metrics of a face at its em square, and the ends of an enumeration.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "../../temp_folder.h"
#include "canvas.h"

namespace {

struct Seen {
    std::string face, style;
    int type;
    NEWTEXTMETRIC metrics;
    LOGFONT logfont;
};

int Collect(const ENUMLOGFONT* font, const NEWTEXTMETRIC* metrics, int type, LPARAM data) {
    LPARAM_PTR(std::vector<Seen>*, data)->push_back(Seen{font->elfLogFont.lfFaceName, font->elfStyle, type, *metrics, font->elfLogFont});
    return 1;
}

int StopAtFirst(const ENUMLOGFONT* font, const NEWTEXTMETRIC* metrics, int type, LPARAM data) {
    Collect(font, metrics, type, data);
    return 0;
}

class FontFamilies : public ::testing::Test {
protected:
    // fontconfig reads its configuration once a process, when first asked: only the Liberation
    // faces, with a cache of the test's own.
    FontFamilies() {
        std::ofstream(folder.at("fonts.conf")) << "<?xml version=\"1.0\"?>\n<fontconfig>\n"
                                               << "<dir>/usr/share/fonts/truetype/liberation2</dir>\n"
                                               << "<cachedir>" << folder.at("cache") << "</cachedir>\n</fontconfig>\n";
        setenv("FONTCONFIG_FILE", folder.at("fonts.conf").c_str(), 1);
        setenv("XDG_CACHE_HOME", folder.path.c_str(), 1);
    }

    std::vector<Seen> enumerate(const char* family, int (*procedure)(const ENUMLOGFONT*, const NEWTEXTMETRIC*, int, LPARAM) = Collect) {
        std::vector<Seen> seen;
        last = EnumFontFamilies(canvas.dc, family, FARPROC(procedure), PTR_LPARAM(&seen));
        return seen;
    }

    TempFolder folder;
    Canvas canvas{4, 4};
    int last = 0;
};

TEST_F(FontFamilies, each_family_comes_once_in_the_order_of_their_names_with_the_old_faces_among_them) {
    std::vector<Seen> seen = enumerate(nullptr);
    if (seen.empty()) GTEST_SKIP() << "fonts-liberation2 is not installed";
    std::vector<std::string> names;
    for (const Seen& s : seen) names.push_back(s.face);
    EXPECT_EQ(names, (std::vector<std::string>{"Courier", "Helv", "Liberation Mono", "Liberation Sans", "Liberation Serif",
                                               "MS Sans Serif", "System", "Terminal", "Tms Rmn"}));
    EXPECT_EQ(last, 1);
    for (const Seen& s : seen) {
        bool old = s.face == "Courier" || s.face == "Helv" || s.face == "MS Sans Serif" || s.face == "System" ||
                   s.face == "Terminal" || s.face == "Tms Rmn";
        EXPECT_EQ(s.type, old ? RASTER_FONTTYPE : TRUETYPE_FONTTYPE) << s.face;
        EXPECT_EQ(s.style, "Regular") << s.face;  // the family's regular style stands for it
    }
    EXPECT_EQ(seen[2].logfont.lfPitchAndFamily, FIXED_PITCH | FF_MODERN);
    EXPECT_EQ(seen[3].logfont.lfPitchAndFamily, VARIABLE_PITCH | FF_SWISS);
    EXPECT_EQ(seen[4].logfont.lfPitchAndFamily, VARIABLE_PITCH | FF_ROMAN);
}

TEST_F(FontFamilies, a_family_named_in_any_case_gives_its_styles_regular_first_with_their_metrics) {
    std::vector<Seen> seen = enumerate("liberation SANS");
    if (seen.empty()) GTEST_SKIP() << "fonts-liberation2 is not installed";
    std::vector<std::string> styles;
    for (const Seen& s : seen) styles.push_back(s.style);
    EXPECT_EQ(styles, (std::vector<std::string>{"Regular", "Bold", "Italic", "Bold Italic"}));
    EXPECT_EQ(seen[0].metrics.ntmFlags, DWORD(NTM_REGULAR));
    EXPECT_EQ(seen[1].metrics.ntmFlags, DWORD(NTM_BOLD));
    EXPECT_EQ(seen[2].metrics.ntmFlags, DWORD(NTM_ITALIC));
    EXPECT_EQ(seen[3].metrics.ntmFlags, DWORD(NTM_BOLD | NTM_ITALIC));
    EXPECT_EQ(seen[1].logfont.lfWeight, FW_BOLD);
    // Liberation Sans has the design metrics of the face it stands in for: a 2048-unit em,
    // 1854 up, 434 down.
    const NEWTEXTMETRIC& regular = seen[0].metrics;
    EXPECT_EQ(regular.ntmSizeEM, 2048u);
    EXPECT_EQ(seen[0].logfont.lfHeight, -2048);
    EXPECT_EQ(regular.tmAscent, 1854);
    EXPECT_EQ(regular.tmDescent, 434);
    EXPECT_EQ(regular.tmHeight, 1854 + 434);
    EXPECT_EQ(regular.tmInternalLeading, 1854 + 434 - 2048);
    EXPECT_GT(regular.tmAveCharWidth, 800);  // a lower-case letter is about half an em
    EXPECT_LT(regular.tmAveCharWidth, 1300);
    EXPECT_GE(regular.tmMaxCharWidth, regular.tmAveCharWidth);
}

TEST_F(FontFamilies, an_unknown_family_calls_nothing_and_a_zero_from_the_procedure_stops) {
    EXPECT_TRUE(enumerate("No Such Face").empty());
    EXPECT_EQ(last, 0);
    std::vector<Seen> seen = enumerate(nullptr, StopAtFirst);
    if (seen.empty()) GTEST_SKIP() << "fonts-liberation2 is not installed";
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(last, 0);
    std::vector<Seen> none;
    EXPECT_EQ(EnumFontFamilies(HDC(), nullptr, FARPROC(Collect), PTR_LPARAM(&none)), 0);  // no context
    EXPECT_TRUE(none.empty());
}

}  // namespace
