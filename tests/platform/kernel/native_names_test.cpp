// File names between the program's Windows-1252 and the file system's UTF-8.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../../temp_folder.h"
#include "kernel/files/native_names.h"

namespace {

TEST(NativeNames, the_programs_spelling_becomes_utf8_and_comes_back) {
    struct Case {
        const char* program;
        const char* native;
    };
    for (const Case& c : {Case{"/home/caf\xE9/r\xE9sum\xE9.LBL", "/home/caf\xC3\xA9/r\xC3\xA9sum\xC3\xA9.LBL"},
                          Case{"relative/\x80uro.lbl", "relative/\xE2\x82\xACuro.lbl"},
                          Case{"/", "/"}, Case{"plain.LBL", "plain.LBL"}}) {
        SCOPED_TRACE(c.program);
        EXPECT_EQ(kernel::native_path(c.program), c.native);
        EXPECT_EQ(kernel::program_path(c.native), c.program);
    }
}

// A name Windows-1252 cannot spell (or one that is no UTF-8 at all) is shown with '?' and found
// again from what was shown, unless a file of the plain name is there.
TEST(NativeNames, a_name_the_character_set_lacks_is_shown_with_a_replacement_and_found_again) {
    TempFolder temp("quorvane-names");
    const std::string polish = "\xC5\x81\xC3\xB3""d\xC5\xBA.LBL";  // Łódź.LBL
    const std::string latin1 = "r\xE9sum\xE9.lbl";                // bytes of another character set
    EXPECT_EQ(kernel::program_name(temp.path, polish), "?\xF3""d?.LBL");
    EXPECT_EQ(kernel::native_path(temp.path + "/?\xF3""d?.LBL"), temp.path + "/" + polish);
    EXPECT_EQ(kernel::program_name(temp.path, latin1), "r?sum?.lbl");
    EXPECT_EQ(kernel::native_path(temp.path + "/r?sum?.lbl"), temp.path + "/" + latin1);
    // Elsewhere the same spelling is just that.
    EXPECT_EQ(kernel::native_path("/elsewhere/r?sum?.lbl"), "/elsewhere/r?sum?.lbl");
    temp.file("r?sum?.lbl", "a real file of that name");
    EXPECT_EQ(kernel::native_path(temp.path + "/r?sum?.lbl"), temp.path + "/r?sum?.lbl");
}

}  // namespace
