/*
 * Keeps the font choices and the realized fonts in one cache file. remember_fonts reads it, hands
 * both parts over for use in this run and notes the path; save_remembered_fonts later writes to
 * that path when either part has changed. The two must run in that order, since without a noted
 * path nothing is saved.
 */
#include "font_cache.h"

#include "cache_files.h"
#include "font_matching.h"
#include "freetype_library.h"
#include "realized_font.h"

namespace gdi {

namespace {

// The last digit counts the ways of choosing and realizing: a file of an earlier one is not read.
constexpr char magic[8] = {'Q', 'V', 'F', 'O', 'N', 'T', 'S', '3'};

std::string& remembered_path() {
    static std::string path;
    return path;
}

}  // namespace

std::string font_cache_path() {
    std::string folder = cache_folder();
    return folder.empty() ? folder : folder + "/fonts";
}

void read_font_cache(const std::string& path, FontChoices& choices, FontSnapshots& snapshots) {
    choices = FontChoices();
    snapshots = FontSnapshots();
    std::optional<std::string> bytes = read_cache_file(path);
    if (!bytes) return;
    CacheReader r(*bytes);
    if (r.raw(sizeof magic) != std::string(magic, sizeof magic)) return;
    // Read into locals, so that a file damaged further on leaves both of the caller's objects
    // empty rather than half filled.
    FontChoices readChoices;
    if (!readChoices.read(r)) return;
    // Glyphs are what this FreeType made of the faces: another one may make them otherwise.
    std::string freetypePath = r.text();
    // Braces evaluate left to right, so the size is read before the time, the order in which
    // write_font_cache puts them.
    FileIdentity freetype{r.number(), r.number()};
    bool sameFreetype = r.ok() && identity_of(freetypePath) == freetype;
    // Read even when FreeType differs, since only reading through to the end shows that the file
    // is whole; the choices are then kept alone.
    FontSnapshots readSnapshots;
    if (!readSnapshots.read(r) || !r.at_end()) return;
    choices = std::move(readChoices);
    if (sameFreetype) snapshots = std::move(readSnapshots);
}

bool write_font_cache(const std::string& path, const FontChoices& choices, const FontSnapshots& snapshots,
                      const std::string& freetypePath) {
    if (path.empty()) return false;
    CacheWriter w;
    w.raw(std::string(magic, sizeof magic));
    choices.write(w);
    std::optional<FileIdentity> freetype = identity_of(freetypePath);
    w.text(freetype ? freetypePath : "");
    w.number(freetype ? freetype->size : 0);
    w.number(freetype ? freetype->modified_ns : 0);
    if (freetype) {
        snapshots.write(w);
    } else {
        FontSnapshots().write(w);  // glyphs that no library can vouch for are not kept
    }
    return write_cache_file(path, w.bytes());
}

bool remember_fonts(const std::string& path) {
    FontChoices choices;
    FontSnapshots snapshots;
    read_font_cache(path, choices, snapshots);
    // Asked before the snapshots are moved away below.
    bool realized = !snapshots.empty();
    remembered_path() = path;
    remember_font_choices(std::move(choices), !path.empty());
    remember_font_snapshots(std::move(snapshots), !path.empty());
    return realized;
}

bool save_remembered_fonts() {
    const std::string& path = remembered_path();
    if (path.empty()) return false;
    FontSnapshots* snapshots = remembered_font_snapshots();
    bool saved = true;
    with_remembered_font_choices([&](FontChoices& choices) {
        if (!choices.changed() && !(snapshots && snapshots->changed())) return;
        const FreetypeLibrary* ft = freetype();
        saved = write_font_cache(path, choices, snapshots ? *snapshots : FontSnapshots(), ft ? ft->path : "");
        // After a failed write both stay marked as changed, so a later save tries again.
        if (!saved) return;
        choices.saved();
        if (snapshots) snapshots->saved();
    });
    return saved;
}

}  // namespace gdi
