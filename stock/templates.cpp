// Reading the glabels template files with expat: each file whole or not at all, so that a
// damaged file costs only its own products.
#include <dirent.h>

#include <wholefile.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>

#include "stock/expat_library.h"
#include "stock/stock.h"
#include <translate.h>

namespace {

// Template files are some tens of kilobytes; a file a hundred times that size is no template file.
constexpr DWORD kTemplateFileLimit = 4 << 20;
// A file that leaves out more products than this says so once for the rest.
constexpr size_t kMessagesPerFile = 20;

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
    const std::map<std::string, PaperSize>* papers = nullptr;
    std::vector<LabelStock> stock;
    std::vector<std::pair<LabelStock, std::string>> equivalents;  // the product, the part it equals
    std::map<std::string, PaperSize> paper_sizes;                 // when it is paper-sizes.xml
    int depth = 0;            // <Template> elements open
    bool in_product = false;  // the outermost one describes a product of its own (not an "equiv")
    LabelStock product;
    unsigned long line = 0;   // where the product begins
    std::string trouble;      // why the product cannot be offered, once that is known
    std::vector<LeftOutProduct> left_out;  // "line 12: Brand Part is not offered: why"
    XML_Parser parser = nullptr;
};

const char* attribute(const XML_Char** attributes, const char* name) {
    // expat passes names and values in turn, with a null pointer after the last pair.
    for (int i = 0; attributes[i]; i += 2)
        if (std::strcmp(attributes[i], name) == 0) return attributes[i + 1];
    return nullptr;
}

void trouble(FileReader& r, const std::string& why) {
    if (r.trouble.empty()) r.trouble = why;
}

double length_of(FileReader& r, const XML_Char** attributes, const char* name) {
    const char* text = attribute(attributes, name);
    double points = 0;
    // An empty or missing position is the sheet's edge; a size that is there must be a size.
    if (!text || !*text) return 0;
    if (!parse_length(text, points)) trouble(r, Said(N_("%s=\"%s\" is no length"), {name, ProgramText(text)}));
    return points;
}

// A whole number of labels across or down; 0, which no layout may have, for anything else.
int count_of(const XML_Char** attributes, const char* name) {
    const char* text = attribute(attributes, name);
    if (!text) return 0;
    char* end = nullptr;
    errno = 0;
    long value = std::strtol(text, &end, 10);
    if (end == text || *end || errno == ERANGE || value < 0 || value > kMostAcross) return 0;
    return int(value);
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
    if (const char* equiv = attribute(a, "equiv")) {
        r.equivalents.emplace_back(s, equiv);
        return;
    }
    r.in_product = true;
    r.trouble.clear();
    r.line = expat()->GetCurrentLineNumber(r.parser);
    const char* paper = attribute(a, "size");
    s.paper = paper ? paper : "";
    if (s.paper == "Other" || s.paper == "roll") {
        s.page_width = length_of(r, a, "width");
        s.page_height = length_of(r, a, "height");
    } else {
        auto found = r.papers->find(s.paper);
        if (found == r.papers->end()) trouble(r, Said(N_("its paper, \"%s\", is not among the paper sizes"), {ProgramText(s.paper)}));
        else s.page_width = found->second.width, s.page_height = found->second.height;
    }
    r.product = std::move(s);
}

void start_label(FileReader& r, const char* name, const XML_Char** a) {
    LabelStock& s = r.product;
    if (std::strcmp(name, "Label-rectangle") == 0 || std::strcmp(name, "Label-ellipse") == 0) {
        s.label_width = length_of(r, a, "width");
        s.label_height = length_of(r, a, "height");
        // Only the test page draws the corner: one the file garbles (round="in") is square, and
        // one rounder than the label is as round as it can be.
        double corner = 0;
        const char* round = attribute(a, "round");
        if (round && parse_length(round, corner))
            s.corner = std::min(corner, std::min(s.label_width, s.label_height) / 2);
        s.shape = name[6] == 'e' ? StockShape::Round : StockShape::Rectangle;
    } else {  // Label-round and Label-cd: a disc
        double radius = length_of(r, a, "radius");
        s.label_width = s.label_height = 2 * radius;
        s.shape = StockShape::Round;
    }
}

void start_layout(FileReader& r, const XML_Char** a) {
    // Past the limit the layouts are not kept: the product is refused for them anyway.
    if (r.product.layouts.size() == kMostLayouts) {
        trouble(r, _("it has more layouts than a sheet has room for"));
        return;
    }
    StockLayout l;
    l.nx = count_of(a, "nx");
    l.ny = count_of(a, "ny");
    l.x0 = length_of(r, a, "x0");
    l.y0 = length_of(r, a, "y0");
    l.dx = length_of(r, a, "dx");
    l.dy = length_of(r, a, "dy");
    r.product.layouts.push_back(l);
}

void XMLCALL start_element(void* data, const XML_Char* name, const XML_Char** a) {
    auto& r = *static_cast<FileReader*>(data);
    if (std::strcmp(name, "Template") == 0) {
        // A template inside another is no product, and makes the one around it none either.
        if (++r.depth == 1) start_template(r, a);
        else if (r.in_product) trouble(r, _("it holds another template inside it"));
        return;
    }
    if (r.depth == 0 && std::strcmp(name, "Paper-size") == 0) {
        const char* id = attribute(a, "id");
        double width = 0, height = 0;
        const char* w = attribute(a, "width");
        const char* h = attribute(a, "height");
        if (id && w && h && parse_length(w, width) && parse_length(h, height)) r.paper_sizes[id] = {width, height};
        return;
    }
    if (r.depth != 1 || !r.in_product) return;
    if (std::strncmp(name, "Label-", 6) == 0) start_label(r, name, a);
    else if (std::strcmp(name, "Markup-margin") == 0) r.product.margin = length_of(r, a, "size");
    else if (std::strcmp(name, "Layout") == 0) start_layout(r, a);
}

// A label printer's roll is a page that holds one label of its own size. The files describe
// such labels standing up, as the printer feeds them; an address reads across the long side.
void finish_roll(LabelStock& s) {
    if (s.layouts.size() != 1 || s.labels_per_sheet() != 1 || std::abs(s.page_width - s.label_width) > 1 ||
        std::abs(s.page_height - s.label_height) > 1)
        return;
    s.roll = true;
    if (s.label_height > s.label_width) {
        std::swap(s.label_width, s.label_height);
        s.page_width = s.label_width, s.page_height = s.label_height;
    }
    s.layouts = {StockLayout{1, 1, 0, 0, s.label_width, s.label_height}};
}

void finish_product(FileReader& r) {
    r.in_product = false;
    LabelStock& s = r.product;
    if (r.trouble.empty()) r.trouble = stock_problem(s);
    if (r.trouble.empty()) {
        finish_roll(s);
        r.stock.push_back(std::move(s));
        return;
    }
    std::string name = ProgramText(s.name());
    std::string shown = s.name() == " " ? std::string(_("a template without a name")) : name;
    r.left_out.push_back({name, Said(N_("line %s: %s is not offered: %s"), {std::to_string(r.line), shown, r.trouble})});
}

void XMLCALL end_element(void* data, const XML_Char* name) {
    auto& r = *static_cast<FileReader*>(data);
    if (std::strcmp(name, "Template") != 0 || r.depth == 0) return;
    if (--r.depth == 0 && r.in_product) finish_product(r);
}

// What the system says of a file that cannot be read, as a phrase.
std::string reason_of(UINT error) {
    char text[128] = "";
    if (FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, error, 0, text, sizeof text, nullptr) == 0) return _("cannot be read");
    std::string reason = text;
    if (!reason.empty() && reason.back() == '.') reason.pop_back();
    if (!reason.empty()) reason[0] = char(std::tolower((unsigned char)reason[0]));
    return Said(N_("cannot be read: %s"), {reason});
}

// Parses a file's bytes into `r`; the reason when they could not be parsed.
std::string parse_bytes(const std::string& bytes, FileReader& r) {
    const ExpatLibrary* x = expat();
    if (!x) return _("cannot be read without the XML library (libexpat.so.1)");
    XML_Parser parser = x->ParserCreate(nullptr);
    if (!parser) return _("no memory to read it");
    r.parser = parser;
    x->SetUserData(parser, &r);
    x->SetElementHandler(parser, start_element, end_element);
    std::string reason;
    if (x->Parse(parser, bytes.data(), int(bytes.size()), 1) == XML_STATUS_ERROR)
        reason = Said(N_("line %s: %s"), {std::to_string(x->GetCurrentLineNumber(parser)), x->ErrorString(x->GetErrorCode(parser))});
    x->ParserFree(parser);
    r.parser = nullptr;
    return reason;
}

// Reads a file whole into `bytes`; the reason when it could not be read.
std::string read_file(const std::string& path, std::string& bytes) {
    UINT error = 0;
    return ReadWholeFile(ProgramText(path).c_str(), kTemplateFileLimit, 0, &bytes, &error) ? std::string() : reason_of(error);
}

// Parses one file into `r`; the reason when it could not be read or parsed.
std::string parse_file(const std::string& path, FileReader& r) {
    std::string bytes;
    std::string reason = read_file(path, bytes);
    return reason.empty() ? parse_bytes(bytes, r) : reason;
}

// Whether `bytes` hold `word` (lower case) in any case: compared only where its first
// character stands, which memchr finds far faster than a comparison at every byte.
bool mentions(const std::string& bytes, const std::string& word) {
    if (word.empty()) return true;
    const char* end = bytes.data() + bytes.size();
    const char cases[2] = {word[0], char(std::toupper((unsigned char)word[0]))};
    for (int k = 0; k < (cases[1] == cases[0] ? 1 : 2); ++k) {
        char first = cases[k];
        for (const char* at = bytes.data(); size_t(end - at) >= word.size(); ++at) {
            at = static_cast<const char*>(std::memchr(at, first, size_t(end - at) - word.size() + 1));
            if (!at) break;
            size_t i = 1;
            while (i < word.size() && std::tolower((unsigned char)at[i]) == (unsigned char)word[i]) ++i;
            if (i == word.size()) return true;
        }
    }
    return false;
}

// Whether `bytes` hold one of `words` (lower case) in any case.
bool mentions(const std::string& bytes, const std::vector<std::string>& words) {
    for (const std::string& word : words)
        if (mentions(bytes, word)) return true;
    return false;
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

bool parse_length(const char* text, double& points) {
    char* end = nullptr;
    double value = std::strtod(text, &end);
    if (end == text || !std::isfinite(value) || value < 0 || value > 100000) return false;
    while (*end == ' ') ++end;
    double scale = 0;
    if (!*end || std::strcmp(end, "pt") == 0) scale = 1;
    else if (std::strcmp(end, "mm") == 0) scale = 72 / 25.4;
    else if (std::strcmp(end, "cm") == 0) scale = 72 / 2.54;
    else if (std::strcmp(end, "in") == 0) scale = 72;
    else if (std::strcmp(end, "pc") == 0) scale = 12;
    if (scale == 0) return false;
    points = value * scale;
    return true;
}

std::vector<LabelStock> read_template_folder(const std::string& folder, std::vector<std::string>& messages,
                                             std::vector<LeftOutProduct>* leftOut) {
    return read_template_folder_mentioning(folder, {}, messages, nullptr, leftOut);
}

std::vector<LabelStock> read_template_folder_mentioning(const std::string& folder, const std::vector<std::string>& words,
                                                        std::vector<std::string>& messages, bool* hasFiles,
                                                        std::vector<LeftOutProduct>* leftOut) {
    // A folder without template files is no template folder: nothing to say of it.
    std::vector<std::string> files = template_files(folder);
    if (hasFiles) *hasFiles = !files.empty();
    if (files.empty()) return {};
    FileReader papers;
    std::map<std::string, PaperSize> none;
    papers.papers = &none;
    std::string reason = parse_file(folder + "/paper-sizes.xml", papers);
    if (!reason.empty()) messages.push_back(ProgramText(folder) + "/paper-sizes.xml: " + reason);

    std::vector<LabelStock> all;
    std::vector<std::pair<LabelStock, std::string>> equivalents;
    for (const std::string& name : files) {
        FileReader r;
        r.papers = &papers.paper_sizes;
        std::string path = folder + "/" + name;
        std::string shown = ProgramText(path);
        std::string bytes;
        reason = read_file(path, bytes);
        if (reason.empty() && !words.empty() && !mentions(bytes, words)) continue;
        if (reason.empty()) reason = parse_bytes(bytes, r);
        if (!reason.empty()) {
            messages.push_back(Said(N_("%s: %s; its products are left out"), {shown, reason}));
            continue;
        }
        for (LeftOutProduct& product : r.left_out) {
            product.message = shown + ": " + product.message;
            if (leftOut) leftOut->push_back(product);
        }
        for (size_t i = 0; i < r.left_out.size() && i < kMessagesPerFile; ++i) messages.push_back(r.left_out[i].message);
        if (r.left_out.size() > kMessagesPerFile)
            messages.push_back(Said(N_("%s: %s more products are not offered"),
                                    {shown, std::to_string(r.left_out.size() - kMessagesPerFile)}));
        all.insert(all.end(), r.stock.begin(), r.stock.end());
        equivalents.insert(equivalents.end(), r.equivalents.begin(), r.equivalents.end());
    }

    // An "equiv" product is another of the same brand under its own part number.
    std::map<std::string, size_t> byName;
    for (size_t i = 0; i < all.size(); ++i) byName.emplace(all[i].name(), i);
    for (const auto& [product, part] : equivalents) {
        if (product.brand.empty() || product.part.empty()) {
            messages.push_back(Said(N_("%s: a template that equals %s has no brand or no part number"),
                                    {ProgramText(folder), ProgramText(part)}));
            continue;
        }
        auto found = byName.find(product.brand + " " + part);
        if (found == byName.end()) {
            messages.push_back(Said(N_("%s: the product it equals, %s, is not there"),
                                    {ProgramText(product.name()), ProgramText(part)}));
            continue;
        }
        LabelStock s = all[found->second];
        s.part = product.part;
        if (!product.description.empty()) s.description = product.description;
        all.push_back(s);
    }
    return all;
}
