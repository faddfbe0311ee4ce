// The label stock database: the glabels template files read with expat, a damaged file left
// out with a message, "equiv" products resolved, and the built-in table without the files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "../temp_folder.h"
#include "labels/labels.h"
#include "stock/print_label_file.h"
#include "stock/stock.h"

namespace {

const char* kInstalled = "/usr/share/libglabels-3.0/templates";
// Points in a millimetre, at 72 points and 25.4 mm to the inch: 38.1 * mm is 108 points.
constexpr double mm = 72 / 25.4;

// The match is exact, case included. The pointer leads into the caller's vector, so it holds only
// while that vector lives unchanged, and it is null when no product has the name.
const LabelStock* named(const std::vector<LabelStock>& all, const std::string& name) {
    for (const LabelStock& s : all)
        if (s.name() == name) return &s;
    return nullptr;
}

TEST(StockTemplates, every_installed_file_parses_and_the_products_have_their_geometry) {
    // The real template files are not on every machine, so without them the test is skipped, not
    // failed.
    if (!std::filesystem::exists(kInstalled)) GTEST_SKIP() << "glabels-data is not installed";
    std::vector<std::string> messages;
    std::vector<LabelStock> all = read_template_folder(kInstalled, messages);
    // The files parse; what they say of single products is no reason to leave a file out.
    for (const std::string& m : messages) EXPECT_EQ(m.find("left out"), std::string::npos) << m;
    EXPECT_GT(all.size(), 1700u);

    // An equiv of another file's product, and the product itself.
    const LabelStock* l7160 = named(all, "Avery L7160");
    ASSERT_TRUE(l7160);
    EXPECT_EQ(l7160->paper, "A4");
    // A4 is 210 mm wide, which is 595.28 points, so the expected value is rounded and needs the
    // wider tolerance.
    EXPECT_NEAR(l7160->page_width, 595.3, 0.1);
    ASSERT_EQ(l7160->layouts.size(), 1u);
    EXPECT_EQ(l7160->labels_per_sheet(), 21);
    EXPECT_NEAR(l7160->label_width, 181.4, 1e-9);
    EXPECT_NEAR(l7160->layouts[0].x0, 21.2, 1e-9);
    EXPECT_NEAR(l7160->layouts[0].dy, 108.0, 1e-9);
    EXPECT_FALSE(l7160->roll);

    // A label printer's label, turned to read across its long side.
    const LabelStock* dymo = named(all, "Dymo 99012");
    ASSERT_TRUE(dymo);
    EXPECT_TRUE(dymo->roll);
    // The long side, 89 mm or about 252.3 points, has to come out as the width. The page is then
    // as wide as the label.
    EXPECT_NEAR(dymo->label_width, 89 * mm, 0.01);
    EXPECT_NEAR(dymo->label_height, 36 * mm, 0.01);
    EXPECT_NEAR(dymo->page_width, dymo->label_width, 1e-9);
}

// A file of the test's own, in tests/program/fixtures.
std::string Fixture(const char* name) {
    std::ifstream in(std::string(QUORVANE_SOURCE_DIR "/tests/program/fixtures/") + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Templates name their paper by this id: size="A4" below takes its 210 by 297 mm from here.
const char* kPapers = R"(<?xml version="1.0"?>
<Glabels-paper-sizes>
  <Paper-size id="A4" _name="A4" pwg_size="iso_a4" width="210mm" height="297mm"/>
</Glabels-paper-sizes>
)";

// Sound products and broken ones; the template fuzzer's seeds start from these files too.
const std::string kGood = Fixture("a-templates.xml");

// Another file's products, one an equiv of the first file's.
const std::string kOther = Fixture("b-templates.xml");

TEST(StockTemplates, a_damaged_file_is_left_out_with_a_message_and_the_rest_still_load) {
    TempFolder folder;
    folder.file("paper-sizes.xml", kPapers);
    folder.file("a-templates.xml", kGood);
    folder.file("b-templates.xml", kOther);
    std::string good(kGood);
    folder.file("c-templates.xml", good.substr(0, good.size() / 2));  // cut short
    folder.file("d-templates.xml", "<Glabels-templates><Template brand=\"X\" part=\"Y\" </Glabels-templates>");
    folder.file("not-a-template-file.xml", "garbage");

    std::vector<std::string> messages;
    std::vector<LabelStock> all = read_template_folder(folder.path, messages);
    auto said = [&](const std::string& what) {
        for (const std::string& m : messages)
            if (m.find(what) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(said("c-templates.xml: line "));
    EXPECT_TRUE(said("d-templates.xml: line "));
    EXPECT_TRUE(said("a-templates.xml: line 10: Test NoLayout is not offered: it has no layout"));
    EXPECT_TRUE(said("Test T21-B: the product it equals, T99, is not there"));
    EXPECT_FALSE(said("not-a-template-file"));

    std::vector<std::string> names;
    for (const LabelStock& s : all) names.push_back(s.name());
    EXPECT_EQ(names, (std::vector<std::string>{"Test T21", "Test Disc", "Test T21-C"}));
    const LabelStock& copy = all[2];
    EXPECT_EQ(copy.description, "Copy of T21");
    EXPECT_NEAR(copy.page_height, 297 * mm, 1e-9);
    EXPECT_NEAR(copy.label_height, 38.1 * mm, 1e-9);
    EXPECT_NEAR(copy.margin, 1.5 * mm, 1e-9);
    EXPECT_EQ(copy.labels_per_sheet(), 21);
    EXPECT_EQ(all[1].shape, StockShape::Round);
    EXPECT_TRUE(all[1].roll);
}

// One product of its own size, with what `inside` puts in its label.
std::string product(const std::string& part, const std::string& size, const std::string& label) {
    return "  <Template brand=\"Attack\" part=\"" + part + "\" size=\"Other\" " + size + ">\n    " + label +
           "\n  </Template>\n";
}

std::string layouts(int count, const char* layout) {
    std::string all;
    for (int i = 0; i < count; ++i) all += layout;
    return all;
}

// What a hostile or careless template file can say of a product: each is left out with its
// reason, the sound product beside them in the same file is kept, and no product is kept that
// a sheet could not be laid out, previewed or printed from.
TEST(StockTemplates, a_product_of_unusable_geometry_is_left_out_with_its_reason) {
    const std::string page = "width=\"210mm\" height=\"297mm\"";
    const std::string one = "<Layout nx=\"1\" ny=\"1\" x0=\"0\" y0=\"0\" dx=\"0\" dy=\"0\"/>";
    auto label = [](const std::string& size, const std::string& inside) {
        return "<Label-rectangle id=\"0\" " + size + ">" + inside + "</Label-rectangle>";
    };
    const std::string sound = "width=\"50mm\" height=\"20mm\"";
    struct Attack {
        std::string part, product, reason;
    } attacks[] = {
        {"Grid200", product("Grid200", page, label(sound, layouts(200, "<Layout nx=\"1000\" ny=\"1000\"/>"))),
         "it has more layouts than a sheet has room for"},
        {"Layouts2200", product("Layouts2200", page, label(sound, layouts(2200, "<Layout nx=\"1000\" ny=\"1000\"/>"))),
         "it has more layouts than a sheet has room for"},
        {"Cells", product("Cells", page, label(sound, layouts(11, "<Layout nx=\"1000\" ny=\"1000\"/>"))),
         "its sheet holds too many labels"},
        {"NaN", product("NaN", page, label("width=\"nan\" height=\"20mm\"", one)), "width=\"nan\" is no length"},
        {"Infinite", product("Infinite", "width=\"inf\" height=\"297mm\"", label(sound, one)), "width=\"inf\" is no length"},
        {"Denormal", product("Denormal", page, label("width=\"1e-310mm\" height=\"20mm\"", one)),
         "its labels are not between 2 mm and 1 m across"},
        {"Wide", product("Wide", "width=\"4000mm\" height=\"297mm\"", label(sound, one)),
         "its sheet is not between 2 mm and 1 m across"},
        {"Count", product("Count", page, label(sound, "<Layout nx=\"99999999999999999999\" ny=\"1\"/>")),
         "a layout of it has no labels, or too many"},
        {"OffSheet", product("OffSheet", page, label(sound, "<Layout nx=\"3\" ny=\"1\" x0=\"0\" dx=\"150mm\"/>")),
         "some of its labels lie off its sheet"},
        {"Margin", product("Margin", page, label(sound, "<Markup-margin size=\"10mm\"/>" + one)),
         "its margin leaves no room for an address"},
        {"Nested", product("Nested", page, label(sound, one) + product("Inner", page, label(sound, one))),
         "it holds another template inside it"},
    };
    std::string file = "<?xml version=\"1.0\"?>\n<Glabels-templates>\n";
    for (const Attack& a : attacks) file += a.product;
    file += product("Sound", page, label(sound, one)) + "</Glabels-templates>\n";
    TempFolder folder;
    folder.file("paper-sizes.xml", kPapers);
    folder.file("attack-templates.xml", file);

    std::vector<std::string> messages;
    std::vector<LabelStock> all = read_template_folder(folder.path, messages);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].name(), "Attack Sound");
    EXPECT_EQ(all[0].labels_per_sheet(), 1);
    ASSERT_EQ(messages.size(), std::size(attacks));
    for (size_t i = 0; i < messages.size(); ++i) {
        const Attack& a = attacks[i];
        EXPECT_NE(messages[i].find("Attack " + a.part + " is not offered: " + a.reason), std::string::npos) << messages[i];
    }
}

TEST(StockTemplates, a_file_that_leaves_out_many_products_says_so_once_for_the_rest) {
    std::string file = "<Glabels-templates>\n";
    for (int i = 0; i < 25; ++i) file += product("N" + std::to_string(i), "width=\"nan\" height=\"1in\"", "");
    file += "</Glabels-templates>\n";
    TempFolder folder;
    folder.file("paper-sizes.xml", kPapers);
    folder.file("many-templates.xml", file);
    std::vector<std::string> messages;
    EXPECT_TRUE(read_template_folder(folder.path, messages).empty());
    ASSERT_EQ(messages.size(), 21u);
    EXPECT_NE(messages.back().find("many-templates.xml: 5 more products are not offered"), std::string::npos);
}

// A product of no printable size once printed blank pages and said "30 labels ... on 2 pages";
// now it is not found, and the command says why.
TEST(StockTemplates, printing_on_a_product_left_out_says_why_it_is_not_offered) {
    TempFolder folder;
    std::filesystem::create_directories(folder.at("libglabels-3.0/templates"));
    folder.file("libglabels-3.0/templates/paper-sizes.xml", kPapers);
    std::string page = "width=\"210mm\" height=\"297mm\"";
    std::string one = "<Layout nx=\"3\" ny=\"7\" x0=\"0\" y0=\"0\" dx=\"66mm\" dy=\"38mm\"/>";
    folder.file("libglabels-3.0/templates/attack-templates.xml",
                "<Glabels-templates>\n" +
                    product("Denormal", page, "<Label-rectangle width=\"1e-310mm\" height=\"1e-310mm\">" + one + "</Label-rectangle>") +
                    "</Glabels-templates>\n");
    setenv("XDG_DATA_DIRS", folder.path.c_str(), 1);
    setenv("XDG_CONFIG_HOME", folder.path.c_str(), 1);
    LabelRecord label = {};
    std::strcpy(label.Line[0], "Ada Lovelace");
    std::string labels;
    for (int i = 0; i < 30; ++i) labels.append(reinterpret_cast<const char*>(&label), sizeof label);
    std::string file = folder.file("thirty.LBL", labels);

    std::string message;
    EXPECT_EQ(PrintLabelFile(file.c_str(), "attack denormal", LabelFileOutput{TRUE, folder.at("out.pdf")}, &message),
              LABELS_UNKNOWN_STOCK);
    EXPECT_NE(message.find("no label stock is called attack denormal ("), std::string::npos) << message;
    EXPECT_NE(message.find("Attack Denormal is not offered: its labels are not between 2 mm and 1 m across)"),
              std::string::npos)
        << message;
    EXPECT_FALSE(std::filesystem::exists(folder.at("out.pdf")));
}

TEST(StockTemplates, lengths_read_in_every_unit_the_files_use) {
    struct Case {
        const char* text;
        bool ok;
        double points;
    } cases[] = {{"12pt", true, 12},   {"5", true, 5},          {"1in", true, 72},  {"25.4mm", true, 72},
                 {"2.54cm", true, 72}, {"0", true, 0},          {"3furlongs", false, 0}, {"", false, 0},
                 {"-1mm", false, 0},   {"mm", false, 0},            {"nan", false, 0},  {"inf mm", false, 0},
                 {"1e999", false, 0}};
    for (const Case& c : cases) {
        double points = -1;
        EXPECT_EQ(parse_length(c.text, points), c.ok) << c.text;
        if (c.ok) { EXPECT_NEAR(points, c.points, 1e-9) << c.text; }
    }
}

TEST(StockTemplates, the_cells_of_a_sheet_fill_row_by_row) {
    LabelStock s = builtin_stock()[0];  // Avery L7160, 3 x 7
    std::vector<StockCell> cells = sheet_cells(s);
    ASSERT_EQ(cells.size(), 21u);
    // With three labels across, cell 1 is one step to the right of cell 0, and cell 3 starts the
    // second row: same x, 38.1 mm further down.
    EXPECT_NEAR(cells[1].x - cells[0].x, 66 * mm, 1e-9);
    EXPECT_NEAR(cells[3].y - cells[0].y, 38.1 * mm, 1e-9);
    EXPECT_NEAR(cells[3].x, cells[0].x, 1e-9);
}

TEST(StockDatabase, without_the_template_files_the_built_in_products_are_offered_and_found) {
    TempFolder empty;
    // This has to come before stock_database is called, so that the search for template files
    // meets the empty folder.
    setenv("XDG_DATA_DIRS", empty.path.c_str(), 1);
    const std::vector<LabelStock>& all = stock_database();
    EXPECT_EQ(all.size(), builtin_stock().size());
    ASSERT_TRUE(find_stock("avery l7160"));
    EXPECT_EQ(find_stock("avery l7160")->labels_per_sheet(), 21);
    ASSERT_TRUE(find_stock("Brother DK-11209"));
    EXPECT_TRUE(find_stock("Brother DK-11209")->roll);
    // Finding a product needs its full name, though in any case; the brand alone gives null.
    EXPECT_FALSE(find_stock("Avery"));
    // Every word of the search somewhere in brand, part or description.
    EXPECT_TRUE(stock_matches(*find_stock("Avery L7160"), "avery 63.5"));
    // A search of blanks holds no words, so there is none that could fail to match and the product
    // is shown.
    EXPECT_TRUE(stock_matches(*find_stock("Avery L7160"), "  "));
    EXPECT_FALSE(stock_matches(*find_stock("Avery L7160"), "avery roll"));
    // Case does not matter in a search, and the words need not stand next to each other.
    EXPECT_TRUE(stock_matches(*find_stock("Dymo 99012"), "ROLL 89"));
}

// A job on one stock looks only at the files that name its part, until the whole database is
// read; whatever it finds is the product the database gives, equivalents in other files and the
// built-in table included. The quick looks come first: a look that finds nothing reads it all.
TEST(StockDatabase, a_product_looked_up_for_one_job_is_the_product_the_database_gives) {
    TempFolder data;
    std::filesystem::create_directories(data.at("libglabels-3.0/templates"));
    data.file("libglabels-3.0/templates/paper-sizes.xml", kPapers);
    data.file("libglabels-3.0/templates/a-templates.xml", kGood);
    data.file("libglabels-3.0/templates/b-templates.xml", kOther);
    setenv("XDG_DATA_DIRS", data.path.c_str(), 1);
    const char* names[] = {"Test T21", "test t21", "Test Disc",
                           "Test T21-C",   // equals a product of the other file
                           "Avery L7160",  // the built-in table's
                           "Test NoLayout", "Test T21-B", "Nobody Nothing", "T21"};
    std::vector<std::optional<LabelStock>> quick;
    for (const char* name : names) quick.push_back(stock_named(name));
    ASSERT_TRUE(quick[0] && quick[3] && quick[4]);
    EXPECT_EQ(quick[3]->description, "Copy of T21");
    for (size_t i = 0; i < std::size(names); ++i) {
        SCOPED_TRACE(names[i]);
        const LabelStock* whole = find_stock(names[i]);
        ASSERT_EQ(bool(quick[i]), bool(whole));
        if (!whole) continue;
        EXPECT_EQ(quick[i]->name(), whole->name());
        EXPECT_EQ(quick[i]->description, whole->description);
        EXPECT_EQ(quick[i]->page_width, whole->page_width);
        EXPECT_EQ(quick[i]->label_height, whole->label_height);
        EXPECT_EQ(quick[i]->labels_per_sheet(), whole->labels_per_sheet());
        EXPECT_EQ(quick[i]->roll, whole->roll);
    }
}

}  // namespace
