// Listing a folder one entry at a time, in the program's spelling of the names.
#include <windows.h>

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "kernel/files/native_names.h"

namespace {

// Lists a folder through readdir, handing out the entries that match a pattern one by one.
// FindFirstFile splits the pattern into folder and name, opens the folder and stores the listing
// under a new number only once a first match is found. FindNextFile continues from where the
// directory stream stands, and FindClose closes the stream and forgets the number. The map of
// listings is shared, so its mutex is held for each lookup and change.
struct Listing {
    DIR* folder = nullptr;
    std::string native_folder;
    std::string pattern;  // the file system's spelling
};

struct Listings {
    std::mutex mutex;
    std::map<HFIND, Listing> open;
    HFIND next = 1;
};

Listings& listings() {
    static Listings instance;
    return instance;
}

// 100-nanosecond steps from 1601 to 1970.
constexpr uint64_t unix_epoch_in_file_time = 116444736000000000ull;

// The next entry of `listing` that matches, in `data`; false at the end.
bool next_match(Listing& listing, WIN32_FIND_DATA* data) {
    while (dirent* entry = readdir(listing.folder)) {
        std::string name = entry->d_name;
        // FNM_PERIOD keeps a name with a leading dot out of "*"; the pattern has to spell the dot.
        if (name == "." || name == ".." || fnmatch(listing.pattern.c_str(), name.c_str(), FNM_PERIOD) != 0) continue;
        struct stat status {};
        // A link is described as itself, not by its target, and an entry that vanished since
        // readdir is passed over.
        if (fstatat(dirfd(listing.folder), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) continue;
        std::string shown = kernel::program_name(listing.native_folder, name);
        // The terminator needs a place too; a longer name is skipped, since a cut one would name
        // another file.
        if (shown.size() >= sizeof data->cFileName) continue;
        *data = WIN32_FIND_DATA{};
        data->dwFileAttributes = S_ISLNK(status.st_mode)   ? FILE_ATTRIBUTE_REPARSE_POINT
                                 : S_ISDIR(status.st_mode) ? FILE_ATTRIBUTE_DIRECTORY
                                 : S_ISREG(status.st_mode) ? FILE_ATTRIBUTE_NORMAL
                                                           : FILE_ATTRIBUTE_DEVICE;
        // One second after 1970 gives 116444736010000000; for earlier times the unsigned sum wraps
        // to the right value.
        uint64_t time = unix_epoch_in_file_time + uint64_t(status.st_mtim.tv_sec) * 10000000ull +
                        uint64_t(status.st_mtim.tv_nsec) / 100;
        data->ftLastWriteTime = {DWORD(time), DWORD(time >> 32)};
        data->nFileSizeHigh = DWORD(uint64_t(status.st_size) >> 32);
        data->nFileSizeLow = DWORD(status.st_size);
        for (size_t i = 0; i <= shown.size(); ++i) data->cFileName[i] = shown.c_str()[i];
        return true;
    }
    return false;
}

}  // namespace

HFIND FindFirstFile(LPCSTR pattern, WIN32_FIND_DATA* data) {
    if (!pattern || !data) return HFIND_ERROR;
    std::string native = kernel::native_path(pattern);
    size_t slash = native.find_last_of('/');
    Listing listing;
    listing.native_folder = slash == std::string::npos ? "." : slash == 0 ? "/" : native.substr(0, slash);
    listing.pattern = slash == std::string::npos ? native : native.substr(slash + 1);
    listing.folder = opendir(listing.native_folder.c_str());
    if (!listing.folder) return HFIND_ERROR;
    if (!next_match(listing, data)) {
        closedir(listing.folder);
        return HFIND_ERROR;
    }
    Listings& all = listings();
    std::lock_guard lock(all.mutex);
    HFIND find = all.next++;
    // The copy shares the DIR pointer, which the map's entry owns from here until FindClose.
    all.open[find] = listing;
    return find;
}

BOOL FindNextFile(HFIND find, WIN32_FIND_DATA* data) {
    Listings& all = listings();
    std::lock_guard lock(all.mutex);
    auto it = all.open.find(find);
    // At the end the listing stays open, so FindClose is still due.
    return it != all.open.end() && data && next_match(it->second, data);
}

BOOL FindClose(HFIND find) {
    Listings& all = listings();
    std::lock_guard lock(all.mutex);
    auto it = all.open.find(find);
    if (it == all.open.end()) return FALSE;
    closedir(it->second.folder);
    all.open.erase(it);
    return TRUE;
}
