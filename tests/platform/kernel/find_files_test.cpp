// FindFirstFile and FindNextFile on a real folder: the names that match, what each entry is,
// and the names in the program's spelling.
#include <windows.h>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "../../temp_folder.h"

namespace {

// Gathers each match as a name and attribute pair, sorted so that a test can compare whole lists
// whatever order the folder yields. A search that cannot start gives an empty list, so a pattern
// without matches and a missing folder look the same to the caller.
std::vector<std::pair<std::string, DWORD>> found(const std::string& pattern) {
    std::vector<std::pair<std::string, DWORD>> entries;
    WIN32_FIND_DATA data;
    HFIND find = FindFirstFile(pattern.c_str(), &data);
    if (find == HFIND_ERROR) return entries;
    // FindFirstFile has already filled data with the first match, so it is stored before
    // FindNextFile overwrites it.
    do entries.emplace_back(data.cFileName, data.dwFileAttributes);
    while (FindNextFile(find, &data));
    EXPECT_TRUE(FindClose(find));
    std::sort(entries.begin(), entries.end());
    return entries;
}

TEST(FindFiles, lists_what_matches_each_as_what_it_is_never_following_a_link) {
    TempFolder temp("quorvane-find");
    temp.file("a.LBL", "12345");
    temp.file("b.LBL", "");
    temp.file("notes.txt", "");
    temp.file(".hidden.LBL", "");
    ASSERT_EQ(mkdir(temp.at("sub.LBL").c_str(), 0700), 0);
    ASSERT_EQ(symlink("/etc/passwd", temp.at("link.LBL").c_str()), 0);
    ASSERT_EQ(mkfifo(temp.at("pipe.LBL").c_str(), 0600), 0);
    temp.file("caf\xC3\xA9.LBL", "");  // UTF-8 on the disk, Windows-1252 to the program

    using Entries = std::vector<std::pair<std::string, DWORD>>;
    // The star does not bring in .hidden.LBL, and the link is reported as itself, not as the file
    // it points to.
    EXPECT_EQ(found(temp.at("*.LBL")), (Entries{{"a.LBL", FILE_ATTRIBUTE_NORMAL},
                                                {"b.LBL", FILE_ATTRIBUTE_NORMAL},
                                                {"caf\xE9.LBL", FILE_ATTRIBUTE_NORMAL},
                                                {"link.LBL", FILE_ATTRIBUTE_REPARSE_POINT},
                                                {"pipe.LBL", FILE_ATTRIBUTE_DEVICE},
                                                {"sub.LBL", FILE_ATTRIBUTE_DIRECTORY}}));
    // The question mark stands for one character, so only a.LBL and b.LBL fit.
    EXPECT_EQ(found(temp.at("?.LBL")).size(), 2u);
    EXPECT_TRUE(found(temp.at("*.none")).empty());
    EXPECT_TRUE(found(temp.at("missing/*")).empty());

    WIN32_FIND_DATA data;
    HFIND find = FindFirstFile(temp.at("a.LBL").c_str(), &data);
    ASSERT_NE(find, HFIND_ERROR);
    EXPECT_EQ(data.nFileSizeLow, 5u);
    struct stat status {};
    ASSERT_EQ(stat(temp.at("a.LBL").c_str(), &status), 0);
    uint64_t written = uint64_t(data.ftLastWriteTime.dwHighDateTime) << 32 | data.ftLastWriteTime.dwLowDateTime;
    // FILETIME counts 100-nanosecond ticks from 1601. Taking off the ticks up to 1970 and dividing
    // by ten million leaves Unix seconds, with the fraction dropped.
    EXPECT_EQ((written - 116444736000000000ull) / 10000000ull, uint64_t(status.st_mtim.tv_sec));
    EXPECT_FALSE(FindNextFile(find, &data));
    EXPECT_TRUE(FindClose(find));
    EXPECT_FALSE(FindClose(find));
}

}  // namespace
