// Files read whole: a regular file of at most the caller's limit, and for everything else
// planted in its place a refusal with the real reason, at once.
#include <wholefile.h>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "../../planted_files.h"
#include "../../temp_folder.h"
#include "kernel/files/file_contents.h"

namespace {

using planted::Kind;

constexpr size_t kLimit = 1000;
const std::string kGood = "stock=Avery L7160\noffset-x=5\n";

struct Expected {
    Kind kind;
    UINT following;    // the reason when links are followed; 0: read
    UINT notFollowing; // with RF_NOFOLLOW
};

TEST(WholeFile, what_is_planted_in_a_files_place_is_refused_with_its_reason_and_never_waited_on) {
    TempFolder folder;
    chmod(folder.path.c_str(), 0755);  // the unprivileged reader comes in, but reads nothing of the test's own
    const Expected table[] = {
        {Kind::Fifo, ERROR_BAD_FILE_TYPE, ERROR_BAD_FILE_TYPE},
        {Kind::DeviceLink, ERROR_BAD_FILE_TYPE, ERROR_SYMLINK_NOT_SUPPORTED},
        {Kind::Folder, ERROR_DIRECTORY, ERROR_DIRECTORY},
        {Kind::Oversize, ERROR_FILE_TOO_LARGE, ERROR_FILE_TOO_LARGE},
        {Kind::Cut, 0, 0},
        {Kind::Garbage, 0, 0},
        {Kind::OtherUsersFile, ERROR_ACCESS_DENIED, ERROR_SYMLINK_NOT_SUPPORTED},
    };
    for (const Expected& e : table) {
        SCOPED_TRACE(planted::name_of(e.kind));
        std::string path = folder.at("settings");
        planted::Planted thing(e.kind, path, kGood, kLimit);
        planted::AsUnprivilegedUser reader;
        if (e.kind == Kind::OtherUsersFile && !reader.active()) continue;  // the file is the reader's own
        for (UINT flags : {0, RF_NOFOLLOW}) {
            UINT expected = flags ? e.notFollowing : e.following;
            std::string bytes = "before";
            UINT error = 12345;
            BOOL read = ReadWholeFile(path.c_str(), kLimit, flags, &bytes, &error);
            EXPECT_EQ(read, expected == 0) << flags;
            EXPECT_EQ(error, expected) << flags;
            std::string wanted = e.kind == Kind::Cut       ? kGood.substr(0, kGood.size() / 2)
                                 : e.kind == Kind::Garbage ? planted::garbage(512)
                                                           : "before";  // a refusal leaves the bytes as they were
            EXPECT_EQ(bytes, wanted) << flags;
        }
    }
}

TEST(WholeFile, a_file_of_the_limit_is_read_and_one_byte_more_is_refused_as_too_large) {
    TempFolder folder;
    std::string bytes;
    UINT error = 0;
    EXPECT_TRUE(ReadWholeFile(folder.file("at", std::string(kLimit, 'x')).c_str(), kLimit, 0, &bytes, &error));
    EXPECT_EQ(bytes, std::string(kLimit, 'x'));
    EXPECT_TRUE(ReadWholeFile(folder.file("empty", "").c_str(), kLimit, 0, &bytes, &error));
    EXPECT_EQ(bytes, "");
    EXPECT_FALSE(ReadWholeFile(folder.file("past", std::string(kLimit + 1, 'x')).c_str(), kLimit, 0, &bytes, &error));
    EXPECT_EQ(error, ERROR_FILE_TOO_LARGE);
    EXPECT_FALSE(ReadWholeFile(folder.at("missing").c_str(), kLimit, 0, &bytes, &error));
    EXPECT_EQ(error, ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(ReadWholeFile(folder.at("missing/file").c_str(), kLimit, 0, &bytes, &error));
    EXPECT_EQ(error, ERROR_FILE_NOT_FOUND);
    // A link to a regular file is that file, unless the caller asks otherwise.
    symlink(folder.at("at").c_str(), folder.at("link").c_str());
    EXPECT_TRUE(ReadWholeFile(folder.at("link").c_str(), kLimit, 0, &bytes, &error));
    EXPECT_FALSE(ReadWholeFile(folder.at("link").c_str(), kLimit, RF_NOFOLLOW, &bytes, &error));
    EXPECT_EQ(error, ERROR_SYMLINK_NOT_SUPPORTED);
}

// A file whose size says nothing (as the kernel's own files under /proc): read to its end, and
// still never past the limit.
TEST(WholeFile, a_file_that_tells_no_size_is_read_to_its_end_within_the_limit) {
    UINT error = 0;
    std::optional<std::string> status = kernel::read_whole("/proc/self/status", 1 << 20, error);
    ASSERT_TRUE(status) << error;
    EXPECT_NE(status->find("Name:"), std::string::npos);
    EXPECT_FALSE(kernel::read_whole("/proc/self/status", 10, error));
    EXPECT_EQ(error, ERROR_FILE_TOO_LARGE);
}

TEST(WholeFile, every_reason_has_its_sentence) {
    for (UINT code : {ERROR_DIRECTORY, ERROR_FILE_TOO_LARGE, ERROR_SYMLINK_NOT_SUPPORTED, ERROR_NOT_ENOUGH_MEMORY}) {
        char text[128] = "";
        ASSERT_GT(FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, code, 0, text, sizeof text, nullptr), 0u);
        EXPECT_STRNE(text, "The disk reported an error.") << code;
    }
}

}  // namespace
