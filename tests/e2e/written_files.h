// The files the program writes, as a test reads them back.
#pragma once

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "real_program.h"

namespace e2e {

inline std::string file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The file once it holds `text` and reads the same twice in a row (the program has done with
// it), or as it is when `seconds` have passed.
inline std::string once_holding(const std::string& path, const std::string& text, int seconds = kPatience) {
    std::string bytes, last;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        bytes = file_bytes(path);
        if (bytes.find(text) != std::string::npos && bytes == last) break;
        last = bytes;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return bytes;
}

}  // namespace e2e
