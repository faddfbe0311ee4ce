// Font caches of any bytes, as a start reads them: nothing that is not a whole cache of this
// program is taken, nothing read claims more memory than the file's bytes justify, and the
// choices taken, written again and read back, are the same choices.
//
// With QUORVANE_FONT_CACHE_SEEDS set to a folder, writes whole caches there to start from (the
// fuzzer's own FreeType stand-in is the binary itself, which the reads then find unchanged).
#include <stdlib.h>

#include <string>
#include <vector>

#include "fuzz_checks.h"
#include "gdi/fonts/font_cache.h"
#include "gdi/fonts/font_choices.h"
#include "gdi/fonts/font_snapshots.h"

namespace {

const char* kFuzzer = "font_cache_fuzzer";
const char* kFreetype = "/proc/self/exe";
std::string folder;

gdi::FontRequest request(const char* face, bool bold, bool fixed) {
    gdi::FontRequest r;
    r.face = face;
    r.bold = bold;
    r.fixed_pitch = fixed;
    r.family = fixed ? FF_MODERN : FF_SWISS;
    return r;
}

void write_seeds(const std::string& seeds) {
    gdi::FontFile file;
    file.path = kFreetype;  // a file that is there, so that the choice is kept
    file.index = 1;
    gdi::FontChoices choices;
    choices.learn(request("Helv", false, false), file);
    choices.learn(request("Courier", true, true), file);
    gdi::FontSnapshots snapshots;
    gdi::FontSnapshot s;
    s.file = file;
    s.char_size = 12 * 64;
    s.metrics.tmHeight = 16;
    s.advances.fill(7);
    s.glyphs['A'] = gdi::Glyph{0, 10, 3, 2, {0, 128, 255, 255, 128, 0}};
    snapshots.keep("Helv/12", s);
    gdi::write_font_cache(seeds + "/choices", choices, gdi::FontSnapshots(), "");
    gdi::write_font_cache(seeds + "/both", choices, snapshots, kFreetype);
    gdi::write_font_cache(seeds + "/empty", gdi::FontChoices(), gdi::FontSnapshots(), "");
}

std::vector<std::string> requests_of(const gdi::FontChoices& choices) {
    std::vector<std::string> keys;
    for (const gdi::FontRequest& r : choices.requests())
        keys.push_back(r.face + "/" + std::to_string(r.bold) + std::to_string(r.italic) + std::to_string(r.fixed_pitch) +
                       "/" + std::to_string(r.family));
    return keys;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (const char* seeds = getenv("QUORVANE_FONT_CACHE_SEEDS")) {
        write_seeds(seeds);
        std::exit(0);
    }
    folder = fuzz::make_folder(kFuzzer);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string input = folder + "/fonts";
    fuzz::write_file(kFuzzer, input, data, size);
    gdi::FontChoices choices;
    gdi::FontSnapshots snapshots;
    gdi::read_font_cache(input, choices, snapshots);

    std::string again = folder + "/again";
    fuzz::expect(kFuzzer, gdi::write_font_cache(again, choices, snapshots, kFreetype), "the cache cannot be written again");
    gdi::FontChoices back;
    gdi::FontSnapshots backSnapshots;
    gdi::read_font_cache(again, back, backSnapshots);
    fuzz::expect(kFuzzer, requests_of(back) == requests_of(choices), "the choices read back otherwise");
    for (const gdi::FontRequest& r : choices.requests())
        fuzz::expect(kFuzzer, back.recall(r) == choices.recall(r), "a choice recalls another file once written again");
    return 0;
}
