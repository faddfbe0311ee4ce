/*
 * Checks the Windows file calls, from OpenFile to _lclose, against real files: what they return,
 * what they put in the OFSTRUCT and what is left on disk. Each test works in its own temporary
 * folder, prepares and inspects files through the standard library, and lets only the calls under
 * test go through the kernel's handles. Failures are scheduled through kernel::faults, whose state
 * is global, so the fixture resets it around each test. The count of open files must be back at
 * zero when a test ends, so every handle a test obtains has to be closed.
 */
#include <windows.h>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "../../planted_files.h"
#include "test_hooks/scheduled_failures.h"
#include "kernel/files/files.h"

namespace {

using kernel::faults::Operation;
// _lread and _lwrite return a UINT, so their failure value is HFILE_ERROR converted to unsigned. A
// short count, even 0, is a different result.
constexpr UINT transfer_error = UINT(HFILE_ERROR);

// Fixture that owns the folder a test works in. Tests name files relative to it, and path() makes
// the full name, so nothing depends on the working directory unless a test changes it.
class Files : public testing::Test {
protected:
    // Hooks are cleared on both sides, so the tests also hold when run in a single process.
    void SetUp() override {
        kernel::faults::reset();
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/quorvane-kernel-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        kernel::faults::reset();
        std::filesystem::remove_all(folder_);
        // Deleting an open file does not close it on a POSIX system, so a leaked handle is still
        // counted here after the folder is gone.
        EXPECT_EQ(kernel::open_file_count(), 0u) << "a test left a file open";
    }

    std::string path(const std::string& name) const { return folder_ + "/" + name; }

    void write_file(const std::string& name, const std::string& contents) const {
        // The stream is a temporary: it is flushed and closed at the end of this statement, so the
        // contents are on disk before the next call looks.
        std::ofstream(path(name), std::ios::binary) << contents;
    }
    // A missing file also reads as an empty string, so use exists() where that difference matters.
    std::string read_file(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(path(name)); }

    std::string folder_;
};

TEST_F(Files, exist_tells_whether_a_file_is_there_and_leaves_nothing_open) {
    write_file("LABELS.DAT", "x");
    OFSTRUCT of;
    // The positive result only means success. The file is already closed again, so the value must
    // not be used as a handle.
    EXPECT_GT(OpenFile(path("LABELS.DAT").c_str(), &of, OF_EXIST), 0);
    EXPECT_EQ(of.nErrCode, 0);
    EXPECT_STREQ(of.szPathName, path("LABELS.DAT").c_str());
    EXPECT_EQ(kernel::open_file_count(), 0u);

    EXPECT_EQ(OpenFile(path("labels.dat").c_str(), &of, OF_EXIST), HFILE_ERROR);  // case counts
    EXPECT_EQ(of.nErrCode, 2);
    EXPECT_EQ(OpenFile(folder_.c_str(), &of, OF_EXIST), HFILE_ERROR);  // a folder is no file
    EXPECT_EQ(OpenFile(nullptr, &of, OF_EXIST), HFILE_ERROR);
}

// A file the process may not read still exists: opening it then says why it cannot be read.
TEST_F(Files, exist_tells_of_a_file_the_process_may_not_read) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to run as another user";
    passwd* user = getpwnam("nobody");
    ASSERT_NE(user, nullptr);
    // mkdtemp creates the folder with mode 0700. Without search permission for others, the other
    // user would be stopped at the folder and never reach the file's own mode.
    ASSERT_EQ(chmod(folder_.c_str(), 0755), 0);
    write_file("PRIVATE.DAT", "x");
    ASSERT_EQ(chmod(path("PRIVATE.DAT").c_str(), 0600), 0);
    // Giving up root cannot be undone, so a child does it and the parent keeps the rights it needs
    // to clean up. The child reports through its exit status, where 10 to 13 tell which step
    // failed, and _exit keeps it from running the test program's own shutdown.
    pid_t child = fork();
    if (child == 0) {
        // The group goes first: once the user is no longer root, the process may not change its
        // group.
        if (setgid(user->pw_gid) != 0 || setuid(user->pw_uid) != 0) _exit(10);
        OFSTRUCT of;
        if (OpenFile(path("PRIVATE.DAT").c_str(), &of, OF_EXIST) <= 0) _exit(11);
        if (OpenFile(path("PRIVATE.DAT").c_str(), &of, OF_READ) != HFILE_ERROR) _exit(12);
        _exit(of.nErrCode == ERROR_ACCESS_DENIED ? 0 : 13);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(Files, a_long_path_is_cut_to_fit_the_structure) {
    std::string name(200, 'n');
    OFSTRUCT of;
    // Filled with nonzero bytes, so a path stored without its terminator would read on into the
    // filler and fail the comparison.
    std::memset(&of, 0x55, sizeof of);
    EXPECT_EQ(OpenFile(path(name).c_str(), &of, OF_EXIST), HFILE_ERROR);
    EXPECT_EQ(std::string(of.szPathName), path(name).substr(0, OFS_MAXPATHNAME - 1));
}

TEST_F(Files, parse_gives_the_name_from_the_root_and_opens_nothing) {
    std::filesystem::create_directory(path("sub"));
    char before[4096];
    // The working directory belongs to the whole process. It is restored at the end, and the
    // checks in between are EXPECTs so that a failure still reaches that step.
    ASSERT_TRUE(getcwd(before, sizeof before));
    ASSERT_EQ(chdir(path("sub").c_str()), 0);
    OFSTRUCT of;
    struct Case {
        std::string typed, full;
    };
    // Names are resolved as text from the working directory, sub: "../x/./B.lbl" climbs to the
    // folder, drops the "." and gives x/B.lbl although no x exists. Climbing above the root stays
    // at the root.
    for (const Case& c : {Case{"a.LBL", path("sub/a.LBL")}, Case{"../x/./B.lbl", path("x/B.lbl")},
                          Case{path("sub/../C.LBL"), path("C.LBL")}, Case{"/../..", "/"}}) {
        EXPECT_EQ(OpenFile(c.typed.c_str(), &of, OF_PARSE), 0) << c.typed;
        EXPECT_EQ(std::string(of.szPathName), c.full) << c.typed;
    }
    EXPECT_FALSE(exists("sub/a.LBL"));
    EXPECT_EQ(kernel::open_file_count(), 0u);
    // Too long for the record: refused, never cut to some other name.
    EXPECT_EQ(OpenFile(std::string(200, 'n').c_str(), &of, OF_PARSE), HFILE_ERROR);
    EXPECT_EQ(of.nErrCode, ERROR_FILENAME_EXCED_RANGE);
    ASSERT_EQ(chdir(before), 0);
}

TEST_F(Files, create_empties_an_existing_file_and_returns_an_open_handle) {
    write_file("LABELS.DAT", std::string(500, 'o'));
    OFSTRUCT of;
    HFILE file = OpenFile(path("LABELS.DAT").c_str(), &of, OF_CREATE);
    ASSERT_NE(file, HFILE_ERROR);
    // Read before anything is written, which shows that the opening itself discards the 500 old
    // bytes.
    EXPECT_EQ(read_file("LABELS.DAT"), "");
    EXPECT_EQ(_lwrite(file, "new", 3), 3u);
    EXPECT_EQ(_lclose(file), 0);
    EXPECT_EQ(read_file("LABELS.DAT"), "new");

    HFILE created = _lcreat(path("NEW.DAT").c_str(), 0);
    ASSERT_NE(created, HFILE_ERROR);
    EXPECT_EQ(_lclose(created), 0);
    EXPECT_TRUE(exists("NEW.DAT"));
}

TEST_F(Files, write_opens_at_the_start_and_does_not_shorten_the_file) {
    write_file("LABELS.DAT", "0123456789");
    OFSTRUCT of;
    HFILE file = OpenFile(path("LABELS.DAT").c_str(), &of, OF_WRITE);
    ASSERT_NE(file, HFILE_ERROR);
    EXPECT_EQ(_lwrite(file, "abc", 3), 3u);
    EXPECT_EQ(_lclose(file), 0);
    EXPECT_EQ(read_file("LABELS.DAT"), "abc3456789");
}

TEST_F(Files, read_only_handles_refuse_writes_and_missing_files_do_not_open) {
    write_file("LABELS.DAT", "0123456789");
    HFILE file = _lopen(path("LABELS.DAT").c_str(), OF_READ);
    ASSERT_NE(file, HFILE_ERROR);
    EXPECT_EQ(_lwrite(file, "abc", 3), transfer_error);
    EXPECT_EQ(_lclose(file), 0);
    EXPECT_EQ(read_file("LABELS.DAT"), "0123456789");

    OFSTRUCT of;
    EXPECT_EQ(OpenFile(path("MISSING.DAT").c_str(), &of, OF_READ), HFILE_ERROR);
    EXPECT_EQ(of.nErrCode, 2);
    EXPECT_FALSE(exists("MISSING.DAT"));
    EXPECT_EQ(_lopen(path("LABELS.DAT").c_str(), 3), HFILE_ERROR);  // no such access mode
}

TEST_F(Files, seek_from_each_origin_returns_the_new_position) {
    write_file("LABELS.DAT", std::string(456, 'r'));
    HFILE file = _lopen(path("LABELS.DAT").c_str(), OF_READWRITE);
    ASSERT_NE(file, HFILE_ERROR);
    struct Case {
        LONG offset;
        int origin;
        LONG expected;
    };
    // The order matters, as each case starts where the one before left the handle: 152, then 10
    // further is 162, then 12 back is 150. After 6 before the end (450), the seek to -1 fails, and
    // the next case shows that the position is still 450. Position 1000 is past the 456 bytes and
    // still accepted.
    const Case cases[] = {
        {0, 1, 0},   {0, 2, 456},   {152, 0, 152}, {10, 1, 162}, {-12, 1, 150},
        {-6, 2, 450}, {-1, 0, -1},  {0, 1, 450},   {0, 3, -1},   {1000, 0, 1000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(_llseek(file, c.offset, c.origin), c.expected) << c.offset << ", " << c.origin;
    EXPECT_EQ(_lclose(file), 0);
}

TEST_F(Files, a_read_past_the_end_is_short_and_then_empty) {
    write_file("LABELS.DAT", std::string(200, 'r'));
    HFILE file = _lopen(path("LABELS.DAT").c_str(), OF_READ);
    char buffer[152];
    EXPECT_EQ(_lread(file, buffer, 152), 152u);
    EXPECT_EQ(_lread(file, buffer, 152), 48u);
    EXPECT_EQ(_lread(file, buffer, 152), 0u);
    EXPECT_EQ(_lclose(file), 0);
}

TEST_F(Files, failing_reads_and_writes_move_half_and_say_so) {
    write_file("LABELS.DAT", std::string(304, 'r'));
    HFILE file = _lopen(path("LABELS.DAT").c_str(), OF_READWRITE);
    char buffer[152];
    // The 1 lets one read pass, so the second is the one that fails: it moves 76 of its 152 bytes
    // and leaves the position at 152 + 76 = 228.
    kernel::faults::fail(Operation::Read, 1);
    EXPECT_EQ(_lread(file, buffer, 152), 152u);
    EXPECT_EQ(_lread(file, buffer, 152), 76u);
    EXPECT_EQ(_llseek(file, 0, 1), 228);
    EXPECT_EQ(_lread(file, buffer, 152), 76u);  // the rest of the file: a true end

    ASSERT_EQ(_llseek(file, 0, 0), 0);
    // With no count given, the very next write is struck. Its 76 bytes replace the first 76 of
    // 304, and the other 228 stay.
    kernel::faults::fail(Operation::Write);
    EXPECT_EQ(_lwrite(file, std::string(152, 'w').c_str(), 152), 76u);
    EXPECT_EQ(_lclose(file), 0);
    EXPECT_EQ(read_file("LABELS.DAT"), std::string(76, 'w') + std::string(228, 'r'));
    // The struck calls are counted too. read_file goes through a standard stream and adds nothing.
    EXPECT_EQ(kernel::faults::calls(Operation::Read), 3);
    EXPECT_EQ(kernel::faults::calls(Operation::Write), 1);
}

// /dev/full answers every write with ENOSPC, as a full disk does: a count, not an error.
TEST_F(Files, a_full_device_gives_a_short_count) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    HFILE full = _lopen("/dev/full", OF_WRITE);
    ASSERT_NE(full, HFILE_ERROR);
    EXPECT_EQ(_lwrite(full, std::string(152, 'w').c_str(), 152), 0u);
    EXPECT_EQ(_lclose(full), 0);
}

// Records are read from files only: a pipe (its writer never writing) or a link to a device
// is refused at the open with its reason, as a folder is, where it read as an empty file or
// as an error of the disk.
TEST_F(Files, only_a_regular_file_opens_for_reading) {
    const std::string labels = path("LABELS.DAT");
    for (planted::Kind kind : {planted::Fifo, planted::DeviceLink, planted::Folder}) {
        SCOPED_TRACE(planted::name_of(kind));
        planted::Planted thing(kind, labels, "", 0);
        for (UINT mode : {UINT(OF_READ), UINT(OF_READWRITE)}) {
            OFSTRUCT of{};
            // A plain blocking open of a pipe for reading waits until a writer appears, so an
            // implementation that opened it that way would hang here instead of failing.
            EXPECT_EQ(OpenFile(labels.c_str(), &of, mode), HFILE_ERROR) << mode;
            EXPECT_EQ(of.nErrCode, UINT(kind == planted::Folder ? ERROR_DIRECTORY : ERROR_BAD_FILE_TYPE)) << mode;
        }
    }
}

TEST_F(Files, injected_failures_give_each_call_its_failure_value) {
    write_file("LABELS.DAT", "keep");
    OFSTRUCT of;
    const std::string labels = path("LABELS.DAT");

    // OF_EXIST counts as an Open for the hooks. A scheduled failure is used up by one call, so it
    // is set again before each.
    kernel::faults::fail(Operation::Open);
    EXPECT_EQ(OpenFile(labels.c_str(), &of, OF_EXIST), HFILE_ERROR);
    EXPECT_NE(of.nErrCode, 0);
    kernel::faults::fail(Operation::Open);
    EXPECT_EQ(_lopen(labels.c_str(), OF_READ), HFILE_ERROR);

    kernel::faults::fail(Operation::Create);
    EXPECT_EQ(OpenFile(labels.c_str(), &of, OF_CREATE), HFILE_ERROR);
    EXPECT_EQ(read_file("LABELS.DAT"), "keep");  // not emptied

    kernel::faults::fail(Operation::Delete);
    EXPECT_EQ(OpenFile(labels.c_str(), &of, OF_DELETE), HFILE_ERROR);
    EXPECT_TRUE(exists("LABELS.DAT"));

    // A failed close still ends the handle.
    HFILE file = _lopen(labels.c_str(), OF_READ);
    kernel::faults::fail(Operation::Close);
    EXPECT_EQ(_lclose(file), HFILE_ERROR);
    // The hook is already spent, so this second failure comes from the handle no longer being
    // valid.
    EXPECT_EQ(_lclose(file), HFILE_ERROR);
    EXPECT_EQ(kernel::open_file_count(), 0u);

    // Each failure struck once: the same calls succeed now.
    EXPECT_GT(OpenFile(labels.c_str(), &of, OF_EXIST), 0);
    EXPECT_GT(OpenFile(labels.c_str(), &of, OF_DELETE), 0);
}

TEST_F(Files, delete_removes_the_file_and_fails_for_a_missing_one) {
    write_file("LABELS.DAT", "x");
    OFSTRUCT of;
    EXPECT_GT(OpenFile(path("LABELS.DAT").c_str(), &of, OF_DELETE), 0);
    EXPECT_FALSE(exists("LABELS.DAT"));
    EXPECT_EQ(OpenFile(path("LABELS.DAT").c_str(), &of, OF_DELETE), HFILE_ERROR);
    EXPECT_EQ(of.nErrCode, 2);
}

TEST_F(Files, values_the_kernel_did_not_hand_out_are_refused) {
    write_file("LABELS.DAT", std::string(10, 'r'));
    // A live descriptor, opened for writing too but not through the kernel's calls. If its number
    // were taken as a handle, the "abcd" below would land in the file and the final content check
    // would fail.
    int raw = ::open(path("LABELS.DAT").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(raw, 0);
    HFILE closed = _lopen(path("LABELS.DAT").c_str(), OF_READ);
    ASSERT_EQ(_lclose(closed), 0);
    char buffer[4];
    // Covers the standard streams' numbers, the raw descriptor, HFILE_ERROR itself, a handle that
    // was valid until closed, and numbers far too large.
    for (HFILE bad : {HFILE(0), HFILE(1), HFILE(2), HFILE(raw), HFILE(-1), closed, HFILE(0x10000),
                      HFILE(INT_MAX)}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(_lread(bad, buffer, 4), transfer_error);
        EXPECT_EQ(_lwrite(bad, "abcd", 4), transfer_error);
        EXPECT_EQ(_llseek(bad, 0, 0), -1);
        EXPECT_EQ(_lclose(bad), HFILE_ERROR);
    }
    EXPECT_EQ(::close(raw), 0);  // the raw descriptor was left alone
    EXPECT_EQ(read_file("LABELS.DAT"), std::string(10, 'r'));
}

// The program may start other processes (the print spooler); they must not inherit its files.
TEST_F(Files, descriptors_are_closed_on_exec) {
    write_file("LABELS.DAT", "x");
    HFILE file = _lopen(path("LABELS.DAT").c_str(), OF_READ);
    ASSERT_NE(file, HFILE_ERROR);
    int found = 0;
    // Each entry here is a link from a descriptor's number to what it has open, which finds the
    // descriptor behind the handle without asking the kernel code.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        auto target = std::filesystem::read_symlink(entry.path(), error);
        if (error || target != path("LABELS.DAT")) continue;
        int descriptor = std::stoi(entry.path().filename().string());
        EXPECT_TRUE(fcntl(descriptor, F_GETFD) & FD_CLOEXEC);
        ++found;
    }
    // Without this the test would pass when the loop matched nothing; it also shows that one
    // handle holds just one descriptor.
    EXPECT_EQ(found, 1);
    EXPECT_EQ(_lclose(file), 0);
}

}  // namespace
