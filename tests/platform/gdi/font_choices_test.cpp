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
#include <iterator>
#include <string>

#include "../../planted_files.h"
#include "../../temp_folder.h"
#include "canvas.h"
#include "gdi/fonts/font_cache.h"
#include "gdi/fonts/font_choices.h"

namespace {

using gdi::FontChoices;
using gdi::FontFile;
using gdi::FontRequest;


// The choices of the cache file at `path`, and writing them there.
FontChoices loaded(const std::string& path) {
    // The snapshots are read because the call wants somewhere to put them, and are then let go. A
    // file refused as a cache shows as choices with no requests, which is what the tests below
    // look for.
    FontChoices choices;
    gdi::FontSnapshots snapshots;
    gdi::read_font_cache(path, choices, snapshots);
    return choices;
}

bool saved(const std::string& path, const FontChoices& choices) {
    // Only the choices matter here, so the snapshots go in empty.
    return gdi::write_font_cache(path, choices, gdi::FontSnapshots(), "");
}

// The family is swiss even for a fixed pitch request, so requests made here differ only in face,
// bold, italic and pitch.
FontRequest request(const std::string& face, bool bold = false, bool italic = false, bool fixed = false) {
    FontRequest r;
    r.face = face;
    r.bold = bold;
    r.italic = italic;
    r.fixed_pitch = fixed;
    r.family = FF_SWISS;
    return r;
}

// The traits are made up, not read from the file, which need not be a font. The same path
// therefore gives an equal value each time, and tests can build the expected answer anew.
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
    // In the user's cache folder, made for it.
    setenv("XDG_CACHE_HOME", folder.at("cache").c_str(), 1);
    // The path is worked out from XDG_CACHE_HOME, so the variable has to be set before this call.
    std::string choicesPath = gdi::font_cache_path();
    ASSERT_EQ(choicesPath, folder.path + "/cache/quorvane/fonts");
    FontFile chosen = font_file(folder.file("Sans Bold.ttf", "outlines"));
    {
        // These choices are gone before the file is loaded, so what is recalled below can only
        // have come from the file.
        FontChoices choices;
        choices.learn(request("Sans Serif", true), chosen);
        ASSERT_TRUE(saved(choicesPath, choices));
    }
    FontChoices later = loaded(choicesPath);
    EXPECT_EQ(later.recall(request("SANS serif", true)), chosen);  // face names without regard to case
    // This and the next two each differ from the learned request in one flag: italic added, bold
    // left out, fixed pitch added. A near match must not be given.
    EXPECT_EQ(later.recall(request("Sans Serif", true, true)), std::nullopt);
    EXPECT_EQ(later.recall(request("Sans Serif", false)), std::nullopt);
    EXPECT_EQ(later.recall(request("Sans Serif", true, false, true)), std::nullopt);
}

TEST(FontChoices, a_choice_is_forgotten_once_its_file_is_not_the_same) {
    struct Case {
        const char* name;
        // Gets the font's path, after the choice has been saved and before it is loaded.
        std::function<void(const std::string&)> change;
    };
    // The first case changes the size, from the 8 bytes of "outlines" to 18.
    const Case cases[] = {
        {"rewritten at another size", [](const std::string& p) { std::ofstream(p) << "a longer font file"; }},
        {"touched", [](const std::string& p) {
             // Size and contents stay as they were; only the times move, to 1000 seconds after the
             // epoch.
             timespec times[2] = {{1000, 0}, {1000, 0}};
             utimensat(AT_FDCWD, p.c_str(), times, 0);
         }},
        {"removed", [](const std::string& p) { unlink(p.c_str()); }},
        {"replaced by a folder", [](const std::string& p) {
             // Something still exists at the path afterwards, so finding the name there is not
             // enough to keep the choice.
             unlink(p.c_str());
             mkdir(p.c_str(), 0700);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        std::string choicesPath = folder.path + "/fonts";
        std::string fontPath = folder.file("face.ttf", "outlines");
        FontChoices choices;
        choices.learn(request("Helv"), font_file(fontPath));
        ASSERT_TRUE(saved(choicesPath, choices));
        c.change(fontPath);
        FontChoices later = loaded(choicesPath);
        EXPECT_EQ(later.recall(request("Helv")), std::nullopt);
    }
}

TEST(FontChoices, a_cut_short_damaged_foreign_or_earlier_file_remembers_nothing) {
    TempFolder folder;
    std::string fontPath = folder.file("face.ttf", "outlines");
    {
        FontChoices choices;
        choices.learn(request("Helv"), font_file(fontPath));
        choices.learn(request("Tms Rmn"), font_file(fontPath));
        ASSERT_TRUE(saved(folder.at("good"), choices));
    }
    std::ifstream in(folder.at("good"), std::ios::binary);
    std::string whole{std::istreambuf_iterator<char>(in), {}};
    // Shows that the undamaged file does load; without this the checks for emptiness below would
    // pass even if nothing could ever be read.
    ASSERT_EQ(loaded(folder.at("good")).requests().size(), 2u);
    // Every cut short, a byte too many, and a count that runs past the end.
    for (size_t length = 0; length <= whole.size(); ++length) {
        // Length 0 gives an empty file, and the last round, where length equals the whole size,
        // gives the whole file with one byte added.
        folder.file("damaged", length < whole.size() ? whole.substr(0, length) : whole + 'x');
        // Also holds for cuts that leave the first choice complete: the file counts as a whole or
        // not at all.
        EXPECT_TRUE(loaded(folder.at("damaged")).requests().empty()) << "cut at " << length;
    }
    std::string countTooHigh = whole;
    // Byte 8 is the first after the eight-character mark that the loop below swaps. Set to 3, the
    // count promises more choices than the two that were written.
    countTooHigh[8] = '\x03';
    folder.file("damaged", countTooHigh);
    EXPECT_TRUE(loaded(folder.at("damaged")).requests().empty());
    // Another program's file, and one from the earlier ways of choosing, which mapped the old
    // faces elsewhere.
    for (const char* magic : {"OTHERPRG", "QVFONTS2"}) {
        // Both marks are eight characters long, so everything after them keeps its place and the
        // mark alone is what gets the file refused.
        folder.file("foreign", magic + whole.substr(8));
        EXPECT_TRUE(loaded(folder.at("foreign")).requests().empty()) << magic;
    }
}

TEST(FontChoices, names_with_tabs_and_line_ends_are_kept_whole) {
    TempFolder folder;
    std::string choicesPath = folder.path + "/fonts";
    FontChoices choices;
    choices.learn(request("Tab\tFace"), font_file(folder.file("face.ttf", "outlines")));
    choices.learn(request("Helv"), font_file(folder.file("line\nbreak.ttf", "outlines")));
    ASSERT_TRUE(saved(choicesPath, choices));
    FontChoices later = loaded(choicesPath);
    // A name split at its tab or line end would lose a choice or make one too many.
    EXPECT_EQ(later.requests().size(), 2u);
    EXPECT_EQ(later.recall(request("Tab\tFace")), font_file(folder.path + "/face.ttf"));
    EXPECT_EQ(later.recall(request("Helv")), font_file(folder.path + "/line\nbreak.ttf"));
}

// Remembered, or one of the old faces taken by its usual place: fontconfig confirms either
// afterwards, and where it chooses otherwise the run takes its answer and so does the next.
TEST(FontChoices, a_run_takes_remembered_or_default_files_and_fontconfig_corrects_them) {
    TempFolder folder;
    std::string cachePath = folder.path + "/fonts";
    FontRequest helv = request("Helv");
    FontRequest courier = request("Courier", false, false, true);
    // Not a font either, yet match_font hands it out below: a remembered file is taken without
    // being loaded.
    FontFile stale = font_file(folder.file("stale.ttf", "outlines"));
    {
        FontChoices choices;
        choices.learn(helv, stale);
        ASSERT_TRUE(saved(cachePath, choices));
    }

    // From here on match_font, the corrections and the save work on state shared by the whole
    // process, kept under this path.
    gdi::remember_fonts(cachePath);
    gdi::guess_default_faces(true);
    EXPECT_EQ(gdi::match_font(helv), stale);
    // Courier was never learned, so this answer comes from the guess at its usual place. The test
    // needs the Liberation fonts installed there.
    FontFile guessed = gdi::match_font(courier);
    EXPECT_EQ(guessed.path, "/usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf");
    gdi::guess_default_faces(false);

    // Both faces were matched, but only a disagreement comes back: Helv, whose stale file
    // fontconfig would not choose. Courier's guess is confirmed and gives no entry.
    std::vector<gdi::FontCorrection> corrections = gdi::confirm_font_choices();
    ASSERT_EQ(corrections.size(), 1u) << "fontconfig chooses the default face as it was guessed";
    EXPECT_EQ(corrections[0].request.face, "Helv");
    FontFile corrected = corrections[0].file;
    EXPECT_NE(corrected.path, stale.path);
    EXPECT_EQ(access(corrected.path.c_str(), R_OK), 0);
    EXPECT_EQ(gdi::match_font(helv), stale) << "the fonts change only when the corrections are made";
    gdi::correct_font_choices(corrections);
    EXPECT_EQ(gdi::match_font(helv), corrected);

    // Takes no path: it writes to the one given to remember_fonts, which is then loaded as a later
    // run would.
    ASSERT_TRUE(gdi::save_remembered_fonts());
    FontChoices next = loaded(cachePath);
    EXPECT_EQ(next.recall(helv), corrected);
    // A guess that was confirmed is saved like a learned choice, so the next run need not guess.
    EXPECT_EQ(next.recall(courier), guessed);
}

// The old faces taken by their usual place before fontconfig has started are the files it
// chooses for them afterwards, in every style.
TEST(FontChoices, the_old_faces_found_by_their_place_are_what_fontconfig_chooses) {
    gdi::guess_default_faces(true);
    const FontRequest requests[] = {
        request("System"),         request("Helv", true),     request("MS Sans Serif", false, true),
        request("Tms Rmn"),        request("Tms Rmn", true, true), request("Courier", false, false, true),
        request("Courier", true),  request("Terminal", false, true, true), request("", false, false, true),
        request(""),
    };
    for (const FontRequest& r : requests) {
        FontFile guessed = gdi::match_font(r);
        // A result of 0 from rfind with position 0 means the path begins with this folder;
        // anything else gives npos.
        EXPECT_EQ(guessed.path.rfind("/usr/share/fonts/truetype/liberation2/", 0), 0u) << r.face;
    }
    gdi::guess_default_faces(false);
    // Asked once, after all ten matches. Each correction is a guess that fontconfig disagrees
    // with, so the test passes only when there are none.
    for (const gdi::FontCorrection& c : gdi::confirm_font_choices())
        ADD_FAILURE() << "fontconfig chooses " << c.file.path << " for \"" << c.request.face << "\" bold " << c.request.bold
                      << " italic " << c.request.italic;
}

// A face that cannot be found or loaded: the text shows in its generic family's face.
TEST(FontChoices, a_face_that_cannot_be_loaded_gives_way_to_its_generic_family) {
    TempFolder folder;
    std::string choicesPath = folder.path + "/fonts";
    FontRequest helv = request("Helv");
    {
        FontChoices choices;
        // The file exists and is unchanged, so the choice is still recalled; the trouble comes
        // only when the font is loaded.
        choices.learn(helv, font_file(folder.file("broken.ttf", "not a font at all")));
        ASSERT_TRUE(saved(choicesPath, choices));
    }
    gdi::remember_fonts(choicesPath);
    // The first face is remembered but its file cannot be loaded; the second has no file to be
    // found.
    for (const char* face : {"Helv", "No Such Face Anywhere"}) {
        Canvas canvas(60, 20);
        LOGFONT logfont{};
        // A positive height asks for the height of the character cell, which is what tmHeight
        // reports, hence the exact 16 below.
        logfont.lfHeight = 16;
        logfont.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
        std::strcpy(logfont.lfFaceName, face);
        HFONT font = CreateFontIndirect(&logfont);
        HFONT old = HFONT(SelectObject(canvas.dc, font));
        TEXTMETRIC tm{};
        EXPECT_TRUE(GetTextMetrics(canvas.dc, &tm)) << face;
        EXPECT_EQ(tm.tmHeight, 16) << face;
        EXPECT_TRUE(TextOut(canvas.dc, 0, 0, "Anne", 4)) << face;
        // The canvas starts as 1200 white pixels, so what is no longer white is what the text
        // drew.
        EXPECT_GT(60 * 20 - canvas.count(0xFFFFFF), 20) << face << ": the text is drawn";
        // The font must be out of the device context before it is deleted.
        SelectObject(canvas.dc, old);
        DeleteObject(font);
    }
}

// The cache is the program's own file: whatever else is found in its place is taken for no
// cache at once (never waited on, never followed), and the next save puts a cache of its own
// there instead, leaving what a link led to as it was.
TEST(FontChoices, what_is_planted_as_the_cache_is_no_cache_and_the_next_save_replaces_it) {
    TempFolder folder;
    FontFile chosen = font_file(folder.file("Sans Bold.ttf", "outlines"));
    FontChoices choices;
    choices.learn(request("Sans Serif", true), chosen);
    ASSERT_TRUE(saved(folder.at("good"), choices));
    std::ifstream in(folder.at("good"), std::ios::binary);
    std::string good((std::istreambuf_iterator<char>(in)), {});

    std::string path = folder.at("quorvane/fonts");
    // The planted thing does not make its parent folder, so that has to be there first.
    mkdir(folder.at("quorvane").c_str(), 0700);
    for (planted::Kind kind : planted::kAll) {
        SCOPED_TRACE(planted::name_of(kind));
        // The limit is 16 MiB, 16777216 bytes, so the oversize file begins as a good cache and
        // ends one byte past that. Each round's object removes its leftovers before the next kind
        // is planted.
        planted::Planted thing(kind, path, good, 16 << 20);
        // The pipe would hang a reader that waited here. The link to the other file leads to a
        // good cache, so only a reader that does not follow it comes back with nothing.
        EXPECT_TRUE(loaded(path).requests().empty());
        // A folder is the one kind that stays: the save has to report failure and leave it there.
        bool replaceable = kind != planted::Folder;
        EXPECT_EQ(saved(path, choices), replaceable);
        struct stat st {};
        // Looks at the path itself and not through it, so a link left in place would not pass for
        // a regular file.
        ASSERT_EQ(lstat(path.c_str(), &st), 0);
        EXPECT_EQ(S_ISREG(st.st_mode), replaceable);
        if (replaceable) EXPECT_EQ(loaded(path).recall(request("Sans Serif", true)), chosen);
        if (!thing.theirs().empty()) {
            std::ifstream theirs(thing.theirs(), std::ios::binary);
            EXPECT_EQ(std::string((std::istreambuf_iterator<char>(theirs)), {}), good);
        }
        if (replaceable) unlink(path.c_str());
    }
}

}  // namespace
