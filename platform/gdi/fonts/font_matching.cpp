#include "font_matching.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <tuple>
#include <utility>

#include "cache_files.h"
#include "face_aliases.h"
#include "font_choices.h"
#include "fontconfig_library.h"
#include "kernel/charset/charset.h"

namespace gdi {

namespace {

std::string lower(std::string text) {
    for (char& c : text) c = char(std::tolower((unsigned char)c));
    return text;
}

// The old platform's own faces are played by the families of their widths (face_aliases.h).
// Any other name is tried first, with the generic family of its pitch and family bits behind it.
struct Families {
    std::string named;    // tried first; empty when the generic family alone is asked for
    std::string generic;  // serif, sans-serif or monospace
};

Families families_for(const FontRequest& request) {
    if (const FaceAlias* alias = face_alias(request.face, request.fixed_pitch)) return {alias->played_by, alias->generic};
    std::string generic = "sans-serif";
    if (request.fixed_pitch || request.family == FF_MODERN) generic = "monospace";
    else if (request.family == FF_ROMAN) generic = "serif";
    return {request.face, generic};
}

// The raster faces' names outweigh the pitch asked: "Tms Rmn" asked in fixed pitch is still
// Times, as the field font was designed with. Where no face of the name is known, the pitch
// decides.
bool name_outweighs_pitch(const FontRequest& request) {
    return raster_face(request.face) && !request.face.empty();
}

}  // namespace

namespace {

// Fontconfig's configuration: started when a font is first chosen through it, given back once
// the start's choices are confirmed, started again if one is chosen after that.
struct FontconfigState {
    std::mutex mutex;
    bool ready = false;
    bool failed = false;  // it could not start: not tried again
    bool kept = false;    // something holds its patterns for the rest of the run
    bool exit_handler_set = false;
};

FontconfigState& fontconfig_state() {
    static FontconfigState instance;
    return instance;
}

}  // namespace

bool fontconfig_ready() {
    FontconfigState& s = fontconfig_state();
    std::lock_guard lock(s.mutex);
    if (s.ready || s.failed) return s.ready;
    const FontconfigLibrary* fc = load_fontconfig();
    if (!fc || !fc->Init()) {
        s.failed = true;
        return false;
    }
    s.ready = true;
    // Given back at exit so that leak checks see only the program's own allocations.
    if (!std::exchange(s.exit_handler_set, true))
        std::atexit([] {
            FontconfigState& state = fontconfig_state();
            std::lock_guard exitLock(state.mutex);
            if (state.ready) fontconfig()->Fini();
        });
    return true;
}

bool keep_fontconfig() {
    if (!fontconfig_ready()) return false;
    FontconfigState& s = fontconfig_state();
    std::lock_guard lock(s.mutex);
    s.kept = true;
    return true;
}

bool release_fontconfig() {
    FontconfigState& s = fontconfig_state();
    std::lock_guard lock(s.mutex);
    if (!s.ready || s.kept) return false;
    fontconfig()->Fini();
    unload_fontconfig();
    s.ready = false;
    return true;
}

namespace {

BYTE family_bits(const std::string& generic) {
    if (generic == "serif") return FF_ROMAN;
    if (generic == "monospace") return FF_MODERN;
    return FF_SWISS;
}

FontFile query(const Families& families, const FontRequest& request, bool insistOnMono) {
    FontFile file;
    if (!fontconfig_ready()) return file;
    const FontconfigLibrary& fc = *fontconfig();
    FcPattern* pattern = fc.PatternCreate();
    // The program spells its names in Windows-1252, fontconfig in UTF-8.
    std::string named = kernel::utf8_from_cp1252(families.named);
    if (!named.empty()) fc.PatternAddString(pattern, FC_FAMILY, (const FcChar8*)named.c_str());
    fc.PatternAddString(pattern, FC_FAMILY, (const FcChar8*)(insistOnMono ? "monospace" : families.generic.c_str()));
    fc.PatternAddInteger(pattern, FC_WEIGHT, request.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    fc.PatternAddInteger(pattern, FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    if ((request.fixed_pitch && !name_outweighs_pitch(request)) || insistOnMono)
        fc.PatternAddInteger(pattern, FC_SPACING, FC_MONO);
    fc.ConfigSubstitute(nullptr, pattern, FcMatchPattern);
    fc.DefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = fc.FontMatch(nullptr, pattern, &result);
    fc.PatternDestroy(pattern);
    if (!match) return file;
    FcChar8* path = nullptr;
    if (fc.PatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path) file.path = (const char*)path;
    int value = 0;
    if (fc.PatternGetInteger(match, FC_INDEX, 0, &value) == FcResultMatch) file.index = value;
    if (fc.PatternGetInteger(match, FC_WEIGHT, 0, &value) == FcResultMatch) file.bold = value >= FC_WEIGHT_DEMIBOLD;
    if (fc.PatternGetInteger(match, FC_SLANT, 0, &value) == FcResultMatch) file.italic = value != FC_SLANT_ROMAN;
    if (fc.PatternGetInteger(match, FC_SPACING, 0, &value) == FcResultMatch) file.monospaced = value >= FC_MONO;
    fc.PatternDestroy(match);
    file.family = file.monospaced ? BYTE(FF_MODERN) : family_bits(families.generic);
    return file;
}

FontFile ask_fontconfig(const FontRequest& request) {
    FontFile file = query(families_for(request), request, false);
    // Otherwise a fixed-pitch request must get equal advances even when the named face is not one.
    if (request.fixed_pitch && !file.monospaced && !name_outweighs_pitch(request))
        file = query({"", "monospace"}, request, true);
    return file;
}

// The faces the old platform's names stand for, where they are usually installed. A start with
// nothing remembered takes them from there, checked with stat, and leaves fontconfig (whose
// configuration takes longer to read than the rest of the start) to confirm them once the
// first frame is shown.
std::optional<FontFile> default_face_file(const FontRequest& request) {
    Families families = families_for(request);
    std::string family;
    if (families.named == "Liberation Sans") family = "Sans";
    else if (families.named == "Liberation Serif") family = "Serif";
    else if (families.named == "Liberation Mono") family = "Mono";
    else return std::nullopt;
    std::string style = request.bold ? (request.italic ? "BoldItalic" : "Bold") : (request.italic ? "Italic" : "Regular");
    std::string name = "Liberation" + family + "-" + style + ".ttf";
    std::string lower_family = lower(family);
    for (const std::string& folder : {std::string("/usr/share/fonts/truetype/liberation2/"),
                                      std::string("/usr/share/fonts/truetype/liberation/"),
                                      "/usr/share/fonts/liberation-" + lower_family + "/",
                                      std::string("/usr/share/fonts/liberation/")}) {
        if (!identity_of(folder + name)) continue;
        FontFile file;
        file.path = folder + name;
        file.bold = request.bold;
        file.italic = request.italic;
        file.monospaced = family == "Mono";
        file.family = file.monospaced ? BYTE(FF_MODERN) : family_bits(families.generic);
        return file;
    }
    return std::nullopt;
}

// The answers of this run, and those remembered from earlier runs. Fontconfig is asked
// without the lock held: the check of remembered choices asks it from another thread.
struct Answers {
    using Key = std::tuple<std::string, bool, bool, bool, BYTE>;
    std::mutex mutex;
    std::map<Key, FontFile> chosen;
    std::map<Key, FontRequest> requests;  // what each of `chosen` was asked as
    FontChoices remembered;
    bool remembering = false;
    bool guessing = false;  // a default face may be taken by its file's place

    static Key key_of(const FontRequest& r) { return {lower(r.face), r.bold, r.italic, r.fixed_pitch, r.family}; }
};

Answers& answers() {
    static Answers instance;
    return instance;
}

}  // namespace

bool raster_face(const std::string& face) { return face_alias(face) != nullptr; }

FontFile fallback_font(const FontRequest& request) {
    Families families = families_for(request);
    return query({"", families.generic}, request, false);
}

FontFile match_font(const FontRequest& request) {
    Answers& a = answers();
    Answers::Key key = Answers::key_of(request);
    {
        std::lock_guard lock(a.mutex);
        if (auto it = a.chosen.find(key); it != a.chosen.end()) return it->second;
        std::optional<FontFile> file;
        if (a.remembering) file = a.remembered.recall(request);
        if (!file && a.guessing) file = default_face_file(request);
        if (file) {
            a.requests.emplace(key, request);
            return a.chosen[key] = *file;
        }
    }
    FontFile file = ask_fontconfig(request);
    std::lock_guard lock(a.mutex);
    if (a.remembering) a.remembered.learn(request, file);
    a.requests.emplace(key, request);
    return a.chosen.emplace(key, file).first->second;
}

void remember_font_choices(FontChoices remembered, bool remembering) {
    Answers& a = answers();
    std::lock_guard lock(a.mutex);
    a.remembered = std::move(remembered);
    a.remembering = remembering;
}

void with_remembered_font_choices(const std::function<void(FontChoices&)>& use) {
    Answers& a = answers();
    std::lock_guard lock(a.mutex);
    use(a.remembered);
}

void guess_default_faces(bool guessing) {
    Answers& a = answers();
    std::lock_guard lock(a.mutex);
    a.guessing = guessing;
}

std::vector<FontCorrection> confirm_font_choices() {
    Answers& a = answers();
    std::vector<FontRequest> requests;
    {
        std::lock_guard lock(a.mutex);
        for (const auto& [key, file] : a.chosen) requests.push_back(a.requests.at(key));
        if (a.remembering)
            for (const FontRequest& request : a.remembered.requests())
                if (!a.chosen.count(Answers::key_of(request))) requests.push_back(request);
    }
    std::vector<FontCorrection> corrections;
    for (const FontRequest& request : requests) {
        FontFile file = ask_fontconfig(request);
        std::lock_guard lock(a.mutex);
        if (a.remembering) a.remembered.learn(request, file);
        auto it = a.chosen.find(Answers::key_of(request));
        if (it != a.chosen.end() && it->second != file) corrections.push_back({request, file});
    }
    return corrections;
}

void correct_font_choices(const std::vector<FontCorrection>& corrections) {
    Answers& a = answers();
    std::lock_guard lock(a.mutex);
    for (const FontCorrection& c : corrections) a.chosen[Answers::key_of(c.request)] = c.file;
}

}  // namespace gdi
