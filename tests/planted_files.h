// What a hostile desktop or a careless user can leave where the program reads a whole file: a
// pipe with a writer that never writes, a link to a device that never ends, a folder, a file
// past the reader's limit, one cut short, garbage, and a link to a file of another user that
// only that user may read. Each reader's table names what it makes of each.
#pragma once

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace planted {

enum Kind { Fifo, DeviceLink, Folder, Oversize, Cut, Garbage, OtherUsersFile };

inline const char* name_of(Kind kind) {
    switch (kind) {
    case Fifo: return "a pipe with a writer";
    case DeviceLink: return "a link to /dev/zero";
    case Folder: return "a folder";
    case Oversize: return "a file past the limit";
    case Cut: return "a file cut short";
    case Garbage: return "garbage";
    case OtherUsersFile: return "a link to another user's file";
    }
    return "";
}

constexpr Kind kAll[] = {Fifo, DeviceLink, Folder, Oversize, Cut, Garbage, OtherUsersFile};

// The unprivileged user a root test reads as, so that the test's own files are another
// user's to it; null where there is none.
inline const passwd* other_user() { return getpwnam("nobody"); }

// Bytes no reader takes for anything, the same in every run.
inline std::string garbage(size_t size) {
    std::string bytes(size, '\0');
    unsigned state = 12345;
    for (char& c : bytes) c = char((state = state * 1103515245u + 12345u) >> 16);
    return bytes;
}

// One planted thing at `path`, gone with the object. `good` is what a sound file there holds
// (Cut keeps its first half), `limit` the reader's limit (Oversize is one byte past it). The
// pipe's writer stays open, so that a read that waited on it would wait for ever.
class Planted {
public:
    Planted(Kind kind, const std::string& path, const std::string& good, size_t limit) : kind_(kind), path_(path) {
        switch (kind) {
        case Fifo:
            mkfifo(path.c_str(), 0600);
            writer_ = open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
            break;
        case DeviceLink: symlink("/dev/zero", path.c_str()); break;
        case Folder: mkdir(path.c_str(), 0700); break;
        case Oversize: {
            std::string bytes = good.substr(0, limit);
            bytes.resize(limit + 1, '\n');
            write(path, bytes);
            break;
        }
        case Cut: write(path, good.substr(0, good.size() / 2)); break;
        case Garbage: write(path, garbage(512)); break;
        case OtherUsersFile:
            // The test's own file, its owner's alone: another user's to the reader that runs
            // AsUnprivilegedUser.
            theirs_ = path + ".theirs";
            write(theirs_, good);
            chmod(theirs_.c_str(), 0600);
            symlink(theirs_.c_str(), path.c_str());
            break;
        }
    }
    ~Planted() {
        if (writer_ >= 0) close(writer_);
        if (kind_ == Folder) rmdir(path_.c_str());
        else unlink(path_.c_str());
        if (!theirs_.empty()) unlink(theirs_.c_str());
    }
    Planted(const Planted&) = delete;
    Planted& operator=(const Planted&) = delete;

    // The other user's file, which no reader or writer may change.
    const std::string& theirs() const { return theirs_; }

private:
    static void write(const std::string& path, const std::string& bytes) {
        int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) return;
        for (size_t done = 0; done < bytes.size();) {
            ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (n <= 0) break;
            done += size_t(n);
        }
        close(fd);
    }

    Kind kind_;
    std::string path_;
    std::string theirs_;
    int writer_ = -1;
};

// The process runs as the unprivileged user until the object goes (its effective ids only, so
// that it can become root again); nothing changes where there is no such user or the process
// is not root. The folders the test reads must let that user in.
class AsUnprivilegedUser {
public:
    AsUnprivilegedUser() {
        const passwd* user = other_user();
        if (!user || geteuid() != 0) return;
        active_ = setegid(user->pw_gid) == 0 && seteuid(user->pw_uid) == 0;
    }
    ~AsUnprivilegedUser() {
        if (active_) {
            seteuid(0);
            setegid(0);
        }
    }
    bool active() const { return active_; }

private:
    bool active_ = false;
};

}  // namespace planted
