// CreateReplacement and CloseReplacement on a real file system: what is planted beside the file,
// its mode, owner and other names, and two processes replacing one file.
#include <windows.h>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../../temp_folder.h"
#include "test_hooks/scheduled_failures.h"
#include "kernel/files/files.h"

namespace {

using kernel::faults::Operation;
namespace fs = std::filesystem;

std::string read_all(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

mode_t mode_of(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 ? status.st_mode : 0;
}

std::vector<std::string> entries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Replaces `path` with `contents`; the result of CloseReplacement, or REPLACE_FAILED with the
// code of the failed start in `of`.
UINT replace(const std::string& path, const std::string& contents, OFSTRUCT& of, UINT mode = 0) {
    HFILE file = CreateReplacement(path.c_str(), &of, mode);
    if (file == HFILE_ERROR) return REPLACE_FAILED;
    bool written = _lwrite(file, contents.data(), UINT(contents.size())) == contents.size();
    return CloseReplacement(file, written, &of);
}

// Runs `body` in a child process and returns its exit code (what `body` returns).
int in_child(const std::function<int()>& body) {
    pid_t child = fork();
    if (child == 0) _exit(body());
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

class Replacing : public testing::Test {
protected:
    void SetUp() override { kernel::faults::reset(); }
    void TearDown() override {
        kernel::faults::reset();
        EXPECT_EQ(kernel::open_file_count(), 0u);
    }
    TempFolder temp_{"quorvane-replace"};
    std::string labels = temp_.at("f.LBL");
};

struct Planted {
    const char* name;
    std::function<void(const TempFolder&, const std::string&)> plant;
};

void PrintTo(const Planted& p, std::ostream* out) { *out << p.name; }

class PlantedBeside : public Replacing, public testing::WithParamInterface<Planted> {};

// Whatever waits at the names a save might have used, the save neither follows nor waits for
// nor is blocked by it, and leaves it as it was.
TEST_P(PlantedBeside, nothing_already_there_is_opened) {
    temp_.file("f.LBL", "old");
    fs::create_directory(temp_.at("elsewhere"));
    std::string target = temp_.file("elsewhere/target", "someone's");
    for (const char* name : {"f.LBL.tmp", ".f.LBL.tmp", "f.LBL~", "f.LBL.bak", "f.LBL.tmp1"})
        GetParam().plant(temp_, temp_.at(name));
    std::vector<std::string> before = entries(temp_.path);

    OFSTRUCT of{};
    EXPECT_EQ(replace(labels, "new labels", of), REPLACE_DONE);
    EXPECT_TRUE(S_ISREG(mode_of(labels)));
    EXPECT_EQ(read_all(labels), "new labels");
    EXPECT_EQ(read_all(target), "someone's");
    EXPECT_EQ(entries(temp_.path), before);
}

INSTANTIATE_TEST_SUITE_P(
    Things, PlantedBeside,
    testing::Values(
        Planted{"link_to_a_file_elsewhere",
                [](const TempFolder& t, const std::string& at) { fs::create_symlink(t.at("elsewhere/target"), at); }},
        Planted{"dangling_link",
                [](const TempFolder& t, const std::string& at) { fs::create_symlink(t.at("elsewhere/none"), at); }},
        Planted{"fifo", [](const TempFolder&, const std::string& at) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); }},
        Planted{"directory", [](const TempFolder&, const std::string& at) { fs::create_directory(at); }},
        Planted{"stale_temporary_file",
                [](const TempFolder&, const std::string& at) { std::ofstream(at) << "left by a crash"; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Replacing, the_mode_of_the_old_file_is_kept_and_a_new_file_gets_the_usual_one) {
    for (mode_t mode : {0600, 0640, 0664}) {
        SCOPED_TRACE(mode);
        temp_.file("f.LBL", "old");
        ASSERT_EQ(chmod(labels.c_str(), mode), 0);
        OFSTRUCT of{};
        EXPECT_EQ(replace(labels, "new", of), REPLACE_DONE);
        EXPECT_EQ(mode_of(labels) & 07777, mode);
    }
    mode_t mask = umask(022);
    OFSTRUCT of{};
    EXPECT_EQ(replace(temp_.at("fresh.LBL"), "new", of), REPLACE_DONE);
    umask(mask);
    EXPECT_EQ(mode_of(temp_.at("fresh.LBL")) & 07777, 0644u);
    EXPECT_EQ(entries(temp_.path), (std::vector<std::string>{"f.LBL", "fresh.LBL"}));
}

// Even for root, who could write it, a read-only file is kept; so is anything not a file.
TEST_F(Replacing, a_read_only_file_or_one_that_is_no_file_is_refused_with_the_reason) {
    temp_.file("f.LBL", "old");
    ASSERT_EQ(chmod(labels.c_str(), 0444), 0);
    ASSERT_EQ(mkfifo(temp_.at("pipe.LBL").c_str(), 0600), 0);
    fs::create_directory(temp_.at("folder.LBL"));
    struct Case {
        std::string path;
        UINT code;
    };
    for (const Case& c : {Case{labels, ERROR_FILE_READ_ONLY}, Case{temp_.at("pipe.LBL"), ERROR_BAD_FILE_TYPE},
                          Case{temp_.at("folder.LBL"), ERROR_DIRECTORY},
                          Case{temp_.at("none/f.LBL"), ERROR_PATH_NOT_FOUND}}) {
        SCOPED_TRACE(c.path);
        OFSTRUCT of{};
        EXPECT_EQ(CreateReplacement(c.path.c_str(), &of, 0), HFILE_ERROR);
        EXPECT_EQ(of.nErrCode, c.code);
    }
    EXPECT_EQ(read_all(labels), "old");
    EXPECT_EQ(mode_of(labels) & 07777, 0444u);
    EXPECT_EQ(entries(temp_.path), (std::vector<std::string>{"f.LBL", "folder.LBL", "pipe.LBL"}));
    char text[100];
    EXPECT_GT(FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_FILE_READ_ONLY, 0, text, sizeof text, nullptr), 0u);
    EXPECT_STREQ(text, "The file is read-only.");
}

// A link stays a link and its target gets the labels; a file with two names keeps both.
TEST_F(Replacing, links_stay_as_they_were_and_lead_to_the_new_contents) {
    fs::create_directory(temp_.at("real"));
    std::string real = temp_.file("real/f.LBL", "old");
    fs::create_symlink("real/f.LBL", labels);
    std::string other = temp_.at("other name.LBL");
    fs::create_hard_link(real, other);
    fs::create_symlink(temp_.at("real/missing.LBL"), temp_.at("dangling.LBL"));

    OFSTRUCT of{};
    EXPECT_EQ(replace(labels, "through the link", of), REPLACE_DONE);
    EXPECT_TRUE(S_ISLNK(mode_of(labels)));
    EXPECT_EQ(read_all(real), "through the link");
    EXPECT_EQ(read_all(other), "through the link");
    EXPECT_EQ(fs::hard_link_count(real), 2u);

    EXPECT_EQ(replace(temp_.at("dangling.LBL"), "made", of), REPLACE_DONE);
    EXPECT_TRUE(S_ISLNK(mode_of(temp_.at("dangling.LBL"))));
    EXPECT_EQ(read_all(temp_.at("real/missing.LBL")), "made");
    // The copy kept beside a file written in place is gone once the new contents are on the disk.
    EXPECT_EQ(entries(temp_.at("real")), (std::vector<std::string>{"f.LBL", "missing.LBL"}));
}

// Written in place, a file whose write fails gets its old contents back from the copy.
TEST_F(Replacing, a_failed_write_in_place_puts_the_old_contents_back) {
    std::string real = temp_.file("f.LBL", "old contents");
    fs::create_hard_link(real, temp_.at("g.LBL"));
    OFSTRUCT of{};
    HFILE file = CreateReplacement(labels.c_str(), &of, 0);
    ASSERT_NE(file, HFILE_ERROR);
    ASSERT_EQ(_lwrite(file, "new", 3), 3u);
    kernel::faults::fail(Operation::Write, 1);  // the copy of the old contents is made; the new ones fail
    EXPECT_EQ(CloseReplacement(file, TRUE, &of), UINT(REPLACE_FAILED));
    EXPECT_EQ(of.nErrCode, ERROR_HANDLE_DISK_FULL);
    EXPECT_EQ(read_all(labels), "old contents");
    EXPECT_EQ(read_all(temp_.at("g.LBL")), "old contents");
    EXPECT_EQ(entries(temp_.path), (std::vector<std::string>{"f.LBL", "g.LBL"}));
}

TEST_F(Replacing, a_failed_folder_flush_after_the_rename_is_a_warning_not_a_failure) {
    temp_.file("f.LBL", "old");
    kernel::faults::fail(Operation::Flush, 1);  // the file's own flush passes, the folder's fails
    OFSTRUCT of{};
    EXPECT_EQ(replace(labels, "new", of), REPLACE_DONE_UNFLUSHED);
    EXPECT_EQ(read_all(labels), "new");
    EXPECT_EQ(entries(temp_.path), (std::vector<std::string>{"f.LBL"}));
}

TEST_F(Replacing, verify_refuses_a_file_changed_since_it_was_opened_or_replaced) {
    temp_.file("f.LBL", "old");
    OFSTRUCT of{};
    HFILE opened = OpenFile(labels.c_str(), &of, OF_READ);
    ASSERT_NE(opened, HFILE_ERROR);
    _lclose(opened);
    OFSTRUCT mine = of;
    EXPECT_EQ(replace(labels, "mine", mine, OF_VERIFY), REPLACE_DONE);
    EXPECT_EQ(replace(labels, "mine again", mine, OF_VERIFY), REPLACE_DONE);  // our own save

    OFSTRUCT theirs = mine;
    EXPECT_EQ(replace(labels, "theirs", theirs), REPLACE_DONE);
    EXPECT_EQ(replace(labels, "mine", mine, OF_VERIFY), REPLACE_FAILED);
    EXPECT_EQ(mine.nErrCode, ERROR_FILE_INVALID);
    EXPECT_EQ(read_all(labels), "theirs");

    // Changed in place with the same size, or gone: changed all the same.
    OFSTRUCT before = theirs;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::ofstream(labels, std::ios::binary) << "THEIRS";
    EXPECT_EQ(replace(labels, "mine", before, OF_VERIFY), REPLACE_FAILED);
    fs::remove(labels);
    EXPECT_EQ(replace(labels, "mine", theirs, OF_VERIFY), REPLACE_FAILED);
    EXPECT_EQ(theirs.nErrCode, ERROR_FILE_INVALID);
    EXPECT_FALSE(fs::exists(labels));
}

// A file system whose lock call is refused (NFS without its lock service) is saved without
// locks, as editors do, in place and by rename alike; a file changed meanwhile is still seen.
class LocksRefused : public Replacing, public testing::WithParamInterface<int> {};

TEST_P(LocksRefused, the_file_is_saved_without_them_and_a_change_on_disk_is_still_refused) {
    temp_.file("f.LBL", "old");
    OFSTRUCT of{};
    ASSERT_GT(OpenFile(labels.c_str(), &of, OF_EXIST), 0);
    kernel::faults::fail_with(Operation::Lock, GetParam());
    EXPECT_EQ(replace(labels, "new", of, OF_VERIFY), REPLACE_DONE);
    EXPECT_EQ(read_all(labels), "new");

    fs::create_hard_link(labels, temp_.at("g.LBL"));
    OFSTRUCT linked = of;
    kernel::faults::fail_with(Operation::Lock, GetParam());
    EXPECT_EQ(replace(labels, "in place", linked, OF_VERIFY), REPLACE_DONE);
    EXPECT_EQ(read_all(temp_.at("g.LBL")), "in place");

    OFSTRUCT stale = of;  // from before the save in place
    kernel::faults::fail_with(Operation::Lock, GetParam());
    EXPECT_EQ(replace(labels, "over", stale, OF_VERIFY), REPLACE_FAILED);
    EXPECT_EQ(stale.nErrCode, ERROR_FILE_INVALID);
    EXPECT_EQ(read_all(labels), "in place");
    EXPECT_EQ(entries(temp_.path), (std::vector<std::string>{"f.LBL", "g.LBL"}));
}

INSTANTIATE_TEST_SUITE_P(Errors, LocksRefused, testing::Values(ENOLCK, EOPNOTSUPP, EINVAL),
                         [](const auto& info) { return std::string(strerrorname_np(info.param)); });

// A program that holds the file with flock (as some editors and sync tools do) is waited for
// a moment, then the save is refused as one under way elsewhere.
TEST_F(Replacing, a_file_another_program_holds_with_flock_is_not_replaced_under_it) {
    temp_.file("f.LBL", "theirs");
    int theirs = ::open(labels.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(theirs, LOCK_EX), 0);
    OFSTRUCT of{};
    EXPECT_EQ(replace(labels, "mine", of), REPLACE_FAILED);
    EXPECT_EQ(of.nErrCode, ERROR_SHARING_VIOLATION);
    ::close(theirs);
    EXPECT_EQ(replace(labels, "mine", of), REPLACE_DONE);
    EXPECT_EQ(read_all(labels), "mine");
}

// A folder the saver may write but not read: the rename and the write in place both go
// through, the folder's flush through the file system's.
TEST_F(Replacing, a_folder_without_read_permission_takes_both_kinds_of_save) {
    passwd* user = getpwnam("nobody");
    if (geteuid() == 0) ASSERT_NE(user, nullptr);
    temp_.file("f.LBL", "old");
    temp_.file("h.LBL", "old linked");
    fs::create_hard_link(temp_.at("h.LBL"), temp_.at("i.LBL"));
    if (geteuid() == 0) {
        for (const char* name : {"", "/f.LBL", "/h.LBL"})
            ASSERT_EQ(chown((temp_.path + name).c_str(), user->pw_uid, user->pw_gid), 0);
    }
    ASSERT_EQ(chmod(temp_.path.c_str(), 0300), 0);
    int result = in_child([&] {
        if (geteuid() == 0 && (setgid(user->pw_gid) != 0 || setuid(user->pw_uid) != 0)) return 10;
        OFSTRUCT of{};
        if (replace(labels, "new", of) != REPLACE_DONE) return 11;
        if (replace(temp_.at("h.LBL"), "new linked", of) != REPLACE_DONE) return 12;
        return 0;
    });
    ASSERT_EQ(chmod(temp_.path.c_str(), 0700), 0);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(read_all(labels), "new");
    EXPECT_EQ(read_all(temp_.at("i.LBL")), "new linked");
    EXPECT_EQ(entries(temp_.path), (std::vector<std::string>{"f.LBL", "h.LBL", "i.LBL"}));
}

// A save in place of a hard-linked file, killed at each of its steps: the file holds its old
// contents or its new ones, or, killed while it was being written, a backup of the whole old
// contents lies beside it under the backup's name. A backup is never left half made. The next
// save that goes through removes what the killed one left.
struct KillPoint {
    const char* name;
    Operation op;
    int after;
    const char* file;  // what the file holds afterwards: "old", "new" or "torn"
    bool backup;       // a whole backup of the old contents is there
};

void PrintTo(const KillPoint& k, std::ostream* out) { *out << k.name; }

class KilledInPlace : public Replacing, public testing::WithParamInterface<KillPoint> {};

TEST_P(KilledInPlace, leaves_the_old_or_the_new_file_or_a_whole_backup_and_the_next_save_cleans_up) {
    const KillPoint& k = GetParam();
    std::string old = std::string(3 * 152, 'o');
    std::string fresh = std::string(2 * 152, 'n');
    temp_.file("f.LBL", old);
    fs::create_hard_link(labels, temp_.at("g.LBL"));
    pid_t child = fork();
    if (child == 0) {
        kernel::faults::fail_with(k.op, kernel::faults::killed_here, k.after);
        OFSTRUCT of{};
        replace(labels, fresh, of);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 137) << "the save was not killed there";

    std::string file = read_all(labels);
    std::string expected = std::string(k.file) == "old" ? old : std::string(k.file) == "new" ? fresh : fresh + old.substr(fresh.size());
    EXPECT_EQ(file, expected);
    std::vector<std::string> backups;
    for (const std::string& name : entries(temp_.path))
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".bak") == 0) backups.push_back(name);
    ASSERT_EQ(backups.size(), k.backup ? 1u : 0u);
    if (k.backup) {
        EXPECT_EQ(read_all(temp_.at(backups[0])), old);
        EXPECT_EQ(backups[0].rfind("f.LBL.", 0), 0u);
        EXPECT_EQ(backups[0].size(), std::string("f.LBL.").size() + 12 + 4);
    }

    kernel::faults::reset();
    std::ofstream(temp_.at("notes.tmp")) << "not ours";
    OFSTRUCT of{};
    EXPECT_EQ(replace(labels, "again", of), REPLACE_DONE);
    EXPECT_EQ(read_all(temp_.at("g.LBL")), "again");
    EXPECT_EQ(entries(temp_.path), (std::vector<std::string>{"f.LBL", "g.LBL", "notes.tmp"}));
}

// The calls of a save in place: the new file's flush (Flush 0); the backup copied (Write 0,
// Truncate 0), flushed (Flush 1), named and its folder flushed (Flush 2); the new contents
// written over the old (Write 1, Truncate 1) and flushed (Flush 3).
INSTANTIATE_TEST_SUITE_P(
    Points, KilledInPlace,
    testing::Values(KillPoint{"copying_the_backup", Operation::Truncate, 0, "old", false},
                    KillPoint{"before_the_backup_is_flushed", Operation::Flush, 1, "old", false},
                    KillPoint{"before_the_backups_folder_is_flushed", Operation::Flush, 2, "old", true},
                    KillPoint{"between_writing_and_cutting_the_file", Operation::Truncate, 1, "torn", true},
                    KillPoint{"before_the_file_is_flushed", Operation::Flush, 3, "new", true}),
    [](const auto& info) { return std::string(info.param.name); });

// One process holds the file while it replaces it: the other waits a moment, then is told; once
// the first is done, the second sees a changed file.
TEST_F(Replacing, two_processes_replace_one_file_one_at_a_time) {
    temp_.file("f.LBL", std::string(74 * 152, 'a'));
    OFSTRUCT seen{};
    ASSERT_GT(OpenFile(labels.c_str(), &seen, OF_EXIST), 0);

    OFSTRUCT first = seen;
    HFILE held = CreateReplacement(labels.c_str(), &first, OF_VERIFY);
    ASSERT_NE(held, HFILE_ERROR);
    auto started = std::chrono::steady_clock::now();
    int waited = in_child([&] {
        OFSTRUCT second = seen;
        return replace(labels, std::string(356 * 152, 'b'), second, OF_VERIFY) == REPLACE_FAILED &&
                       second.nErrCode == ERROR_SHARING_VIOLATION
                   ? 0 : 1;
    });
    EXPECT_EQ(waited, 0);
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
    std::string mine(356 * 152, 'c');
    ASSERT_EQ(_lwrite(held, mine.data(), UINT(mine.size())), mine.size());
    EXPECT_EQ(CloseReplacement(held, TRUE, &first), UINT(REPLACE_DONE));

    int after = in_child([&] {
        OFSTRUCT second = seen;
        return replace(labels, "b", second, OF_VERIFY) == REPLACE_FAILED && second.nErrCode == ERROR_FILE_INVALID
                   ? 0 : 1;
    });
    EXPECT_EQ(after, 0);
    EXPECT_EQ(read_all(labels), mine);
}

// A shared file that the saver may write but not own is written in place: its owner, group and
// mode stay, and so do the contents of a failed save. Needs root to make the other owner.
TEST_F(Replacing, a_file_of_another_owner_keeps_its_owner) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to give the file another owner";
    passwd* user = getpwnam("nobody");
    ASSERT_NE(user, nullptr);
    ASSERT_EQ(chmod(temp_.path.c_str(), 0777), 0);
    temp_.file("f.LBL", "root's labels");
    ASSERT_EQ(chmod(labels.c_str(), 0666), 0);
    std::string readOnly = temp_.file("r.LBL", "kept");
    ASSERT_EQ(chmod(readOnly.c_str(), 0644), 0);

    int result = in_child([&] {
        if (setgid(user->pw_gid) != 0 || setuid(user->pw_uid) != 0) return 10;
        OFSTRUCT of{};
        if (replace(labels, "nobody's labels", of) != REPLACE_DONE) return 11;
        if (replace(readOnly, "nobody's", of) != REPLACE_FAILED || of.nErrCode != ERROR_ACCESS_DENIED) return 12;
        return 0;
    });
    EXPECT_EQ(result, 0);
    struct stat status {};
    ASSERT_EQ(stat(labels.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, 0u);
    EXPECT_EQ(status.st_gid, 0u);
    EXPECT_EQ(status.st_mode & 07777, 0666u);
    EXPECT_EQ(read_all(labels), "nobody's labels");
    EXPECT_EQ(read_all(readOnly), "kept");
    EXPECT_EQ(entries(temp_.path), (std::vector<std::string>{"f.LBL", "r.LBL"}));

    // As root, the owner is given to the new file and the file is renamed into place.
    ASSERT_EQ(chown(labels.c_str(), user->pw_uid, user->pw_gid), 0);
    ino_t before = status.st_ino;
    OFSTRUCT of{};
    EXPECT_EQ(replace(labels, "root again", of), REPLACE_DONE);
    ASSERT_EQ(stat(labels.c_str(), &status), 0);
    EXPECT_NE(status.st_ino, before);
    EXPECT_EQ(status.st_uid, user->pw_uid);
    EXPECT_EQ(status.st_gid, user->pw_gid);
}

TEST_F(Replacing, closing_without_replacing_leaves_everything_as_it_was) {
    temp_.file("f.LBL", "old");
    OFSTRUCT of{};
    HFILE file = CreateReplacement(labels.c_str(), &of, 0);
    ASSERT_NE(file, HFILE_ERROR);
    EXPECT_EQ(_lwrite(file, "half", 4), 4u);
    EXPECT_EQ(CloseReplacement(file, FALSE, &of), UINT(REPLACE_FAILED));
    HFILE again = CreateReplacement(labels.c_str(), &of, 0);  // the lock went with it
    ASSERT_NE(again, HFILE_ERROR);
    EXPECT_EQ(_lclose(again), 0);
    EXPECT_EQ(CloseReplacement(again, TRUE, &of), UINT(REPLACE_FAILED));  // already closed
    EXPECT_EQ(read_all(labels), "old");
    EXPECT_EQ(entries(temp_.path), (std::vector<std::string>{"f.LBL"}));
}

}  // namespace
