// Replacing a file whole: the new contents go to a file of their own beside the old one and take
// its place only once all of them are on the disk, so that a failure or a crash at any moment
// leaves either the old contents or the new ones, whole, under the file's name.
#pragma once

#include <windows.h>

#include <sys/stat.h>

#include <cstdint>
#include <memory>
#include <string>

namespace kernel {

// What tells a file from another one, or from a later version of itself: a digest of its
// device, inode, size and time of the last change.
uint64_t file_identity(const struct stat& status);

class Replacement {
public:
    enum class Result { Replaced, ReplacedNotFlushed, Failed };

    // Starts replacing `path`, or the file it leads to where it is a symbolic link, so that the
    // link stays a link. The new file is made in the same folder under a name no one can guess,
    // with O_EXCL and O_NOFOLLOW: nothing that is already there (a link, a pipe, a device) is
    // ever opened. The file in place is held with an fcntl lock and an flock until the
    // replacement ends; one that another replacement or program holds is waited for a moment,
    // and a file system that keeps no such locks is written without them. With `expected`, a file that
    // is no longer that one (or no longer there) is refused with ERROR_FILE_INVALID. A new
    // file gets `new_file_mode` less the umask. Null on failure, with the code in `error`.
    static std::unique_ptr<Replacement> begin(const std::string& path, const uint64_t* expected,
                                              mode_t new_file_mode, UINT& error);
    ~Replacement();  // unless finished, the file stays as it was and the new one goes
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;

    // Where the new contents are written.
    int descriptor() const { return new_; }

    // Puts what was written in the file's place with the old file's mode, owner and group.
    // Renaming would give a file with other names (hard links) new contents under this name
    // only, and give a file of another owner the saver's: such a file is written in place
    // instead, after a whole copy of its old contents has been flushed beside it (the file's
    // name, a dot, twelve letters and ".bak"), which goes once the new contents are on the disk:
    // a backup found beside a file is the sign of a save in place that was cut short. After a
    // replacement, what earlier ones cut short left beside the file (temporaries and backups
    // of this naming, the saver's own) is removed.
    Result finish();

    // Why begin() or finish() failed.
    UINT error() const { return error_; }
    // The identity of the file in place after finish().
    uint64_t identity() const { return identity_; }

private:
    Replacement() = default;
    bool keeps_owner_by_rename();
    Result rename_into_place();
    Result write_in_place();
    void remove_leftovers();
    bool fail(UINT code);

    std::string target_;      // the file replaced: `path` with its links followed
    std::string temporary_;   // the new file's name until it takes the target's place
    int held_ = -1;           // the file in place, locked; -1 for a new file
    bool exclusive_ = false;  // held against every other replacement, on a file system with locks
    int new_ = -1;
    struct stat old_ {};
    bool finished_ = false;
    UINT error_ = 0;
    uint64_t identity_ = 0;
};

}  // namespace kernel
