// Reading the glabels template files with expat: each file whole or not at all, so that a
// damaged file costs only its own products.
#include <dirent.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "stock/expat_library.h"
#include "stock/stock.h"

namespace {

// Turns a folder of template files into a list of label products. read_template_folder parses the
// paper sizes first, then gives each template file a FileReader of its own that looks sizes up in
// that first result. During a parse, expat calls start_element and end_element, which build the
// product at the back of `stock` and drop it at its end tag if it proved unusable. Products
// defined as equal to another wait until all files are read, since the other may be in a later
// file.
struct PaperSize {
    double width = 0, height = 0;
};

// What the parse of one file has gathered so far.
struct FileReader {
    // Borrowed, and used without a null test by start_template: set it before parsing, and keep
    // the map alive until the parse ends.
    const std::map<std::string, PaperSize>* papers = nullptr;
    std::vector<LabelStock> stock;
    std::vector<std::pair<LabelStock, std::string>> equivalents;  // the product, the part it equals
    std::map<std::string, PaperSize> paper_sizes;                 // when it is paper-sizes.xml
    // While this is set, stock.back() is the template being read. The label, margin and layout
    // steps rely on that.
    bool in_template = false;
    // Set from the brand and part when a template opens; the later steps only ever clear it.
    bool template_usable = false;
    std::string problem;  // the first template the file holds that cannot be used
    // Set only while parse_file runs the parser, so that end_element can ask for the line number.
    XML_Parser parser = nullptr;
};

const char* attribute(const XML_Char** attributes, const char* name) {
    // expat passes names and values in turn, with a null pointer after the last pair.
    for (int i = 0; attributes[i]; i += 2)
        if (std::strcmp(attributes[i], name) == 0) return attributes[i + 1];
    return nullptr;
}

// Only clears `ok` and never sets it, so several calls can share one flag. A missing width gives 0
// with `ok` still true, which is why callers also test their sizes for <= 0.
double length_of(const XML_Char** attributes, const char* name, bool& ok) {
    const char* text = attribute(attributes, name);
    double points = 0;
    // An empty or missing position is the sheet's edge; a size that is there must be a size.
    if (!text || !*text) return 0;
    if (!parse_length(text, points)) ok = false;
    return points;
}

void start_template(FileReader& r, const XML_Char** a) {
    LabelStock s;
    const char* brand = attribute(a, "brand");
    const char* part = attribute(a, "part");
    const char* description = attribute(a, "_description");
    if (!description) description = attribute(a, "description");
    s.brand = brand ? brand : "";
    s.part = part ? part : "";
    s.description = description ? description : "";
    r.in_template = true;
    r.template_usable = !s.brand.empty() && !s.part.empty();
    if (const char* equiv = attribute(a, "equiv")) {
        // Only the names are known here; the geometry is copied once all files are read. Clearing
        // in_template makes the handlers pass over the rest of this element.
        r.equivalents.emplace_back(s, equiv);
        r.in_template = false;
        return;
    }
    const char* paper = attribute(a, "size");
    s.paper = paper ? paper : "";
    bool ok = true;
    // These two give the page size in the template itself; any other value is the id of an entry
    // in the paper sizes.
    if (s.paper == "Other" || s.paper == "roll") {
        s.page_width = length_of(a, "width", ok);
        s.page_height = length_of(a, "height", ok);
    } else {
        auto found = r.papers->find(s.paper);
        if (found != r.papers->end()) s.page_width = found->second.width, s.page_height = found->second.height;
    }
    if (!ok || s.page_width <= 0 || s.page_height <= 0) r.template_usable = false;
    // Added even when already unusable: the elements inside need an entry to fill, and end_element
    // takes it out again.
    r.stock.push_back(s);
}

void start_label(FileReader& r, const char* name, const XML_Char** a) {
    LabelStock& s = r.stock.back();
    bool ok = true;
    if (std::strcmp(name, "Label-rectangle") == 0 || std::strcmp(name, "Label-ellipse") == 0) {
        s.label_width = length_of(a, "width", ok);
        s.label_height = length_of(a, "height", ok);
        // Only the test page draws the corner: one the file garbles (round="in") is square.
        bool cornerOk = true;
        s.corner = length_of(a, "round", cornerOk);
        if (!cornerOk) s.corner = 0;
        // The character after "Label-" tells the two apart: 'e' for ellipse, 'r' for rectangle.
        s.shape = name[6] == 'e' ? StockShape::Round : StockShape::Rectangle;
    } else {  // Label-round and Label-cd: a disc
        // Any other "Label-" element lands here too; without a radius its size is 0 and the
        // template is dropped. A radius of 1in is 72 points, so the label is 144 wide and high.
        double radius = length_of(a, "radius", ok);
        s.label_width = s.label_height = 2 * radius;
        s.shape = StockShape::Round;
    }
    if (!ok || s.label_width <= 0 || s.label_height <= 0) r.template_usable = false;
}

void start_layout(FileReader& r, const XML_Char** a) {
    StockLayout l;
    bool ok = true;
    const char* nx = attribute(a, "nx");
    const char* ny = attribute(a, "ny");
    // atoi gives 0 for text that is no number, so a missing and a garbled count are both refused
    // below.
    l.nx = nx ? std::atoi(nx) : 0;
    l.ny = ny ? std::atoi(ny) : 0;
    l.x0 = length_of(a, "x0", ok);
    l.y0 = length_of(a, "y0", ok);
    l.dx = length_of(a, "dx", ok);
    l.dy = length_of(a, "dy", ok);
    // One bad layout rules out the whole template, even if its other layouts are good.
    if (!ok || l.nx <= 0 || l.ny <= 0 || l.nx > 1000 || l.ny > 1000) r.template_usable = false;
    r.stock.back().layouts.push_back(l);
}

void XMLCALL start_element(void* data, const XML_Char* name, const XML_Char** a) {
    auto& r = *static_cast<FileReader*>(data);
    if (std::strcmp(name, "Paper-size") == 0) {
        const char* id = attribute(a, "id");
        bool ok = true;
        PaperSize p{length_of(a, "width", ok), length_of(a, "height", ok)};
        if (id && ok) r.paper_sizes[id] = p;
    } else if (std::strcmp(name, "Template") == 0) {
        start_template(r, a);
    } else if (!r.in_template) {
        // Outside an open template `stock` may be empty, so the branches below, which use its last
        // entry, must come after this test.
        return;
    } else if (std::strncmp(name, "Label-", 6) == 0) {
        start_label(r, name, a);
    } else if (std::strcmp(name, "Markup-margin") == 0) {
        bool ok = true;
        // `ok` is not looked at: a garbled margin counts as 0 and does not cost the product.
        r.stock.back().margin = length_of(a, "size", ok);
    } else if (std::strcmp(name, "Layout") == 0) {
        start_layout(r, a);
    }
}

// A label printer's roll is a page that holds one label of its own size. The files describe
// such labels standing up, as the printer feeds them; an address reads across the long side.
void finish_roll(LabelStock& s) {
    // A difference of up to one point still counts as the same size, which allows for rounding
    // between units.
    if (s.labels_per_sheet() != 1 || std::abs(s.page_width - s.label_width) > 1 ||
        std::abs(s.page_height - s.label_height) > 1)
        return;
    s.roll = true;
    if (s.label_height > s.label_width) {
        // A label of 81 x 252 points becomes 252 x 81, and the page follows it.
        std::swap(s.label_width, s.label_height);
        s.page_width = s.label_width, s.page_height = s.label_height;
    }
    // The layout read from the file described the label before any turn, so one at the origin with
    // the label's final size replaces it.
    s.layouts = {StockLayout{1, 1, 0, 0, s.label_width, s.label_height}};
}

void XMLCALL end_element(void* data, const XML_Char* name) {
    auto& r = *static_cast<FileReader*>(data);
    // The end of an "equiv" template stops here too, as it added nothing to `stock`.
    if (std::strcmp(name, "Template") != 0 || !r.in_template) return;
    r.in_template = false;
    LabelStock& s = r.stock.back();
    // A template can close without any Layout element, which no earlier step would notice.
    if (s.layouts.empty() || s.label_width <= 0) r.template_usable = false;
    if (!r.template_usable) {
        // Only the first dropped product of a file is reported; `s` refers into `stock`, so its
        // name must be read before pop_back.
        if (r.problem.empty())
            r.problem = "line " + std::to_string(expat()->GetCurrentLineNumber(r.parser)) + ": " + s.name() +
                        " has no usable size or layout";
        r.stock.pop_back();
        return;
    }
    finish_roll(s);
}

bool read_whole(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    bytes = all.str();
    // An empty file still counts as read; expat then reports that it holds no element.
    return !in.bad();
}

// Parses one file into `r`; the reason when it could not be parsed.
std::string parse_file(const std::string& path, FileReader& r) {
    std::string bytes;
    if (!read_whole(path, bytes)) return "cannot be read";
    const ExpatLibrary* x = expat();
    if (!x) return "cannot be read without the XML library (libexpat.so.1)";
    XML_Parser parser = x->ParserCreate(nullptr);
    if (!parser) return "no memory to read it";
    r.parser = parser;
    x->SetUserData(parser, &r);
    x->SetElementHandler(parser, start_element, end_element);
    std::string reason;
    // The final 1 says that this is the whole document, so a file cut short is an error. The line
    // and the reason must be fetched before the parser is freed. After an error `r` may hold
    // products already gathered, which the caller has to discard.
    if (x->Parse(parser, bytes.data(), int(bytes.size()), 1) == XML_STATUS_ERROR)
        reason = "line " + std::to_string(x->GetCurrentLineNumber(parser)) + ": " + x->ErrorString(x->GetErrorCode(parser));
    x->ParserFree(parser);
    r.parser = nullptr;
    return reason;
}

std::vector<std::string> template_files(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (!dir) return names;
    const std::string suffix = "-templates.xml";
    while (dirent* e = readdir(dir)) {
        std::string name = e->d_name;
        // The name must be longer than the suffix, so a file called just "-templates.xml" is
        // passed over.
        if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            names.push_back(name);
    }
    closedir(dir);
    // readdir gives no fixed order. Sorting keeps the product list, and the choice between
    // products of the same name, the same from run to run.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

// Converts to points, 72 to the inch: "25.4mm" gives 72 and "1.5 in" gives 108, while a bare
// number is already in points. The limit of 100000 applies to the number before its unit. `points`
// is left untouched on failure, and length_of relies on this to return 0.
bool parse_length(const char* text, double& points) {
    char* end = nullptr;
    double value = std::strtod(text, &end);
    if (end == text || value < 0 || value > 100000) return false;
    while (*end == ' ') ++end;
    double scale = 0;
    if (!*end || std::strcmp(end, "pt") == 0) scale = 1;
    else if (std::strcmp(end, "mm") == 0) scale = 72 / 25.4;
    else if (std::strcmp(end, "cm") == 0) scale = 72 / 2.54;
    else if (std::strcmp(end, "in") == 0) scale = 72;
    else if (std::strcmp(end, "pc") == 0) scale = 12;
    // Still 0 when the unit is unknown or something follows it: "3 in" is accepted, "3in " is not.
    if (scale == 0) return false;
    points = value * scale;
    return true;
}

std::vector<LabelStock> read_template_folder(const std::string& folder, std::vector<std::string>& messages) {
    FileReader papers;
    std::map<std::string, PaperSize> none;
    papers.papers = &none;
    std::string reason = parse_file(folder + "/paper-sizes.xml", papers);
    // A failure here is only reported; the template files are read all the same.
    if (!reason.empty()) messages.push_back(folder + "/paper-sizes.xml: " + reason);

    std::vector<LabelStock> all;
    std::vector<std::pair<LabelStock, std::string>> equivalents;
    for (const std::string& name : template_files(folder)) {
        FileReader r;
        r.papers = &papers.paper_sizes;
        std::string path = folder + "/" + name;
        reason = parse_file(path, r);
        if (!reason.empty()) {
            messages.push_back(path + ": " + reason + "; its products are left out");
            continue;
        }
        if (!r.problem.empty()) messages.push_back(path + ": " + r.problem);
        all.insert(all.end(), r.stock.begin(), r.stock.end());
        equivalents.insert(equivalents.end(), r.equivalents.begin(), r.equivalents.end());
    }

    // An "equiv" product is another of the same brand under its own part number.
    std::map<std::string, size_t> byName;
    // emplace keeps the first product of a name. The map holds indexes, not pointers, because
    // `all` grows in the loop below and may move its elements.
    for (size_t i = 0; i < all.size(); ++i) byName.emplace(all[i].name(), i);
    for (const auto& [product, part] : equivalents) {
        // This key has to be spelled as name() spells it. Products added in this loop don't enter
        // the map, so an "equiv" can't point to another "equiv".
        auto found = byName.find(product.brand + " " + part);
        if (found == byName.end()) {
            messages.push_back(product.name() + ": the product it equals, " + part + ", is not there");
            continue;
        }
        // A copy, not a reference, since push_back may move the elements. It takes over size,
        // shape and layouts, and keeps the other product's description if this one has none.
        LabelStock s = all[found->second];
        s.part = product.part;
        if (!product.description.empty()) s.description = product.description;
        all.push_back(s);
    }
    return all;
}
