// EnumFontFamilies over fontconfig: its list of outline faces, the names in Windows-1252, each
// face's metrics read from its file at its em square.
#include "font_families.h"

#include <algorithm>
#include <cstring>

#include "face_aliases.h"
#include "fontconfig_library.h"
#include "font_matching.h"
#include "freetype_library.h"
#include "gdi/device_context.h"
#include "kernel/charset/charset.h"
#include "kernel/procedures.h"

namespace gdi {

namespace {

// fontconfig's weights on the old platform's scale.
int windows_weight(int weight) {
    // Each bound belongs to its own step and a weight between two named ones takes the heavier:
    // fontconfig's demilight (55) lies above light (50) and gives 400. Black (210) is past
    // extrabold (205) and falls through to 900.
    if (weight <= FC_WEIGHT_EXTRALIGHT) return 200;
    if (weight <= FC_WEIGHT_LIGHT) return 300;
    if (weight <= FC_WEIGHT_REGULAR) return 400;
    if (weight <= FC_WEIGHT_MEDIUM) return 500;
    if (weight <= FC_WEIGHT_DEMIBOLD) return 600;
    if (weight <= FC_WEIGHT_BOLD) return 700;
    if (weight <= FC_WEIGHT_EXTRABOLD) return 800;
    return 900;
}

// Takes the first value only. The characters belong to the pattern, so they are copied into a
// string that outlives the font set.
std::string text_of(const FontconfigLibrary& fc, FcPattern* p, const char* object) {
    FcChar8* value = nullptr;
    return fc.PatternGetString(p, object, 0, &value) == FcResultMatch && value ? (const char*)value : "";
}

// The program's spelling of a name, or "" when it cannot spell it whole.
std::string program_name(const std::string& utf8) {
    kernel::Cp1252Text text = kernel::cp1252_from_utf8(utf8);
    return text.complete() ? text.text : std::string();
}

// Puts the faces of a family side by side, which EnumFontFamilies needs because it compares each
// face only with the one before. Within a family upright comes before italic, then the weight
// nearest 400: 300, 400 and 700 are 100, 0 and 300 away, so they sort as 400, 300, 700. Equal
// distances, such as 300 and 500, go by style name.
bool regular_first(const InstalledFace& a, const InstalledFace& b) {
    int collated = kernel::collate_cp1252(a.family, b.family, true);
    if (collated != 0) return collated < 0;
    if (a.italic != b.italic) return !a.italic;
    int da = std::abs(a.weight - FW_NORMAL), db = std::abs(b.weight - FW_NORMAL);
    if (da != db) return da < db;
    return a.style < b.style;
}

std::vector<InstalledFace> fontconfig_faces() {
    std::vector<InstalledFace> faces;
    if (!fontconfig_ready()) return faces;
    const FontconfigLibrary& fc = *fontconfig();
    // A pattern with no properties matches every font; the object set names the properties the
    // listed patterns will carry.
    FcPattern* all = fc.PatternCreate();
    FcObjectSet* objects = fc.ObjectSetCreate();
    for (const char* object : {FC_FAMILY, FC_STYLE, FC_FULLNAME, FC_FILE, FC_INDEX, FC_WEIGHT, FC_SLANT, FC_SPACING,
                               FC_OUTLINE})
        fc.ObjectSetAdd(objects, object);
    FcFontSet* set = fc.FontList(nullptr, all, objects);
    fc.ObjectSetDestroy(objects);
    fc.PatternDestroy(all);
    if (!set) return faces;
    for (int i = 0; i < set->nfont; ++i) {
        FcPattern* p = set->fonts[i];
        FcBool outline = FcFalse;
        if (fc.PatternGetBool(p, FC_OUTLINE, 0, &outline) != FcResultMatch || !outline) continue;
        InstalledFace face;
        face.family = program_name(text_of(fc, p, FC_FAMILY));
        // The name must fit lfFaceName with its terminating null. A longer one would be cut there,
        // and the program could not ask for the face by the name it was given.
        if (face.family.empty() || face.family.size() >= LF_FACESIZE) continue;
        face.style = program_name(text_of(fc, p, FC_STYLE));
        face.full_name = program_name(text_of(fc, p, FC_FULLNAME));
        // Without a usable full name one is made from the parts: "DejaVu Sans" and "Bold" give
        // "DejaVu Sans Bold".
        if (face.full_name.empty()) face.full_name = face.family + (face.style.empty() ? "" : " " + face.style);
        face.path = text_of(fc, p, FC_FILE);
        // A property the pattern lacks leaves the face's default in place, as each value is used
        // only after a match. Oblique counts as italic, and character-cell spacing counts as
        // monospaced because it lies above FC_MONO.
        int value = 0;
        if (fc.PatternGetInteger(p, FC_INDEX, 0, &value) == FcResultMatch) face.index = value;
        if (fc.PatternGetInteger(p, FC_WEIGHT, 0, &value) == FcResultMatch) face.weight = windows_weight(value);
        if (fc.PatternGetInteger(p, FC_SLANT, 0, &value) == FcResultMatch) face.italic = value != FC_SLANT_ROMAN;
        if (fc.PatternGetInteger(p, FC_SPACING, 0, &value) == FcResultMatch) face.monospaced = value >= FC_MONO;
        faces.push_back(face);
    }
    fc.FontSetDestroy(set);
    return faces;
}

// The old platform's own faces, each as the face that plays it.
std::vector<InstalledFace> raster_faces() {
    std::vector<InstalledFace> faces;
    for (const FaceAlias& alias : face_aliases()) {
        FontRequest request;
        request.face = alias.name;
        FontFile file = match_font(request);
        // With no file to play it the alias is left out of the list.
        if (file.path.empty()) continue;
        InstalledFace face;
        face.family = face.full_name = alias.name;
        face.style = "Regular";
        face.path = file.path;
        face.index = file.index;
        face.monospaced = file.monospaced;
        face.type = RASTER_FONTTYPE;
        faces.push_back(face);
    }
    return faces;
}

// The tests run from the surest to the loosest: the spacing, then the alias table, then words in
// the name. "sans" has to be looked for before "serif", or a name like "MS Sans Serif Pro" would
// come out as FF_ROMAN.
BYTE family_bits(const InstalledFace& face) {
    if (face.monospaced) return FF_MODERN;
    if (const FaceAlias* alias = face_alias(face.family)) return alias->family;
    std::string name = face.family;
    for (char& c : name) c = char(std::tolower((unsigned char)c));
    if (name.find("mono") != std::string::npos || name.find("courier") != std::string::npos) return FF_MODERN;
    if (name.find("sans") != std::string::npos) return FF_SWISS;
    if (name.find("serif") != std::string::npos || name.find("roman") != std::string::npos) return FF_ROMAN;
    return FF_DONTCARE;
}

// The face's LOGFONT and metrics at its em square, from its file; false when it cannot be read.
bool describe(const InstalledFace& face, ENUMLOGFONT& elf, NEWTEXTMETRIC& ntm) {
    const FreetypeLibrary* ft = freetype();
    FT_Face f = nullptr;
    if (!ft || ft->New_Face(ft->library, face.path.c_str(), face.index, &f) != 0) return false;
    // The metrics below are in font units, which a face without scalable outlines or an em square
    // does not have. The face is closed on this path too.
    if (!FT_IS_SCALABLE(f) || f->units_per_EM == 0) {
        ft->Done_Face(f);
        return false;
    }
    int em = f->units_per_EM;
    // FreeType gives the descender as negative below the baseline, so 1854 and -434 become an
    // ascent of 1854 and a descent of 434. If the two do not add up to a positive height, the em
    // square stands in for the cell.
    int ascent = f->ascender, descent = -f->descender;
    if (ascent + descent <= 0) ascent = em, descent = 0;
    long letters = 0;
    for (char c = 'a'; c <= 'z'; ++c) {
        FT_Fixed advance = 0;
        // FT_LOAD_NO_SCALE gives the advance in font units, so no size need be set first. A letter
        // the face lacks has glyph index 0 and adds the width of the missing-glyph shape.
        ft->Get_Advance(f, ft->Get_Char_Index(f, FT_ULong(c)), FT_LOAD_NO_SCALE, &advance);
        letters += long(advance);
    }
    // FreeType's height is the distance between baselines; what exceeds ascent and descent is the
    // line gap, never below zero. This is the last use of the face before it is closed.
    int maxAdvance = f->max_advance_width, lineGap = std::max(0, int(f->height) - (ascent + descent));
    ft->Done_Face(f);

    elf = ENUMLOGFONT{};
    LOGFONT& lf = elf.elfLogFont;
    // A negative lfHeight asks for the em height rather than the cell height, so a font created
    // from this LOGFONT has one pixel to each font unit.
    lf.lfHeight = int16_t(-std::min(em, 32767));
    lf.lfWeight = int16_t(face.weight);
    lf.lfItalic = face.italic;
    lf.lfCharSet = ANSI_CHARSET;
    lf.lfOutPrecision = OUT_STROKE_PRECIS;
    lf.lfQuality = PROOF_QUALITY;
    lf.lfPitchAndFamily = BYTE((face.monospaced ? FIXED_PITCH : VARIABLE_PITCH) | family_bits(face));
    std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", face.family.c_str());
    std::snprintf(elf.elfFullName, sizeof elf.elfFullName, "%s", face.full_name.c_str());
    std::snprintf(elf.elfStyle, sizeof elf.elfStyle, "%s", face.style.c_str());

    ntm = NEWTEXTMETRIC{};
    // The metrics are 16 bits wide; larger values stop at the limit instead of wrapping to the
    // other sign.
    auto small = [](long v) { return int16_t(std::clamp<long>(v, -32768, 32767)); };
    ntm.tmHeight = small(ascent + descent);
    ntm.tmAscent = small(ascent);
    ntm.tmDescent = small(descent);
    // The part of the cell beyond the em: with an em of 2048 and a cell of 2288 it is 240.
    ntm.tmInternalLeading = small(std::max(0, ascent + descent - em));
    ntm.tmExternalLeading = small(lineGap);
    // Adding half of 26 rounds the mean of the 26 letters to the nearest unit: a sum of 26020
    // gives 1001, where plain division would give 1000.
    ntm.tmAveCharWidth = small((letters + 13) / 26);
    ntm.tmMaxCharWidth = small(maxAdvance);
    ntm.tmWeight = int16_t(face.weight);
    ntm.tmItalic = face.italic;
    ntm.tmFirstChar = 0x20;
    ntm.tmLastChar = 0xFF;
    ntm.tmDefaultChar = '?';
    ntm.tmBreakChar = ' ';
    // As GetTextMetrics says it: the low bit set for variable pitch, 0x06 for an outline face.
    ntm.tmPitchAndFamily = BYTE((face.monospaced ? 0 : 1) | 0x06 | family_bits(face));
    ntm.tmCharSet = ANSI_CHARSET;
    ntm.tmDigitizedAspectX = ntm.tmDigitizedAspectY = 96;
    // Italic and bold can both be set; regular is set only when neither is, so an upright face of
    // weight 600 counts as regular.
    ntm.ntmFlags = (face.italic ? NTM_ITALIC : 0) | (face.weight >= FW_BOLD ? NTM_BOLD : 0) |
                   (!face.italic && face.weight < FW_BOLD ? NTM_REGULAR : 0);
    ntm.ntmSizeEM = UINT(em);
    ntm.ntmCellHeight = UINT(ascent + descent);
    ntm.ntmAvgWidth = UINT(ntm.tmAveCharWidth);
    return true;
}

}  // namespace

std::vector<InstalledFace> installed_faces() {
    std::vector<InstalledFace> faces = fontconfig_faces();
    std::vector<InstalledFace> raster = raster_faces();
    faces.insert(faces.end(), raster.begin(), raster.end());
    // Sorted after joining, so that the old platform's faces stand among the outline ones by name
    // and a family found in both lists stays together.
    std::sort(faces.begin(), faces.end(), regular_first);
    return faces;
}

}  // namespace gdi

using namespace gdi;

// Returns what the last call of the procedure returned, or 0 when it was never called: a bad
// context, an unknown procedure or no matching face.
int EnumFontFamilies(HDC hdc, LPCSTR family, FARPROC procedure, LPARAM data) {
    auto call = reinterpret_cast<FONTENUMPROC>(kernel::procedure_address(procedure.token));
    if (!context_from(hdc) || !call) return 0;
    std::vector<InstalledFace> faces = installed_faces();
    int result = 0;
    // Points into `faces`, which must not change during the loop.
    const InstalledFace* previous = nullptr;
    for (const InstalledFace& face : faces) {
        bool sameFamily = previous && kernel::collate_cp1252(previous->family, face.family, true) == 0;
        // One call a family, or one a style of the family asked for (a style installed twice
        // once).
        if (family ? kernel::collate_cp1252(face.family, family, true) != 0 || (sameFamily && previous->style == face.style)
                   : sameFamily)
            continue;
        ENUMLOGFONT elf;
        NEWTEXTMETRIC ntm;
        if (!describe(face, elf, ntm)) continue;
        // Moved on only once a face could be described, so when a family's first face cannot be
        // read, the next one stands for the family.
        previous = &face;
        result = call(&elf, &ntm, face.type, data);
        // A zero from the procedure ends the enumeration and becomes the result.
        if (result == 0) break;
    }
    return result;
}
