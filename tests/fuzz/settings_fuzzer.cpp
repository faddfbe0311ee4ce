// Settings files of any bytes, as Print Labels reads and rewrites them: what is read keeps
// within its bounds and buffers, a save keeps every line of other keys as it was, in order,
// and what is saved reads back as the same settings.
#include <stdlib.h>
#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz_checks.h"
#include "stock/stock_print.h"

namespace {

const char* kFuzzer = "settings_fuzzer";
std::string path;

void expect(bool condition, const std::string& what) { fuzz::expect(kFuzzer, condition, what); }

void check_bounds(const StockSettings& s) {
    expect(std::memchr(s.szStock, 0, sizeof s.szStock) && s.szStock[0], "the stock is no name");
    expect(std::memchr(s.szFace, 0, sizeof s.szFace) && s.szFace[0], "the face is no name");
    expect(s.nOffsetX >= -500 && s.nOffsetX <= 500 && s.nOffsetY >= -500 && s.nOffsetY <= 500, "an offset past 50 mm");
    expect(s.nStartRow >= 1 && s.nStartRow <= 1000 && s.nStartColumn >= 1 && s.nStartColumn <= 1000,
           "a start position off any sheet");
    expect(s.nTextSize == 0 || (s.nTextSize >= MIN_TEXT_SIZE && s.nTextSize <= MAX_TEXT_SIZE), "a text size out of bounds");
}

bool same(const StockSettings& a, const StockSettings& b) {
    return std::strcmp(a.szStock, b.szStock) == 0 && std::strcmp(a.szFace, b.szFace) == 0 &&
           a.nOffsetX == b.nOffsetX && a.nOffsetY == b.nOffsetY && a.nStartRow == b.nStartRow &&
           a.nStartColumn == b.nStartColumn && a.nTextSize == b.nTextSize;
}

bool ours(const std::string& line) {
    for (const char* key : {"stock=", "offset-x=", "offset-y=", "start-row=", "start-column=", "face=", "text-size="})
        if (line.rfind(key, 0) == 0) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string folder = fuzz::make_folder(kFuzzer);
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    mkdir((folder + "/quorvane").c_str(), 0700);
    path = folder + "/quorvane/settings";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::write_file(kFuzzer, path, data, size);
    StockSettings settings;
    LoadStockSettings(settings);
    check_bounds(settings);

    std::string text(reinterpret_cast<const char*>(data), size), kept;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        if (!ours(line)) kept += line + "\n";
        at = end + 1;
    }
    BOOL saved = SaveStockSettings(settings);
    // Our lines come to less than 200 bytes: only a file near the limit has no room for them.
    if (size < (60 << 10)) expect(saved, "settings of a readable file were not saved");
    if (!saved) return 0;
    std::ifstream in(path, std::ios::binary);
    std::string written((std::istreambuf_iterator<char>(in)), {});
    expect(written.compare(0, kept.size(), kept) == 0, "a line of another key was not kept as it was");
    StockSettings again;
    LoadStockSettings(again);
    expect(same(settings, again), "the saved settings read back otherwise");
    return 0;
}
