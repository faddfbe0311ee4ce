// The media of a CUPS destination, looked up in the order the printer itself would use: the
// destination's "media" option, the printer's defaults, the PPD, and only then the locale.
#include "printer_media.h"

#include <langinfo.h>
#include <locale.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <sstream>

#include "kernel/files/file_contents.h"

namespace gdi {

namespace {

// Width is held against width and length against length, so a sheet turned on its side is another
// size. 21590 x 27940 matches 21600 x 27900, the sides being 10 and 40 apart.
bool same_size(const cups_size_t& size, int width, int length) {
    // Within a millimetre is the same stock: sizes in inches and in millimetres round apart.
    return std::abs(size.width - width) <= 100 && std::abs(size.length - length) <= 100;
}

// The name is copied into a string, so the result does not depend on the CUPS structure. All the
// fields are overwritten, and nothing of an earlier sheet remains.
void take_size(const cups_size_t& size, PrinterMedia& media) {
    media.name = size.media;
    media.width = size.width, media.length = size.length;
    media.left = size.left, media.top = size.top, media.right = size.right, media.bottom = size.bottom;
}

// The destination's own entry for a sheet of this size (its margins from media-col-database),
// by name first; false when it has none of that size.
bool destination_entry(const CupsLibrary& c, cups_dest_t* dest, cups_dinfo_t* info, const char* name, int width,
                       int length, PrinterMedia& media) {
    // Without the destination's details there is no database to ask; the callers then go by the
    // size alone.
    if (!info) return false;
    cups_size_t size{};
    if (name && c.GetDestMediaByName(CUPS_HTTP_DEFAULT, dest, info, name, CUPS_MEDIA_FLAGS_DEFAULT, &size) &&
        same_size(size, width, length)) {
        take_size(size, media);
        return true;
    }
    // Clears what a lookup by name may have filled in before its size was turned down.
    size = cups_size_t{};
    // CUPS may answer with the closest sheet it has, so its success is not enough and the size is
    // compared again.
    if (c.GetDestMediaBySize(CUPS_HTTP_DEFAULT, dest, info, width, length, CUPS_MEDIA_FLAGS_DEFAULT, &size) &&
        same_size(size, width, length)) {
        take_size(size, media);
        return true;
    }
    return false;
}

// A sheet by name: the size the name describes, with the destination's margins for it when
// it has them.
bool media_by_name(const CupsLibrary& c, cups_dest_t* dest, cups_dinfo_t* info, const char* name,
                   PrinterMedia& media) {
    // The self-describing PWG name is tried first, then the older short names such as "A4".
    pwg_media_t* known = c.MediaForPWG(name);
    if (!known) known = c.MediaForLegacy(name);
    if (!known || known->width <= 0 || known->length <= 0) return false;
    // Reset only once the name is known to have a size: when this returns false, the caller's
    // media is as it was.
    media = PrinterMedia();
    if (destination_entry(c, dest, info, name, known->width, known->length, media)) {
        // The name asked for is the one to send, whatever the database calls it.
        media.name = name;
        return true;
    }
    // The destination gave no entry of this size, so the margins stay at the 0 of the reset.
    media.name = name;
    media.width = known->width, media.length = known->length;
    return true;
}

// A missing member reads as 0: for a margin that means none, and for a dimension
// media_from_collection turns the sheet down.
int member_integer(const CupsLibrary& c, ipp_t* collection, const char* name) {
    ipp_attribute_t* a = c.FindAttribute(collection, name, IPP_TAG_INTEGER);
    return a ? c.GetInteger(a, 0) : 0;
}

// media-col-default: the size and the margins in one collection.
bool media_from_collection(const CupsLibrary& c, cups_dest_t* dest, cups_dinfo_t* info, PrinterMedia& media) {
    ipp_attribute_t* attribute = c.FindDestDefault(CUPS_HTTP_DEFAULT, dest, info, "media-col");
    ipp_t* collection = attribute ? c.GetCollection(attribute, 0) : nullptr;
    if (!collection) return false;
    // The dimensions sit one level deeper, in a collection of their own, while the margins are
    // members of the outer one.
    ipp_attribute_t* sizeAttribute = c.FindAttribute(collection, "media-size", IPP_TAG_BEGIN_COLLECTION);
    ipp_t* size = sizeAttribute ? c.GetCollection(sizeAttribute, 0) : nullptr;
    if (!size) return false;
    int width = member_integer(c, size, "x-dimension"), length = member_integer(c, size, "y-dimension");
    if (width <= 0 || length <= 0) return false;
    media = PrinterMedia();
    media.width = width, media.length = length;
    media.left = member_integer(c, collection, "media-left-margin");
    media.top = member_integer(c, collection, "media-top-margin");
    media.right = member_integer(c, collection, "media-right-margin");
    media.bottom = member_integer(c, collection, "media-bottom-margin");
    // IPP_TAG_ZERO matches a value of whatever type, since a media name can come as a keyword or
    // as a plain name.
    if (ipp_attribute_t* key = c.FindAttribute(collection, "media-size-name", IPP_TAG_ZERO))
        if (const char* name = c.GetString(key, 0, nullptr)) media.name = name;
    if (media.name.empty()) {
        if (pwg_media_t* known = c.MediaForSize(width, length)) media.name = known->pwg;
    }
    // The last resort is a name made from the size. Its "custom" prefix is what describe_media
    // later looks for.
    if (media.name.empty()) {
        char name[128];
        c.FormatSizeName(name, sizeof name, "custom", nullptr, width, length, nullptr);
        media.name = name;
    }
    return true;
}

// Larger than any printer's PPD; a file past it is not one to read.
constexpr size_t ppd_limit = 16 << 20;

// A PPD's "*Keyword Option/Text: "value"" lines, by keyword and option; none when the file
// cannot be read or is not a regular file.
std::map<std::string, std::string> read_ppd(const std::string& path) {
    std::map<std::string, std::string> entries;
    UINT error = 0;
    // Where the server runs on this machine, CUPS may hand over a link to the queue's own PPD.
    std::optional<std::string> bytes = kernel::read_whole(path, ppd_limit, error);
    if (!bytes) return entries;
    std::istringstream in(*bytes);
    std::string line;
    while (std::getline(in, line)) {
        if (line.size() < 2 || line[0] != '*' || line[1] == '%') continue;
        size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string key = line.substr(1, colon - 1);
        size_t slash = key.find('/');
        if (slash != std::string::npos) key.resize(slash);
        std::string value = line.substr(colon + 1);
        size_t first = value.find_first_not_of(" \t\"");
        size_t last = value.find_last_not_of(" \t\r\"");
        entries[key] = first == std::string::npos ? std::string() : value.substr(first, last - first + 1);
    }
    return entries;
}

// Adding 0.5 before the cut rounds to the nearest for values from 0 up: 595 points are 20990.28,
// so 20990, and 612 points are 21590.
int hundredths_from_points(double points) { return int(points * 2540 / 72 + 0.5); }

// The PPD's default page size with its imageable area.
bool media_from_ppd(const CupsLibrary& c, const std::string& destination, PrinterMedia& media) {
    // The path must start out empty: CUPS then writes the PPD to a temporary file and puts its
    // name here, and removing that file falls to this function. It can be named even when the call
    // fails.
    char path[1024] = "";
    time_t modified = 0;
    if (c.GetPPD3(CUPS_HTTP_DEFAULT, destination.c_str(), &modified, path, sizeof path) != HTTP_STATUS_OK) {
        if (path[0]) ::unlink(path);
        return false;
    }
    std::map<std::string, std::string> ppd = read_ppd(path);
    ::unlink(path);
    // Looking up a missing keyword gives an empty string, from which sscanf reads no numbers, so
    // incomplete PPDs fail the checks below without a test for each key.
    std::string page = ppd["DefaultPageSize"];
    double width = 0, length = 0, left = 0, bottom = 0, right = 0, top = 0;
    if (page.empty() || std::sscanf(ppd["PaperDimension " + page].c_str(), "%lf %lf", &width, &length) != 2 ||
        width <= 0 || length <= 0)
        return false;
    // The area is given as two corners measured from the sheet's lower left. Without it the whole
    // sheet counts as printable, and all four margins come out as 0.
    if (std::sscanf(ppd["ImageableArea " + page].c_str(), "%lf %lf %lf %lf", &left, &bottom, &right, &top) != 4)
        left = bottom = 0, right = width, top = length;
    media = PrinterMedia();
    media.width = hundredths_from_points(width), media.length = hundredths_from_points(length);
    media.left = hundredths_from_points(left), media.bottom = hundredths_from_points(bottom);
    // The right and top margins are what lies beyond the far corner: on a sheet 595 points wide
    // with its right edge at 577, 18 points remain, which is 635.
    media.right = hundredths_from_points(width - right), media.top = hundredths_from_points(length - top);
    if (pwg_media_t* known = c.MediaForSize(media.width, media.length)) media.name = known->pwg;
    return true;
}

}  // namespace

bool destination_default_media(const CupsLibrary& c, cups_dest_t* dest, PrinterMedia& media) {
    cups_dinfo_t* info = c.CopyDestInfo(CUPS_HTTP_DEFAULT, dest);
    bool found = false;
    if (const char* option = c.GetOption("media", dest->num_options, dest->options))
        found = media_by_name(c, dest, info, option, media);
    if (!found && info) found = media_from_collection(c, dest, info, media);
    if (!found && info) {
        if (ipp_attribute_t* named = c.FindDestDefault(CUPS_HTTP_DEFAULT, dest, info, "media"))
            if (const char* name = c.GetString(named, 0, nullptr)) found = media_by_name(c, dest, info, name, media);
    }
    if (info) c.FreeDestInfo(info);
    return found || media_from_ppd(c, dest->name, media);
}

PrinterMedia destination_media_for_size(const CupsLibrary& c, cups_dest_t* dest, int width, int length) {
    cups_dinfo_t* info = c.CopyDestInfo(CUPS_HTTP_DEFAULT, dest);
    PrinterMedia media;
    bool listed = destination_entry(c, dest, info, nullptr, width, length, media);
    if (!listed && width != length && destination_entry(c, dest, info, nullptr, length, width, media))
        listed = media.turned = true;
    if (!listed) {
        char name[128];
        c.FormatSizeName(name, sizeof name, "custom", nullptr, width, length, nullptr);
        media.name = name;
        media.width = width, media.length = length;
    }
    if (info) c.FreeDestInfo(info);
    return media;
}

// Only two papers are told apart: Letter where the locale uses it (216 x 279 mm), A4 elsewhere.
PrinterMedia locale_media() {
    PrinterMedia media;
    // A4 is set first, so that it also stands when the locale cannot be loaded.
    media.name = "iso_a4_210x297mm";
    media.width = 21000, media.length = 29700;
    locale_t paper = newlocale(LC_PAPER_MASK, "", locale_t(0));
    if (!paper) return media;
    auto millimetres_wide = int(reinterpret_cast<intptr_t>(nl_langinfo_l(_NL_PAPER_WIDTH, paper)));
    auto millimetres_high = int(reinterpret_cast<intptr_t>(nl_langinfo_l(_NL_PAPER_HEIGHT, paper)));
    freelocale(paper);
    if (millimetres_wide == 216 && millimetres_high == 279) {
        media.name = "na_letter_8.5x11in";
        // The exact Letter size, 215.9 x 279.4 mm, and not the whole millimetres the locale gives.
        media.width = 21590, media.length = 27940;
    }
    return media;
}

PrinterMedia sized_media(int width, int length) {
    PrinterMedia media;
    media.width = width, media.length = length;
    const CupsLibrary* c = cups();
    // Without CUPS the size is still good, but the name stays empty.
    if (!c) return media;
    if (pwg_media_t* known = c->MediaForSize(width, length)) {
        media.name = known->pwg;
    } else {
        char name[128];
        c->FormatSizeName(name, sizeof name, "custom", nullptr, width, length, nullptr);
        media.name = name;
    }
    return media;
}

PrinterMedia file_media() {
    PrinterMedia media = locale_media();
    // 635 is a quarter of an inch, 75 dots at 300 to the inch.
    media.left = media.top = media.right = media.bottom = file_margin;
    return media;
}

std::string describe_media(const PrinterMedia& media) {
    const CupsLibrary* c = cups();
    pwg_media_t* known = c && !media.name.empty() ? c->MediaForPWG(media.name.c_str()) : nullptr;
    // CUPS can describe a custom name as well, so the prefix decides, and such a sheet is titled
    // "Custom".
    bool custom = media.name.rfind("custom_", 0) == 0;
    std::string title = known && known->ppd && !custom ? known->ppd : "Custom";
    // A named sheet by its nominal size: a PPD's points round it off.
    int width = known ? known->width : media.width, length = known ? known->length : media.length;
    // The unit is the one the name ends in; an empty name gives millimetres.
    bool inches = media.name.size() > 2 && media.name.compare(media.name.size() - 2, 2, "in") == 0;
    char size[64];
    // Rounded to hundredths of an inch, or to tenths of a millimetre: 21590 / 25.4 is 850, shown
    // as 8.5, and 21000 shows as 210. %g drops the zeros at the end.
    if (inches)
        std::snprintf(size, sizeof size, "%g x %g in", std::round(width / 25.4) / 100, std::round(length / 25.4) / 100);
    else
        std::snprintf(size, sizeof size, "%g x %g mm", std::round(width / 10.0) / 10, std::round(length / 10.0) / 10);
    return title + ", " + size;
}

}  // namespace gdi
