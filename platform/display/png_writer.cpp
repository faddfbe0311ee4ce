// Pixmaps as PNG files: screenshots, icons and test pictures. A file of its own, so that the
// program, which writes none, does not load zlib at every start.
#include <zlib.h>

#include <cstdio>

#include "pixmap.h"

namespace display {

namespace {

// Most significant byte first, as PNG requires: 258 becomes 0, 0, 1, 2. Each push keeps the low
// eight bits of the shifted value.
void put32(std::vector<unsigned char>& out, uint32_t v) {
    out.push_back(v >> 24);
    out.push_back(v >> 16);
    out.push_back(v >> 8);
    out.push_back(v);
}

void chunk(std::vector<unsigned char>& out, const char* type, const std::vector<unsigned char>& data) {
    put32(out, uint32_t(data.size()));
    // Taken after the length is written: a chunk's checksum covers its type and data but not its
    // length, and the length counts the data alone.
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0, out.data() + start, uInt(out.size() - start));
    put32(out, uint32_t(crc));
}

}  // namespace

bool write_png(const Pixmap& pixmap, const std::string& path, const std::vector<bool>* mask) {
    // A mask of the wrong size is ignored, and the file is then written as plain RGB.
    bool alpha = mask && mask->size() == pixmap.pixels.size();
    std::vector<unsigned char> raw;
    raw.reserve(size_t(pixmap.height) * (pixmap.width * (alpha ? 4 : 3) + 1));
    for (int y = 0; y < pixmap.height; ++y) {
        // Every row starts with its filter type, 0 for unfiltered. That is the + 1 in the reserve
        // above: a row of two RGB pixels takes 7 bytes.
        raw.push_back(0);
        for (int x = 0; x < pixmap.width; ++x) {
            uint32_t p = pixmap.at(x, y);
            raw.push_back((p >> 16) & 0xFF);
            raw.push_back((p >> 8) & 0xFF);
            raw.push_back(p & 0xFF);
            if (alpha) raw.push_back((*mask)[size_t(y) * pixmap.width + x] ? 0xFF : 0);
        }
    }
    // An upper limit for the buffer; compress2 replaces it with the size really used, to which the
    // buffer is then cut.
    uLongf packedSize = compressBound(uLong(raw.size()));
    std::vector<unsigned char> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), uLong(raw.size()), 6) != Z_OK) return false;
    packed.resize(packedSize);

    std::vector<unsigned char> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<unsigned char> header;
    put32(header, uint32_t(pixmap.width));
    put32(header, uint32_t(pixmap.height));
    header.insert(header.end(), {8, uint8_t(alpha ? 6 : 2), 0, 0, 0});  // 8-bit RGB or RGBA
    chunk(file, "IHDR", header);
    chunk(file, "IDAT", packed);
    chunk(file, "IEND", {});

    // Opened only once the whole file is built, so a failed compression leaves an existing file
    // untouched.
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(file.data(), 1, file.size(), f) == file.size();
    // fclose comes first so that the file is closed even after a short write; its result counts
    // because buffered data may fail only then.
    return std::fclose(f) == 0 && ok;
}

}  // namespace display
