// What the program's safe save adds to a PDF it writes, which cairo alone does not do: the
// file's contents and then its folder's new name made durable before the program says it is
// done. The benchmarks sync the floor's PDF the same way after it, and set the program beside
// the floor with these syncs too: how long they take depends on what else the disk is doing.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace bench {

// The milliseconds the syncs of `path` and its folder took, or -1.
inline double sync_file_and_folder(const std::string& path) {
    auto start = std::chrono::steady_clock::now();
    int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    int folder = open(std::filesystem::path(path).parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    bool synced = file >= 0 && folder >= 0 && fsync(file) == 0 && fsync(folder) == 0;
    if (file >= 0) close(file);
    if (folder >= 0) close(folder);
    return synced ? std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() : -1;
}

}  // namespace bench
