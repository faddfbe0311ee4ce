// How the cache files are written: numbers in little-endian order of a fixed width, text with
// its length before it, read back with every value checked.
#pragma once

#include <cstring>
#include <string>

#include "font_matching.h"

namespace gdi {

class CacheWriter {
public:
    void number(long long value, int bytes = 8) {
        for (int i = 0; i < bytes; ++i) out_ += char((unsigned long long)value >> (8 * i) & 0xFF);
    }
    void real(double value) {
        long long bits;
        std::memcpy(&bits, &value, sizeof bits);
        number(bits);
    }
    void text(const std::string& value) {
        number((long long)value.size(), 4);
        out_ += value;
    }
    void raw(const std::string& value) { out_ += value; }
    const std::string& bytes() const { return out_; }

private:
    std::string out_;
};

// Reads what CacheWriter wrote; once anything is missing, every later read fails too.
class CacheReader {
public:
    explicit CacheReader(const std::string& in) : in_(in) {}
    bool ok() const { return ok_; }
    bool at_end() const { return at_ == in_.size(); }

    long long number(int bytes = 8) {
        if (!take(size_t(bytes))) return 0;
        unsigned long long value = 0;
        for (int i = 0; i < bytes; ++i) value |= (unsigned long long)(unsigned char)in_[at_ - bytes + i] << (8 * i);
        if (bytes < 8 && (value >> (8 * bytes - 1)) & 1) value |= ~0ull << (8 * bytes);  // the sign
        return (long long)value;
    }
    double real() {
        long long bits = number();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    std::string text() {
        long long size = number(4);
        if (size < 0 || !take(size_t(size))) return "";
        return in_.substr(at_ - size_t(size), size_t(size));
    }
    std::string raw(size_t size) {
        if (!take(size)) return "";
        return in_.substr(at_ - size, size);
    }
    // A number that must lie in [low, high].
    long long within(long long low, long long high, int bytes = 4) {
        long long value = number(bytes);
        if (value < low || value > high) ok_ = false;
        return value;
    }

private:
    bool take(size_t size) {
        if (!ok_ || in_.size() - at_ < size) return ok_ = false;
        at_ += size;
        return true;
    }
    const std::string& in_;
    size_t at_ = 0;
    bool ok_ = true;
};

// A font file as both the choices and the realized fonts name it.
inline void write_font_file(CacheWriter& w, const FontFile& file) {
    w.text(file.path);
    w.number(file.index, 4);
    w.number(file.bold, 1);
    w.number(file.italic, 1);
    w.number(file.monospaced, 1);
    w.number(file.family, 1);
}

inline FontFile read_font_file(CacheReader& r) {
    FontFile file;
    file.path = r.text();
    file.index = int(r.within(0, 0xFFFF));
    file.bold = r.within(0, 1, 1);
    file.italic = r.within(0, 1, 1);
    file.monospaced = r.within(0, 1, 1);
    file.family = BYTE(r.within(0, 255, 1));
    return file;
}

}  // namespace gdi
