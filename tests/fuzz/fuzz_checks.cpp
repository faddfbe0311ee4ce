/*
 * Makes temporary folders and writes input files, ending the process through fail when the system
 * refuses either. Folders made are remembered in one list, which an exit handler walks to delete
 * them.
 */
#include "fuzz_checks.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

namespace fuzz {

namespace {

std::vector<std::string>& folders() {
    static std::vector<std::string> made;
    return made;
}

void remove_folders() {
    for (const std::string& f : folders()) std::filesystem::remove_all(f);
}

}  // namespace

std::string make_folder(const char* fuzzer) {
    std::string pattern = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    pattern += std::string("/quorvane-") + fuzzer + "-XXXXXX";
    if (!mkdtemp(pattern.data())) fail(fuzzer, "cannot make a folder for the inputs");
    // Asking folders() first constructs the list before the handler is registered, so at exit the
    // handler runs before the list is destroyed.
    if (folders().empty()) std::atexit(remove_folders);
    folders().push_back(pattern);
    return pattern;
}

void write_file(const char* fuzzer, const std::string& path, const void* bytes, size_t size) {
    int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (file < 0) fail(fuzzer, "cannot write " + path);
    const char* data = static_cast<const char*>(bytes);
    // write may take fewer bytes than asked, so each pass resumes at done; size 0 leaves an empty
    // file.
    for (size_t done = 0; done < size;) {
        ssize_t moved = ::write(file, data + done, size - done);
        if (moved <= 0) fail(fuzzer, "cannot write " + path);
        done += size_t(moved);
    }
    ::close(file);
}

}  // namespace fuzz
