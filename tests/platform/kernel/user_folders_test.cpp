// GetUserFolder on a real file system, as an ordinary user (root drops to "nobody" for it):
// the folders made, and what a stranger may have planted on the way.
#include <windows.h>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "../../temp_folder.h"

namespace {

// lstat describes a link itself, not what it leads to. The mask keeps the sticky and set-id bits
// beside the permissions, and 0 also stands for a path that cannot be examined.
mode_t mode_of(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// A link to a folder does not count as one here.
bool is_folder(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// The user's side of a case: GetUserFolder's code and its path.
struct Outcome {
    // Also what ask() returns when the child sent no answer. As 0 means success, it is the check
    // of the child's exit status that fails the test then.
    UINT code = 0;
    std::string path;
};

// Each test gets a fresh home inside a temporary folder. The test process sets up the folders and
// the environment, and a forked child inherits both and makes the call. Under root the home
// belongs to "nobody", which makes root the stranger.
class UserFolders : public testing::Test {
protected:
    void SetUp() override {
        // The ordinary user may not own this folder and must still be able to pass through it to
        // the home.
        ASSERT_EQ(chmod(temp_.path.c_str(), 0755), 0);
        ASSERT_EQ(mkdir(home.c_str(), 0700), 0);
        if (geteuid() == 0) {
            passwd* nobody = getpwnam("nobody");
            ASSERT_NE(nobody, nullptr);
            user_ = nobody->pw_uid;
            group_ = nobody->pw_gid;
            ASSERT_EQ(chown(home.c_str(), user_, group_), 0);
        } else {
            // Without root there is only one owner to work with, so the cases that need a stranger
            // are skipped.
            user_ = geteuid();
            group_ = getegid();
        }
        setenv("HOME", home.c_str(), 1);
        // These would take the place of the defaults under HOME, so the tester's own settings must
        // not reach the child.
        unsetenv("XDG_STATE_HOME");
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("XDG_CACHE_HOME");
    }

    // Runs GetUserFolder as the ordinary user, in a process of its own.
    Outcome ask(UINT kind, BOOL make = TRUE) {
        int pipe_ends[2];
        EXPECT_EQ(pipe(pipe_ends), 0);
        pid_t child = fork();
        if (child == 0) {
            // The group goes first: once the user id is given up, the process may no longer change
            // its group. Only the child drops its rights, so the test process can go on planting
            // folders as root.
            if (geteuid() == 0 && (setgid(group_) != 0 || setuid(user_) != 0)) _exit(1);
            char path[4096];
            UINT code = GetUserFolder(kind, "quorvane", make, path, sizeof path);
            // The code, a newline, then the path, as in "0\n/tmp/x/home/.cache/quorvane".
            std::string answer = std::to_string(code) + "\n" + path;
            if (write(pipe_ends[1], answer.data(), answer.size()) != ssize_t(answer.size())) _exit(2);
            // _exit leaves without running the destructors and exit handlers that the child shares
            // with the test process, such as the one for the temporary folder.
            _exit(0);
        }
        // While this end stays open in the parent, read would never report the end and the loop
        // below would not finish.
        close(pipe_ends[1]);
        std::string answer;
        char buffer[512];
        ssize_t n;
        while ((n = read(pipe_ends[0], buffer, sizeof buffer)) > 0) answer.append(buffer, size_t(n));
        close(pipe_ends[0]);
        int status = 0;
        // Waiting comes after reading to the end, so the child cannot be stuck on a full pipe
        // while the parent waits for it.
        waitpid(child, &status, 0);
        // Exit status 1 means the rights could not be dropped, 2 that the answer was not written
        // whole.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        Outcome outcome;
        size_t line = answer.find('\n');
        if (line == std::string::npos) return outcome;
        outcome.code = UINT(std::stoul(answer.substr(0, line)));
        outcome.path = answer.substr(line + 1);
        return outcome;
    }

    // A folder of the user's (or, without `users`, of root's) in the home.
    std::string folder(const std::string& name, mode_t mode, bool users = true) {
        std::string path = home + "/" + name;
        EXPECT_EQ(mkdir(path.c_str(), mode), 0);
        // mkdir's mode is cut by the umask, 0777 to 0755 under 022, so the exact mode is set
        // again.
        EXPECT_EQ(chmod(path.c_str(), mode), 0);
        if (users) {
            EXPECT_EQ(lchown(path.c_str(), user_, group_), 0);
        }
        return path;
    }
    void link(const std::string& target, const std::string& name) {
        std::string path = home + "/" + name;
        ASSERT_EQ(symlink(target.c_str(), path.c_str()), 0);
        // lchown gives away the link itself. chown would follow it and hand the stranger's folder
        // to the user.
        ASSERT_EQ(lchown(path.c_str(), user_, group_), 0);
    }
    bool root() const { return geteuid() == 0; }

    // Must stay declared before `home`, whose initial value is built from it.
    TempFolder temp_{"quorvane-folders"};
    std::string home = temp_.at("home");
    uid_t user_ = 0;
    gid_t group_ = 0;
};

TEST_F(UserFolders, the_missing_folders_are_made_private_under_the_home_and_a_long_named_folder) {
    Outcome state = ask(USER_FOLDER_STATE);
    EXPECT_EQ(state.code, 0u);
    EXPECT_EQ(state.path, home + "/.local/state/quorvane");
    // The folders on the way are made as private as the last one.
    for (const char* made : {"/.local", "/.local/state", "/.local/state/quorvane"})
        EXPECT_EQ(mode_of(home + made), 0700u) << made;
    EXPECT_EQ(ask(USER_FOLDER_CONFIG).path, home + "/.config/quorvane");
    EXPECT_EQ(ask(USER_FOLDER_CACHE).path, home + "/.cache/quorvane");

    // A folder the environment names, far longer than a label file's name may be, and not
    // there yet: made whole. A relative one does not count.
    std::string named = home + "/" + std::string(120, 's') + "/" + std::string(120, 't') + "/" + std::string(60, 'u');
    // Set in the test process and inherited by the next child. The part below the home is 303
    // characters long, though no single name in it exceeds 120.
    setenv("XDG_STATE_HOME", named.c_str(), 1);
    state = ask(USER_FOLDER_STATE);
    EXPECT_EQ(state.code, 0u);
    EXPECT_EQ(state.path, named + "/quorvane");
    EXPECT_TRUE(is_folder(named + "/quorvane"));
    setenv("XDG_CONFIG_HOME", "relative/config", 1);
    EXPECT_EQ(ask(USER_FOLDER_CONFIG).path, home + "/.config/quorvane");
}

TEST_F(UserFolders, without_make_nothing_is_made_and_without_a_home_there_is_no_folder) {
    EXPECT_EQ(ask(USER_FOLDER_STATE, FALSE).code, UINT(ERROR_PATH_NOT_FOUND));
    // Not even the first folder on the way is made.
    EXPECT_FALSE(is_folder(home + "/.local"));
    // SetUp cleared XDG_STATE_HOME as well, so nothing is left to build a path on.
    unsetenv("HOME");
    EXPECT_EQ(ask(USER_FOLDER_STATE).code, UINT(ERROR_PATH_NOT_FOUND));
}

TEST_F(UserFolders, an_open_folder_of_the_users_own_is_closed_to_others) {
    folder(".cache", 0755);
    folder(".cache/quorvane", 0777);
    EXPECT_EQ(ask(USER_FOLDER_CACHE).code, 0u);
    EXPECT_EQ(mode_of(home + "/.cache/quorvane"), 0700u);
    EXPECT_EQ(mode_of(home + "/.cache"), 0755u);  // not the program's to change
}

// Dotfile managers link ~/.config or its folders to a folder of the user's elsewhere.
TEST_F(UserFolders, a_link_of_the_users_to_a_folder_of_the_users_is_taken_and_left_as_it_is) {
    std::string elsewhere = folder("dotfiles", 0755);
    folder("dotfiles/quorvane", 0750);
    link(elsewhere, ".config");
    Outcome config = ask(USER_FOLDER_CONFIG);
    EXPECT_EQ(config.code, 0u);
    // The answer keeps the path as asked for, through the link, not the place it leads to.
    EXPECT_EQ(config.path, home + "/.config/quorvane");
    EXPECT_EQ(mode_of(elsewhere + "/quorvane"), 0700u);
    // ~/.cache now leads to dotfiles/quorvane, so the program's folder there is
    // dotfiles/quorvane/quorvane, made next as the user's own.
    link(elsewhere + "/quorvane", ".cache");
    ASSERT_EQ(mkdir((elsewhere + "/quorvane/quorvane").c_str(), 0755), 0);
    ASSERT_EQ(chown((elsewhere + "/quorvane/quorvane").c_str(), user_, group_), 0);
    EXPECT_EQ(ask(USER_FOLDER_CACHE).code, 0u);
}

struct Planting {
    // Also picks the branch in the test body, so the two texts must match exactly.
    const char* name;
    // Only root can leave a folder or link that belongs to someone other than the user.
    bool needs_root;
    UINT code;
};

// googletest finds this by its argument's type and shows the name instead of the raw bytes of the
// struct.
void PrintTo(const Planting& p, std::ostream* out) { *out << p.name; }

class PlantedFolders : public UserFolders, public testing::WithParamInterface<Planting> {};

// Each planting at the program's own folder, ~/.local/state/quorvane; nothing there or at
// the place it leads to is changed, and nothing is made in it.
TEST_P(PlantedFolders, is_refused_and_left_as_it_was) {
    const Planting& p = GetParam();
    if (p.needs_root && !root()) GTEST_SKIP() << "needs root to give a folder another owner";
    // The way there is private and the user's own, so the planting alone can be the cause of a
    // refusal.
    folder(".local", 0700);
    folder(".local/state", 0700);
    std::string shared = temp_.at("shared");
    ASSERT_EQ(mkdir(shared.c_str(), 0777), 0);
    ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
    // Root's, and open to all as /tmp is.
    std::string strangers = temp_.at("strangers");
    ASSERT_EQ(mkdir(strangers.c_str(), 0777), 0);
    ASSERT_EQ(chmod(strangers.c_str(), 01777), 0);
    std::string planted = home + "/.local/state/quorvane";
    std::string name = p.name;
    mode_t before = 0;
    std::string target;
    if (name == "a link to a shared folder") {
        // The user's own, as /tmp is root's, and open to all.
        ASSERT_EQ(chown(shared.c_str(), user_, group_), 0);
        // Both link and folder are the user's, so ownership gives no ground here: the refusal
        // comes from the folder being open to all.
        link(shared, ".local/state/quorvane");
        target = shared;
    } else if (name == "a link to a stranger's folder") {
        link(strangers, ".local/state/quorvane");
        target = strangers;
    } else if (name == "a stranger's folder") {
        // Root's own folder, with no link involved. Its mode of 0777 must not be tightened either.
        folder(".local/state/quorvane", 0777, false);
        target = planted;
    } else if (name == "a stranger's link on the way") {
        // Here the link replaces a parent folder and stays root's, as it is not given to the user.
        // The code expected is that of a link, not of a wrong owner.
        ASSERT_EQ(rmdir((home + "/.local/state").c_str()), 0);
        ASSERT_EQ(symlink(strangers.c_str(), (home + "/.local/state").c_str()), 0);
        target = strangers;
    } else if (name == "a file") {
        // close fails on the -1 of a failed creat, so this one check covers both calls.
        ASSERT_EQ(close(creat(planted.c_str(), 0600)), 0);
        ASSERT_EQ(chown(planted.c_str(), user_, group_), 0);
        target = planted;
    }
    before = mode_of(target);
    EXPECT_EQ(ask(USER_FOLDER_STATE).code, p.code);
    EXPECT_EQ(mode_of(target), before);
    // The planted file is passed over here. For the others, emptiness shows that no folder was
    // made at the place the link leads to.
    if (is_folder(target)) {
        EXPECT_TRUE(std::filesystem::is_empty(target));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlantedFolders,
    testing::Values(Planting{"a link to a shared folder", false, ERROR_STOPPED_ON_SYMLINK},
                    Planting{"a link to a stranger's folder", true, ERROR_INVALID_OWNER},
                    Planting{"a stranger's folder", true, ERROR_INVALID_OWNER},
                    Planting{"a stranger's link on the way", true, ERROR_STOPPED_ON_SYMLINK},
                    Planting{"a file", false, ERROR_BAD_PATHNAME}),
    [](const auto& info) {
        // Test names may not hold spaces or apostrophes: "a stranger's folder" becomes
        // a_stranger_s_folder. The names must also stay distinct after this.
        std::string name = info.param.name;
        for (char& c : name)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

}  // namespace
