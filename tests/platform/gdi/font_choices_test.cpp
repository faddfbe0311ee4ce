// Font choices remembered between runs: what is recalled, what is forgotten, and how a run
// uses them beside fontconfig.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>

#include "../../temp_folder.h"
#include "canvas.h"
#include "gdi/fonts/font_choices.h"

namespace {

using gdi::FontChoices;
using gdi::FontFile;
using gdi::FontRequest;


FontRequest request(const std::string& face, bool bold = false, bool italic = false, bool fixed = false) {
    FontRequest r;
    r.face = face;
    r.bold = bold;
    r.italic = italic;
    r.fixed_pitch = fixed;
    r.family = FF_SWISS;
    return r;
}

FontFile font_file(const std::string& path) {
    FontFile f;
    f.path = path;
    f.index = 2;
    f.bold = true;
    f.monospaced = true;
    f.family = FF_MODERN;
    return f;
}

TEST(FontChoices, a_learned_choice_is_recalled_in_a_later_run) {
    TempFolder folder;
    std::string choicesPath = folder.path + "/cache/quorvane/font-choices";
    FontFile chosen = font_file(folder.file("Sans Bold.ttf", "outlines"));
    {
        FontChoices choices;
        choices.load(choicesPath);
        choices.learn(request("Sans Serif", true), chosen);
        ASSERT_TRUE(choices.save());
    }
    FontChoices later;
    later.load(choicesPath);
    EXPECT_EQ(later.recall(request("SANS serif", true)), chosen);  // face names without regard to case
    EXPECT_EQ(later.recall(request("Sans Serif", true, true)), std::nullopt);
    EXPECT_EQ(later.recall(request("Sans Serif", false)), std::nullopt);
    EXPECT_EQ(later.recall(request("Sans Serif", true, false, true)), std::nullopt);
}

TEST(FontChoices, a_choice_is_forgotten_once_its_file_is_not_the_same) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> change;
    };
    const Case cases[] = {
        {"rewritten at another size", [](const std::string& p) { std::ofstream(p) << "a longer font file"; }},
        {"touched", [](const std::string& p) {
             timespec times[2] = {{1000, 0}, {1000, 0}};
             utimensat(AT_FDCWD, p.c_str(), times, 0);
         }},
        {"removed", [](const std::string& p) { unlink(p.c_str()); }},
        {"replaced by a folder", [](const std::string& p) {
             unlink(p.c_str());
             mkdir(p.c_str(), 0700);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        std::string choicesPath = folder.path + "/font-choices";
        std::string fontPath = folder.file("face.ttf", "outlines");
        FontChoices choices;
        choices.load(choicesPath);
        choices.learn(request("Helv"), font_file(fontPath));
        ASSERT_TRUE(choices.save());
        c.change(fontPath);
        FontChoices later;
        later.load(choicesPath);
        EXPECT_EQ(later.recall(request("Helv")), std::nullopt);
    }
}

TEST(FontChoices, only_whole_lines_of_its_own_file_are_read) {
    TempFolder folder;
    std::string fontPath = folder.file("face.ttf", "outlines");
    std::string good;
    {
        FontChoices choices;
        choices.load(folder.path + "/good");
        choices.learn(request("Helv"), font_file(fontPath));
        ASSERT_TRUE(choices.save());
        std::ifstream in(folder.path + "/good");
        std::getline(in, good);  // the header
        std::getline(in, good);
    }
    std::string cut = good.substr(0, good.rfind('\t'));
    std::string badFlag = good;
    badFlag.replace(badFlag.find("\t0\t"), 3, "\t2\t");
    std::string otherFace = good;
    otherFace.replace(0, 4, "Tms Rmn");
    otherFace.replace(otherFace.rfind('\t') + 1, std::string::npos, "soon");

    folder.file("mixed", "quorvane font choices 2\n" + cut + "\n" + badFlag + "\nnot a line\n\n" + otherFace + "\n" +
                             good + "\n");
    FontChoices mixed;
    mixed.load(folder.path + "/mixed");
    EXPECT_EQ(mixed.recall(request("Helv")), font_file(fontPath));
    EXPECT_EQ(mixed.recall(request("Tms Rmn")), std::nullopt);
    EXPECT_EQ(mixed.requests().size(), 1u);

    // A foreign file, and one from the earlier ways of choosing, which mapped the old faces elsewhere.
    for (const char* header : {"some other program's cache 1", "quorvane font choices 1"}) {
        folder.file("foreign", std::string(header) + "\n" + good + "\n");
        FontChoices foreign;
        foreign.load(folder.path + "/foreign");
        EXPECT_EQ(foreign.recall(request("Helv")), std::nullopt) << header;
    }
}

TEST(FontChoices, a_name_that_would_break_the_file_is_not_kept) {
    TempFolder folder;
    std::string choicesPath = folder.path + "/font-choices";
    FontChoices choices;
    choices.load(choicesPath);
    choices.learn(request("Tab\tFace"), font_file(folder.file("face.ttf", "outlines")));
    choices.learn(request("Helv"), font_file(folder.file("line\nbreak.ttf", "outlines")));
    choices.learn(request("Courier"), font_file(folder.file("plain.ttf", "outlines")));
    ASSERT_TRUE(choices.save());
    FontChoices later;
    later.load(choicesPath);
    EXPECT_EQ(later.requests().size(), 1u);
    EXPECT_EQ(later.recall(request("Courier")), font_file(folder.path + "/plain.ttf"));
}

TEST(FontChoices, a_run_takes_the_remembered_file_and_fontconfig_corrects_it_for_the_next) {
    TempFolder folder;
    std::string choicesPath = folder.path + "/font-choices";
    FontRequest helv = request("Helv");
    FontFile stale = font_file(folder.file("stale.ttf", "outlines"));
    {
        FontChoices choices;
        choices.load(choicesPath);
        choices.learn(helv, stale);
        ASSERT_TRUE(choices.save());
    }

    gdi::remember_font_choices(choicesPath);
    EXPECT_EQ(gdi::match_font(helv), stale);
    // A request not remembered is answered by fontconfig, and remembered.
    FontFile courier = gdi::match_font(request("Courier", false, false, true));
    ASSERT_FALSE(courier.path.empty());

    gdi::check_remembered_font_choices();
    EXPECT_EQ(gdi::match_font(helv), stale) << "a run keeps the fonts it started with";
    FontChoices next;
    next.load(choicesPath);
    std::optional<FontFile> corrected = next.recall(helv);
    ASSERT_TRUE(corrected);
    EXPECT_NE(corrected->path, stale.path);
    EXPECT_EQ(access(corrected->path.c_str(), R_OK), 0);
    EXPECT_EQ(next.recall(request("Courier", false, false, true)), courier);
}

// A face that cannot be found or loaded: the text shows in its generic family's face.
TEST(FontChoices, a_face_that_cannot_be_loaded_gives_way_to_its_generic_family) {
    TempFolder folder;
    std::string choicesPath = folder.path + "/font-choices";
    FontRequest helv = request("Helv");
    {
        FontChoices choices;
        choices.load(choicesPath);
        choices.learn(helv, font_file(folder.file("broken.ttf", "not a font at all")));
        ASSERT_TRUE(choices.save());
    }
    gdi::remember_font_choices(choicesPath);
    for (const char* face : {"Helv", "No Such Face Anywhere"}) {
        Canvas canvas(60, 20);
        LOGFONT logfont{};
        logfont.lfHeight = 16;
        logfont.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
        std::strcpy(logfont.lfFaceName, face);
        HFONT font = CreateFontIndirect(&logfont);
        HFONT old = HFONT(SelectObject(canvas.dc, font));
        TEXTMETRIC tm{};
        EXPECT_TRUE(GetTextMetrics(canvas.dc, &tm)) << face;
        EXPECT_EQ(tm.tmHeight, 16) << face;
        EXPECT_TRUE(TextOut(canvas.dc, 0, 0, "Anne", 4)) << face;
        EXPECT_GT(60 * 20 - canvas.count(0xFFFFFF), 20) << face << ": the text is drawn";
        SelectObject(canvas.dc, old);
        DeleteObject(font);
    }
}

}  // namespace
