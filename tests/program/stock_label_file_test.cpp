// A label file printed on named stock without a display, as the command line prints it: the
// PDF read back with pdftotext, and each way it can fail, each in one line.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <cmath>
#include <string>
#include <vector>

#include "../platform/gdi/printer_pdf_text.h"
#include "../temp_folder.h"
#include "addresses/addresses.h"
#include "labels/labels.h"
#include "stock/print_label_file.h"
#include "stock/stock.h"

namespace {

// The offset of 100 gives labels 0 to 899 numbers of three digits, so that sorting them as text
// also sorts them by number: Line(0, 0) is "Person 100", Line(24, 3) is "Code 124". n must be 0 to
// 3.
std::string Line(int label, int n) {
    const char* words[] = {"Person", "Street", "Town", "Code"};
    return std::string(words[n]) + " " + std::to_string(100 + label);
}

// A label file of `count` labels, written in the reverse of the order they sort in.
std::string LabelFile(int count) {
    std::string bytes;
    // Counting down lets the tests tell list order from file order: printed as the file stands, 25
    // labels would start with "Person 124" in the first cell.
    for (int i = count - 1; i >= 0; --i) {
        // The braces zero the record, so the bytes after each line's end are the same from run to
        // run. strcpy checks no length, so each line must fit its field with its terminating zero.
        LabelRecord record{};
        for (int n = 0; n < 4; ++n) std::strcpy(record.Line[n], Line(i, n).c_str());
        // The file is the records' raw bytes one after another, with no header; a count of 0 would
        // give an empty file.
        bytes.append(reinterpret_cast<const char*>(&record), sizeof record);
    }
    return bytes;
}

// Calls PrintLabelFile in the test's own process. The environment is set in the constructor, so it
// is in place before a test's body makes its first call; the folder is a member and so exists
// before the constructor's body uses its path.
class LabelFileOnStock : public ::testing::Test {
protected:
    LabelFileOnStock() {
        // With neither variable set there is no display to connect to by default, so a print that
        // succeeds shows that it needs none.
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        // The built-in products, no print server, settings of the test's own.
        setenv("XDG_DATA_DIRS", folder.path.c_str(), 1);
        // The tests below write quorvane/settings in this folder to stand for choices saved
        // earlier; without such a file the defaults hold.
        setenv("XDG_CONFIG_HOME", folder.path.c_str(), 1);
        // Nothing makes a socket at this path, so even on a machine with a running print server
        // the tests find none.
        setenv("CUPS_SERVER", folder.at("no-cups.sock").c_str(), 1);
    }

    // TRUE makes the second member the path of a PDF file; with FALSE, as in the failures below,
    // it names a printer, and an empty name asks for the default one.
    LabelFileOutput pdf(const std::string& name) { return LabelFileOutput{TRUE, folder.at(name)}; }

    TempFolder folder;
};

// Whether a library whose file name starts so is mapped into this process.
bool library_loaded(const std::string& name) {
    // Linux lists the process's mappings here, a line each, with the mapped file's path at the
    // end. The slash put before the name ties the match to the start of a path component:
    // "libcups.so" finds /usr/lib/libcups.so.2 but not /usr/lib/libmycups.so.
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.find("/" + name) != std::string::npos) return true;
    return false;
}

// A PDF file needs no printing system: the command line prints one without loading it.
TEST_F(LabelFileOnStock, a_pdf_file_is_printed_without_the_printing_system) {
    // Libraries stay mapped from one test to the next in a process. If this one were there
    // already, linked in or loaded by an earlier test, the check after printing would say nothing
    // about this print.
    ASSERT_FALSE(library_loaded("libcups.so"));
    std::string file = folder.file("xmas.LBL", LabelFile(3));
    std::string message;
    ASSERT_EQ(PrintLabelFile(file.c_str(), "Avery L7160", pdf("xmas.pdf"), &message), LABELS_PRINTED) << message;
    // Cairo being found shows that the search does see loaded libraries, so that the next line's
    // false means something.
    EXPECT_TRUE(library_loaded("libcairo.so"));
    EXPECT_FALSE(library_loaded("libcups.so"));
}

TEST_F(LabelFileOnStock, every_label_prints_once_in_list_order_each_in_its_cell) {
    std::string file = folder.file("xmas.LBL", LabelFile(25));
    std::string message;
    // The stock is asked for in lower case, and the message must still spell it as the product
    // does.
    ASSERT_EQ(PrintLabelFile(file.c_str(), "avery l7160", pdf("xmas.pdf"), &message), LABELS_PRINTED) << message;
    EXPECT_EQ(message, "25 labels of Avery L7160 on 2 pages to " + folder.at("xmas.pdf"));

    const LabelStock* stock = find_stock("Avery L7160");
    ASSERT_TRUE(stock);
    std::vector<StockCell> cells = sheet_cells(*stock);
    std::vector<pdf_text::Page> pages = pdf_text::read(folder.at("xmas.pdf"));
    ASSERT_EQ(pages.size(), 2u);
    // A sheet has 21 cells, so 25 labels fill one page and put 4 on the next.
    const int perPage[] = {21, 4};
    // Runs on across the pages and is not reset: the first cell of page 2 must hold label 21,
    // "Person 121".
    int label = 0;
    for (size_t p = 0; p < pages.size(); ++p) {
        EXPECT_NEAR(pages[p].width, stock->page_width, 1);
        EXPECT_NEAR(pages[p].height, stock->page_height, 1);
        // Two words a line, eight a label, and none outside the labels' cells.
        EXPECT_EQ(pages[p].words.size(), size_t(8 * perPage[p])) << "page " << p + 1;
        for (int k = 0; k < perPage[p]; ++k, ++label) {
            const StockCell& cell = cells[size_t(k)];
            std::string inside;
            // Joins the words whose corner lies in the cell, in the order they were read back.
            // Text may start up to a point above the cell's top.
            for (const pdf_text::Word& w : pages[p].words)
                if (w.x >= cell.x && w.x < cell.x + stock->label_width && w.y >= cell.y - 1 &&
                    w.y < cell.y + stock->label_height)
                    inside += (inside.empty() ? "" : " ") + w.text;
            // For label 21 this is "Person 121 Street 121 Town 121 Code 121". As the page's word
            // count is checked too, a word outside the cells or a label printed twice fails the
            // test.
            std::string wanted;
            for (int n = 0; n < 4; ++n) wanted += (n ? " " : "") + Line(label, n);
            EXPECT_EQ(inside, wanted) << "page " << p + 1 << " cell " << k;
        }
    }
}

// The table keeps 430 labels, a printed file all it holds: more than one read of the table's size.
TEST_F(LabelFileOnStock, a_file_of_more_labels_than_the_table_keeps_prints_them_all) {
    std::string file = folder.file("many.LBL", LabelFile(1000));
    std::string message;
    ASSERT_EQ(PrintLabelFile(file.c_str(), "Avery L7160", pdf("many.pdf"), &message), LABELS_PRINTED) << message;
    // 47 full sheets of 21 take 987 labels, and the last 13 need a 48th.
    EXPECT_EQ(message, "1000 labels of Avery L7160 on 48 pages to " + folder.at("many.pdf"));
    std::vector<pdf_text::Page> pages = pdf_text::read(folder.at("many.pdf"));
    ASSERT_EQ(pages.size(), 48u);
    // Each label once: its first line's number after each "Person".
    std::map<std::string, int> printed;
    // The number is taken to be the word right after "Person". Testing i + 1 against the size
    // keeps that look ahead inside the page, also on a page without words.
    for (const pdf_text::Page& page : pages)
        for (size_t i = 0; i + 1 < page.words.size(); ++i)
            if (page.words[i].text == "Person") ++printed[page.words[i + 1].text];
    EXPECT_EQ(printed.size(), 1000u);
    // The keys are strings and sort as text: the numbers run from 100 to 1099, yet "999" comes
    // last, since "1099" sorts among those that begin with 1.
    EXPECT_EQ(printed.begin()->first, "100");
    EXPECT_EQ(printed.rbegin()->first, "999");
    for (const auto& [number, times] : printed) EXPECT_EQ(times, 1) << number;
}

TEST_F(LabelFileOnStock, a_saved_face_that_has_gone_gives_way_to_the_default_and_says_so) {
    std::filesystem::create_directories(folder.at("quorvane"));
    folder.file("quorvane/settings", "face=No Such Face\n");
    std::string file = folder.file("xmas.LBL", LabelFile(3));
    std::string message;
    ASSERT_EQ(PrintLabelFile(file.c_str(), "Avery L7160", pdf("xmas.pdf"), &message), LABELS_PRINTED) << message;
    // A missing face is no failure: the result is still LABELS_PRINTED, and the remark in brackets
    // is how the user learns of it.
    EXPECT_EQ(message, "3 labels of Avery L7160 on 1 page to " + folder.at("xmas.pdf") +
                           " (the face No Such Face is not installed: printed in Helv)");
    std::vector<pdf_text::Page> pages = pdf_text::read(folder.at("xmas.pdf"));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].words.size(), 3u * 8);
}

// Records of the lines given, one a label, in that order.
std::string Records(const std::vector<std::vector<std::string>>& labels) {
    std::string bytes;
    for (const auto& lines : labels) {
        LabelRecord record{};
        // Lines not given stay empty, because the record starts zeroed; lines after the fourth are
        // dropped.
        for (size_t n = 0; n < lines.size() && n < 4; ++n) std::strcpy(record.Line[n], lines[n].c_str());
        bytes.append(reinterpret_cast<const char*>(&record), sizeof record);
    }
    return bytes;
}

// The sizes of the words on a page, to a hundredth of a point, and how many words of each.
std::map<long, int> WordSizes(const pdf_text::Page& page) {
    std::map<long, int> sizes;
    // Rounding to a whole number makes the height usable as a key: 12.341 and 12.344 both count
    // under 1234, so tiny differences in the figures read back do not pass for different sizes.
    for (const pdf_text::Word& w : page.words) ++sizes[std::lround(w.height * 100)];
    return sizes;
}

// A sheet reads as one: short and long labels alike in the size at which the longest fits.
TEST_F(LabelFileOnStock, every_label_of_a_sheet_is_set_in_one_size) {
    std::string file = folder.file("mixed.LBL", Records({{"Al Li", "1 Oak", "Ely"},
                                                         {"Bartholomew Featherstonehaugh-Smythe", "The Old Rectory",
                                                          "Little Snoring", "NR21 0AA"},
                                                         {"Cy", "2 Elm"},
                                                         {"Dora Meyer", "Hauptstrasse 7", "10115 Berlin", "Germany"}}));
    std::string message;
    ASSERT_EQ(PrintLabelFile(file.c_str(), "Avery L7160", pdf("mixed.pdf"), &message), LABELS_PRINTED) << message;
    EXPECT_EQ(message, "4 labels of Avery L7160 on 1 page to " + folder.at("mixed.pdf"));
    std::vector<pdf_text::Page> pages = pdf_text::read(folder.at("mixed.pdf"));
    ASSERT_EQ(pages.size(), 1u);
    std::map<long, int> sizes = WordSizes(pages[0]);
    ASSERT_EQ(sizes.size(), 1u) << "words of " << sizes.size() << " sizes, from " << sizes.begin()->first / 100.0
                                << " to " << sizes.rbegin()->first / 100.0 << " pt high";
    // The size the longest line fits: the long label's first line runs across the cell, to
    // its margin and not over it.
    const LabelStock* stock = find_stock("Avery L7160");
    ASSERT_TRUE(stock);
    // Stays 0 if the long word is not found whole, and then the first check below fails.
    double right = 0;
    for (const pdf_text::Word& w : pages[0].words)
        if (w.text == "Featherstonehaugh-Smythe") right = w.x + w.width;
    // Cell 1, because the long label sorts second, between "Al Li" and "Cy". The margin is the
    // stock's own but at least 1.5 mm, which is 1.5 * 72 / 25.4, or about 4.25 points.
    double cellRight = sheet_cells(*stock)[1].x + stock->label_width, margin = std::max(stock->margin, 1.5 * 72 / 25.4);
    // Bounds the size from both sides: set too small, the line would end more than a tenth of the
    // label's width short of the margin; set too large, it would run more than half a point past
    // it.
    EXPECT_GT(right, cellRight - margin - stock->label_width / 10);
    EXPECT_LT(right, cellRight - margin + 0.5);
}

// A size chosen in the dialog sets the sheet; the label too long for it alone is set smaller.
TEST_F(LabelFileOnStock, the_size_chosen_sets_the_sheet_and_a_label_too_long_for_it_is_set_smaller) {
    std::filesystem::create_directories(folder.at("quorvane"));
    // Stands for a size saved by the dialog; PrintLabelFile takes no size of its own but finds it
    // in the settings.
    folder.file("quorvane/settings", "text-size=16\n");
    std::string file = folder.file("chosen.LBL", Records({{"Al Li", "1 Oak"},
                                                          {"Bartholomew Featherstonehaugh-Smythe", "Rectory"},
                                                          {"Cy", "2 Elm"}}));
    std::string message;
    ASSERT_EQ(PrintLabelFile(file.c_str(), "Avery L7160", pdf("chosen.pdf"), &message), LABELS_PRINTED) << message;
    EXPECT_EQ(message, "3 labels of Avery L7160 on 1 page to " + folder.at("chosen.pdf") + " (1 label set smaller to fit)");
    std::vector<pdf_text::Page> pages = pdf_text::read(folder.at("chosen.pdf"));
    ASSERT_EQ(pages.size(), 1u);
    // Keyed by the word, so a word printed twice keeps its last height. Looking up a missing word
    // with [] gives 0 and adds it, which is why presence is tested with count.
    std::map<std::string, double> heights;
    for (const pdf_text::Word& w : pages[0].words) heights[w.text] = w.height;
    // Liberation Sans' box is about 1.15 of the size.
    EXPECT_NEAR(heights["Al"], 16 * 1.15, 1.0);
    EXPECT_NEAR(heights["Elm"], heights["Al"], 0.01);
    // "Rectory" would fit at 16 points by itself. It is smaller because the whole label shrinks
    // with its long first line.
    EXPECT_LT(heights["Rectory"], heights["Al"] - 2);
    EXPECT_EQ(heights.count("Featherstonehaugh-Smythe"), 1u) << "the long line is set whole";
}

// Labels of 32 x 14 mm: a short label fits at more than 6 points, a long one only below; the
// sheet is set at 6 points, and the long label alone smaller, which the message counts.
TEST_F(LabelFileOnStock, a_label_that_does_not_fit_the_sheets_size_is_set_smaller_alone_and_counted) {
    std::filesystem::create_directories(folder.at("libglabels-3.0/templates"));
    // The layout has 2 x 4 cells, room for the four labels on one page. Less a margin of 1.5 mm at
    // either side, a line has 29 mm, about 82 points, to fit in.
    folder.file("libglabels-3.0/templates/small-templates.xml",
                R"(<?xml version="1.0"?>
<Glabels-templates>
  <Template brand="Test" part="S4" size="Other" width="210mm" height="297mm" _description="Small labels">
    <Label-rectangle id="0" width="32mm" height="14mm" round="0">
      <Markup-margin size="1.5mm"/>
      <Layout nx="2" ny="4" x0="20mm" y0="20mm" dx="40mm" dy="20mm"/>
    </Label-rectangle>
  </Template>
</Glabels-templates>
)");
    // Two long labels, so that the message has to count 2 and use the plural, where the test
    // before has "1 label".
    std::string file = folder.file("small.LBL", Records({{"Al", "Oak"},
                                                         {"Bartholomew Featherstonehaugh-Smythe", "Rectory"},
                                                         {"Bartholomew Featherstonehaugh-Smythe", "Vicarage"},
                                                         {"Cy", "Elm"}}));
    std::string message;
    ASSERT_EQ(PrintLabelFile(file.c_str(), "Test S4", pdf("small.pdf"), &message), LABELS_PRINTED) << message;
    EXPECT_EQ(message, "4 labels of Test S4 on 1 page to " + folder.at("small.pdf") + " (2 labels set smaller to fit)");
    std::vector<pdf_text::Page> pages = pdf_text::read(folder.at("small.pdf"));
    ASSERT_EQ(pages.size(), 1u);
    std::map<std::string, double> heights;
    for (const pdf_text::Word& w : pages[0].words) heights[w.text] = w.height;
    EXPECT_NEAR(heights["Al"], heights["Elm"], 0.01);
    // Both labels have the same long first line, so shrinking each by itself must bring them to
    // the same size.
    EXPECT_NEAR(heights["Rectory"], heights["Vicarage"], 0.01);
    EXPECT_LT(heights["Rectory"], heights["Oak"] - 0.5);
    EXPECT_EQ(heights.count("Featherstonehaugh-Smythe"), 1u) << "the long line is set whole";
}

// The first word of each cell of the first page, in the order the cells fill.
std::vector<std::string> FirstWordsByCell(const std::string& pdf, const LabelStock& stock, size_t cells) {
    std::vector<pdf_text::Page> pages = pdf_text::read(pdf);
    std::vector<std::string> first;
    // An unreadable or empty PDF gives an empty list, which fails the caller's comparison instead
    // of reaching for a first page that is not there.
    if (pages.empty()) return first;
    std::vector<StockCell> sheet = sheet_cells(stock);
    for (size_t k = 0; k < cells && k < sheet.size(); ++k) {
        const StockCell& cell = sheet[k];
        const pdf_text::Word* top = nullptr;
        // Looks for the topmost word, and the leftmost on its line. Words within a point of each
        // other in height count as one line: with "Home" at y 50.0, x 60 and "Abe" at y 50.4, x
        // 20, "Abe" wins though it lies slightly lower.
        for (const pdf_text::Word& w : pages[0].words)
            if (w.x >= cell.x && w.x < cell.x + stock.label_width && w.y >= cell.y - 1 &&
                w.y < cell.y + stock.label_height && (!top || w.y < top->y - 1 || (w.y <= top->y + 1 && w.x < top->x)))
                top = &w;
        // A cell without words still gets an entry, so that the list's positions stay those of the
        // cells.
        first.push_back(top ? top->text : "");
    }
    return first;
}

TEST_F(LabelFileOnStock, postcode_order_prints_the_home_countrys_mail_by_postcode_then_each_country_abroad) {
    // Covers a shared postcode (Anna and Abe), a home label without one (Carl) and two countries
    // abroad, in an order that is neither the list's nor the post's.
    const std::vector<std::vector<std::string>> labels = {
        {"Zoe Abroad", "1 Main St", "CEDAR FALLS, IA 50613", "UNITED STATES"},
        {"Anna Home", "Weg 1", "80331 MUENCHEN", ""},
        {"Bert Home", "Weg 2", "10115 BERLIN", ""},
        {"Carl Nocode", "Weg 3", "BERLIN", ""},
        {"Dora France", "1 rue de Rivoli", "75001 PARIS", "FRANCE"},
        {"Abe Home", "Weg 4", "80331 MUENCHEN", ""},
    };
    std::string file = folder.file("mail.LBL", Records(labels));
    const LabelStock* stock = find_stock("Avery L7160");
    ASSERT_TRUE(stock);
    std::string message;
    ASSERT_EQ(PrintLabelFile(file.c_str(), "Avery L7160", pdf("list.pdf"), &message), LABELS_PRINTED) << message;
    EXPECT_EQ(FirstWordsByCell(folder.at("list.pdf"), *stock, 6),
              (std::vector<std::string>{"Abe", "Anna", "Bert", "Carl", "Dora", "Zoe"}));
    // Fixes which labels are home mail, whatever the machine's locale. By postcode 10115 (Bert)
    // comes before 80331, where Abe and Anna keep their list order; Carl follows without a code,
    // then France and the United States.
    SetHomeCountryForRun("DE");
    // The last argument asks for postcode order; the call above leaves it out and gets the list's
    // order.
    ASSERT_EQ(PrintLabelFile(file.c_str(), "Avery L7160", pdf("post.pdf"), &message, TRUE), LABELS_PRINTED) << message;
    EXPECT_EQ(FirstWordsByCell(folder.at("post.pdf"), *stock, 6),
              (std::vector<std::string>{"Bert", "Abe", "Anna", "Carl", "Dora", "Zoe"}));
}

// The names of the fonts a PDF embeds, as pdffonts lists them ("HLXMCL+LiberationSans").
std::string PdfFonts(const std::string& path) {
    // Needs pdffonts on the path. If it is missing or fails, the result is empty and the caller's
    // search for a font name fails, so the test cannot pass by accident.
    std::string command = "pdffonts '" + path + "' 2>/dev/null";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        // No limit on a line's length: fgets returns a longer line in pieces, which are joined
        // again.
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
        pclose(pipe);
    }
    return out;
}

// The text is set in the very face it was measured in, the one the face's name stands for.
TEST_F(LabelFileOnStock, the_labels_are_set_in_the_face_chosen) {
    // The plus sign ends the tag put before an embedded subset's name and the space ends the name,
    // so "+LiberationSans " does not match LiberationSans-Bold.
    const std::pair<const char*, const char*> faces[] = {
        {"Helv", "+LiberationSans "}, {"Liberation Serif", "+LiberationSerif "}, {"liberation mono", "+LiberationMono "}};
    std::filesystem::create_directories(folder.at("quorvane"));
    std::string file = folder.file("xmas.LBL", LabelFile(3));
    for (auto [face, embedded] : faces) {
        // Written anew in each round, which works because PrintLabelFile reads the settings again
        // at each call.
        folder.file("quorvane/settings", std::string("face=") + face + "\n");
        std::string message;
        ASSERT_EQ(PrintLabelFile(file.c_str(), "Avery L7160", pdf("xmas.pdf"), &message), LABELS_PRINTED) << message;
        std::string fonts = PdfFonts(folder.at("xmas.pdf"));
        EXPECT_NE(fonts.find(embedded), std::string::npos) << face << ":\n" << fonts;
    }
}

struct Failure {
    // Serves both as the test's name and as the key by which the test picks what to spoil, so it
    // must be unique and made of letters, digits and underscores.
    const char* name;
    LabelFilePrintResult result;
    const char* says;  // part of the message
};

// GoogleTest finds this by argument lookup, so it must stay in Failure's namespace. Without it a
// failing case would be shown as the struct's bytes.
void PrintTo(const Failure& f, std::ostream* os) { *os << f.name; }

// The fixture already derives from Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class LabelFileFailures : public LabelFileOnStock, public ::testing::WithParamInterface<Failure> {};

TEST_P(LabelFileFailures, fail_with_one_line_saying_why_and_write_nothing) {
    const Failure& f = GetParam();
    std::string name = f.name;
    // Everything starts out fit to print, and the name then spoils one thing. A name that matches
    // none of the cases below would print and fail on the result.
    std::string file = folder.file("xmas.LBL", LabelFile(3));
    std::string stock = "Avery L7160";
    LabelFileOutput output = pdf("out.pdf");
    if (name == "no_file") file = folder.at("missing.LBL");
    if (name == "not_a_label_file") file = folder.file("notes.txt", "Dear Sir,\nthank you for your letter.\n");
    if (name == "empty_file") file = folder.file("empty.LBL", "");
    if (name == "unknown_stock") stock = "Avery L9999";
    if (name == "pdf_folder_missing") output = pdf("no/such/folder/out.pdf");
    if (name == "pdf_is_a_folder") {
        mkdir(folder.at("out.pdf").c_str(), 0700);
    }
    if (name == "no_print_server") output = LabelFileOutput{FALSE, "Office"};
    if (name == "no_print_server_default") output = LabelFileOutput{FALSE, ""};

    std::string message;
    EXPECT_EQ(PrintLabelFile(file.c_str(), stock.c_str(), output, &message), f.result);
    EXPECT_NE(message.find(f.says), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    // In that case the test itself made a folder at out.pdf, so something is rightly found there.
    if (name != "pdf_is_a_folder") {
        struct stat st;
        EXPECT_NE(stat(folder.at("out.pdf").c_str(), &st), 0);
    }
}

// An empty file and a file of other text share a result and differ in the message alone, as do a
// missing folder and a folder in the PDF's place; hence the check of the words as well as the
// result.
INSTANTIATE_TEST_SUITE_P(
    PrintLabelFile, LabelFileFailures,
    ::testing::Values(Failure{"no_file", LABELS_NO_FILE, "missing.LBL: no such file"},
                      Failure{"not_a_label_file", LABELS_NOT_LABEL_FILE, "notes.txt is not a label file"},
                      Failure{"empty_file", LABELS_NOT_LABEL_FILE, "empty.LBL holds no labels"},
                      Failure{"unknown_stock", LABELS_UNKNOWN_STOCK, "no label stock is called Avery L9999"},
                      Failure{"pdf_folder_missing", LABELS_NO_OUTPUT, "the folder does not exist"},
                      Failure{"pdf_is_a_folder", LABELS_NO_OUTPUT, "this is a folder"},
                      Failure{"no_print_server", LABELS_NO_QUEUE, "The printer server is not running."},
                      Failure{"no_print_server_default", LABELS_NO_QUEUE, "The printer server is not running."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
