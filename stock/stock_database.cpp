// The stock the dialog offers, and the geometry every product shares.
#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <set>
#include <sstream>

#include "stock/stock.h"

namespace {

// Builds one sorted list of stock on first use and answers every lookup from it. load() takes the
// templates of the first data folder that yields any, adds the built-in products whose names are
// missing, and sorts without regard to case. database() keeps the result until the program ends,
// so pointers from find_stock stay good and the dialog can compare them. Cell counts and positions
// come from the same layouts.
std::string lower(std::string s) {
    for (char& c : s) c = char(std::tolower((unsigned char)c));
    return s;
}

// The folders $XDG_DATA_DIRS names, in order, as the freedesktop rules read it.
std::vector<std::string> data_folders() {
    const char* dirs = getenv("XDG_DATA_DIRS");
    // An empty variable counts as unset. Relative and empty entries are dropped: "/a::b:/c" gives
    // /a and /c.
    std::string list = dirs && *dirs ? dirs : "/usr/local/share:/usr/share";
    std::vector<std::string> folders;
    std::stringstream in(list);
    for (std::string folder; std::getline(in, folder, ':');)
        if (!folder.empty() && folder[0] == '/') folders.push_back(folder);
    return folders;
}

struct Database {
    std::vector<LabelStock> stock;
    std::vector<std::string> messages;
    std::vector<LeftOutProduct> left_out;
};

Database load() {
    Database d;
    for (const std::string& folder : data_folders()) {
        d.stock = read_template_folder(folder + "/libglabels-3.0/templates", d.messages, &d.left_out);
        if (!d.stock.empty()) break;
    }
    // The built-in products stand in for what the files lack (the files have no 62 x 29 mm
    // roll, for one).
    std::set<std::string> names;
    for (const LabelStock& s : d.stock) names.insert(lower(s.name()));
    for (LabelStock& s : builtin_stock())
        if (!names.count(lower(s.name()))) d.stock.push_back(std::move(s));
    std::stable_sort(d.stock.begin(), d.stock.end(),
                     [](const LabelStock& a, const LabelStock& b) { return lower(a.name()) < lower(b.name()); });
    return d;
}

bool database_read = false;

const Database& database() {
    static const Database d = load();
    database_read = true;
    return d;
}

// The product as the whole database would give it, from only the files of the first template
// folder that name its part number (the name's last word): a product equal to another in a
// file that does not name it, or one of the built-in table, is not found so.
std::optional<LabelStock> named_in_mentioning_files(const std::string& name) {
    std::string wanted = lower(name);
    size_t space = wanted.find_last_of(' ');
    if (space == std::string::npos || space + 1 == wanted.size()) return std::nullopt;
    std::vector<std::string> words = {wanted.substr(space + 1)};
    for (const std::string& folder : data_folders()) {
        std::vector<std::string> messages;
        bool hasFiles = false;
        std::vector<LabelStock> found =
            read_template_folder_mentioning(folder + "/libglabels-3.0/templates", words, messages, &hasFiles);
        if (!hasFiles) continue;
        for (LabelStock& s : found)
            if (lower(s.name()) == wanted) return std::move(s);
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

int LabelStock::labels_per_sheet() const {
    long long n = 0;
    for (const StockLayout& l : layouts) n += (long long)l.nx * l.ny;
    return n > INT_MAX ? INT_MAX : int(n);
}

// Yields as many cells as labels_per_sheet counts, and FirstCell's index relies on this order:
// with 3 across, cell 4 is the second label of the second row.
std::vector<StockCell> sheet_cells(const LabelStock& stock) {
    std::vector<StockCell> cells;
    for (const StockLayout& l : stock.layouts)
        for (int row = 0; row < l.ny; ++row)
            for (int column = 0; column < l.nx; ++column)
                cells.push_back(StockCell{l.x0 + column * l.dx, l.y0 + row * l.dy});
    return cells;
}

const std::vector<LabelStock>& stock_database() { return database().stock; }
const std::vector<std::string>& stock_database_messages() { return database().messages; }

std::optional<LabelStock> stock_named(const std::string& name) {
    if (!database_read)
        if (std::optional<LabelStock> found = named_in_mentioning_files(name)) return found;
    const LabelStock* s = find_stock(name);
    return s ? std::optional<LabelStock>(*s) : std::nullopt;
}

const LabelStock* find_stock(const std::string& name) {
    std::string wanted = lower(name);
    for (const LabelStock& s : stock_database())
        if (lower(s.name()) == wanted) return &s;
    return nullptr;
}

std::string why_not_offered(const std::string& name) {
    std::string wanted = lower(name);
    for (const LeftOutProduct& product : database().left_out)
        if (lower(product.name) == wanted) return product.message;
    return "";
}

// Words may come in any order and match inside longer ones, so "l71 avery" finds "Avery L7160". An
// empty search matches everything.
bool stock_matches(const LabelStock& stock, const std::string& search) {
    std::string haystack = lower(stock.brand + " " + stock.part + " " + stock.description);
    std::stringstream words(lower(search));
    for (std::string word; words >> word;)
        if (haystack.find(word) == std::string::npos) return false;
    return true;
}
