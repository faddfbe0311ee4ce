// What every fuzzer of this folder does when a property fails: says which, and aborts, so that
// libFuzzer keeps the input that broke it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzz {

[[noreturn]] inline void fail(const char* fuzzer, const std::string& what) {
    std::fprintf(stderr, "%s: %s\n", fuzzer, what.c_str());
    std::abort();
}

inline void expect(const char* fuzzer, bool condition, const std::string& what) {
    if (!condition) fail(fuzzer, what);
}

// A folder of the fuzzer's own, in memory where there is such a file system (a disk's journal
// would cost more than the reader), removed when the process ends.
std::string make_folder(const char* fuzzer);

// Makes `bytes` the whole contents of `path`.
void write_file(const char* fuzzer, const std::string& path, const void* bytes, size_t size);

}  // namespace fuzz
