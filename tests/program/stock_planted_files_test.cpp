// What Print Labels reads whole, the settings and the template files, with something else
// planted in their place: a pipe that never ends, a device, a folder, a file too large, one cut
// short, garbage, another user's file. The dialog still comes up at once, what cannot be read
// is ignored or left out with its reason, and nothing planted is replaced.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "../planted_files.h"
#include "../temp_folder.h"
#include "print_fixture.h"
#include "stock/stock.h"
#include "stock/stock_print.h"

namespace {

using planted::Kind;

const std::string kSettings = "stock=Test T21\noffset-x=12\nhome-country=DE\r\nface=Tms Rmn\n";
constexpr size_t kSettingsLimit = 64 << 10;
constexpr size_t kTemplateLimit = 4 << 20;

const char* kPapers = R"(<Glabels-paper-sizes>
  <Paper-size id="A4" _name="A4" width="210mm" height="297mm"/>
</Glabels-paper-sizes>
)";
const char* kTemplates = R"(<Glabels-templates>
  <Template brand="Test" part="T21" size="A4" _description="Mailing labels">
    <Label-rectangle id="0" width="63.5mm" height="38.1mm">
      <Layout nx="3" ny="7" x0="7.2mm" y0="15.15mm" dx="66mm" dy="38.1mm"/>
    </Label-rectangle>
  </Template>
</Glabels-templates>
)";

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The config and data folders of the test's own, open to the unprivileged reader.
struct Folders {
    TempFolder root;
    std::string settings, templates;
    Folders() {
        chmod(root.path.c_str(), 0755);
        std::filesystem::create_directories(root.at("quorvane"));
        std::filesystem::create_directories(root.at("libglabels-3.0/templates"));
        for (const char* f : {"quorvane", "libglabels-3.0", "libglabels-3.0/templates"}) chmod(root.at(f).c_str(), 0755);
        settings = root.at("quorvane/settings");
        templates = root.at("libglabels-3.0/templates");
        root.file("libglabels-3.0/templates/paper-sizes.xml", kPapers);
        root.file("libglabels-3.0/templates/a-templates.xml", kTemplates);
        setenv("XDG_CONFIG_HOME", root.path.c_str(), 1);
        setenv("XDG_DATA_DIRS", root.path.c_str(), 1);
    }
};

bool said(const std::vector<std::string>& messages, const std::string& what) {
    for (const std::string& m : messages)
        if (m.find(what) != std::string::npos) return true;
    return false;
}

struct SettingsCase {
    Kind kind;
    const char* stock;  // what Load finds
    int offsetX;
    BOOL saved;         // whether Save replaces the file
};

// The settings are read as far as they can be; what cannot be read is not replaced.
TEST(StockSettingsFile, what_is_planted_as_the_settings_is_ignored_and_never_replaced) {
    const SettingsCase cases[] = {
        {Kind::Fifo, "Avery L7160", 0, FALSE},     {Kind::DeviceLink, "Avery L7160", 0, FALSE},
        {Kind::Folder, "Avery L7160", 0, FALSE},   {Kind::Oversize, "Avery L7160", 0, FALSE},
        {Kind::Cut, "Test T21", 12, TRUE},         {Kind::Garbage, "Avery L7160", 0, TRUE},
        {Kind::OtherUsersFile, "Avery L7160", 0, FALSE},
    };
    for (const SettingsCase& c : cases) {
        SCOPED_TRACE(planted::name_of(c.kind));
        Folders folders;
        planted::Planted thing(c.kind, folders.settings, kSettings, kSettingsLimit);
        std::optional<planted::AsUnprivilegedUser> reader;
        if (c.kind == Kind::OtherUsersFile && !reader.emplace().active()) continue;
        struct stat before {};
        lstat(folders.settings.c_str(), &before);

        StockSettings settings;
        LoadStockSettings(settings);
        EXPECT_STREQ(settings.szStock, c.stock);
        EXPECT_EQ(settings.nOffsetX, c.offsetX);

        settings.nOffsetY = 7;
        EXPECT_EQ(SaveStockSettings(settings), c.saved);
        struct stat after {};
        lstat(folders.settings.c_str(), &after);
        if (!c.saved) {
            EXPECT_EQ(after.st_mode, before.st_mode);
            EXPECT_EQ(after.st_size, before.st_size);
        } else {
            StockSettings again;
            LoadStockSettings(again);
            EXPECT_EQ(again.nOffsetY, 7);
            EXPECT_STREQ(again.szStock, c.stock);
        }
        reader.reset();
        if (!thing.theirs().empty()) {
            EXPECT_EQ(contents(thing.theirs()), kSettings);
        }
    }
}

// The settings are the user's and another program's: a key of another kept as it was written,
// the file's mode and its other names kept, as every file the program replaces keeps them.
TEST(StockSettingsFile, a_save_keeps_other_keys_the_files_mode_and_its_links) {
    Folders folders;
    folders.root.file("quorvane/settings", kSettings);
    chmod(folders.settings.c_str(), 0640);
    ASSERT_EQ(link(folders.settings.c_str(), folders.root.at("settings-backup").c_str()), 0);
    StockSettings settings;
    LoadStockSettings(settings);
    EXPECT_STREQ(settings.szStock, "Test T21");
    EXPECT_STREQ(settings.szFace, "Tms Rmn");
    settings.nOffsetX = -30;
    ASSERT_TRUE(SaveStockSettings(settings));

    std::string text = contents(folders.settings);
    EXPECT_EQ(text.find("home-country=DE\r\n"), 0u) << text;
    EXPECT_NE(text.find("offset-x=-30\n"), std::string::npos) << text;
    EXPECT_EQ(contents(folders.root.at("settings-backup")), text) << "the other name sees the new settings";
    struct stat st {};
    stat(folders.settings.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// A template file planted beside the sound one costs only its own products, with its reason.
TEST(StockTemplateFiles, what_is_planted_as_a_template_file_is_left_out_with_its_reason) {
    struct Case {
        Kind kind;
        const char* reason;
    } cases[] = {
        {Kind::Fifo, "cannot be read: it is not a regular file; its products are left out"},
        {Kind::DeviceLink, "cannot be read: it is not a regular file; its products are left out"},
        {Kind::Folder, "cannot be read: it is a folder; its products are left out"},
        {Kind::Oversize, "cannot be read: the file is too large; its products are left out"},
        {Kind::Cut, "line "},
        {Kind::Garbage, "line 1: "},
        {Kind::OtherUsersFile, "cannot be read: permission denied; its products are left out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(planted::name_of(c.kind));
        Folders folders;
        std::string path = folders.templates + "/planted-templates.xml";
        std::string other(kTemplates);
        other.replace(other.find("T21"), 3, "P99");
        planted::Planted thing(c.kind, path, other, kTemplateLimit);
        std::optional<planted::AsUnprivilegedUser> reader;
        if (c.kind == Kind::OtherUsersFile && !reader.emplace().active()) continue;
        std::vector<std::string> messages;
        std::vector<LabelStock> all = read_template_folder(folders.templates, messages);
        ASSERT_EQ(all.size(), 1u);
        EXPECT_EQ(all[0].name(), "Test T21");
        EXPECT_TRUE(said(messages, "planted-templates.xml: " + std::string(c.reason))) << (messages.empty() ? "" : messages[0]);
    }
}

// Print Labels itself, with a pipe that a writer holds open as the settings and as a template
// file, and a link to /dev/zero as another: the dialog comes up, offers the sound product,
// prints, and says the settings could not be kept.
class StockPlantedDialog : public PrintFixture {
protected:
    StockPlantedDialog()
        : PrintFixture(false),
          settings_(Kind::Fifo, folders_.settings, kSettings, kSettingsLimit),
          pipe_(Kind::Fifo, folders_.templates + "/pipe-templates.xml", kTemplates, kTemplateLimit),
          device_(Kind::DeviceLink, folders_.templates + "/zero-templates.xml", kTemplates, kTemplateLimit) {
        setenv("CUPS_SERVER", folders_.root.at("no-cups.sock").c_str(), 1);
        start();
    }

    Folders folders_;
    planted::Planted settings_, pipe_, device_;
};

TEST_F(StockPlantedDialog, print_labels_comes_up_prints_and_says_the_settings_were_not_kept) {
    type_label({"Ada Lovelace", "12 St James's Square", "London", "SW1Y 4JH"});
    ASSERT_TRUE(choose("File", "Print Labels..."));
    HWND dialog = window_captioned("Print Labels");
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(robot.set_dialog_text(dialog, 407, "Test T21"));
    ASSERT_TRUE(robot.press_dialog_button(dialog, "Print..."));
    EXPECT_EQ(robot.message_box().text, "The label settings could not be saved for the next time.");
    ASSERT_TRUE(robot.press_message_box_button(IDOK));
    HWND print = window_captioned("Print");
    ASSERT_TRUE(print);
    std::string pdf = folders_.root.at("labels.pdf");
    ASSERT_TRUE(robot.set_dialog_text(print, kPathBox, pdf));
    ASSERT_TRUE(robot.press_dialog_button(print, "OK"));
    EXPECT_FALSE(robot.message_box().found) << robot.message_box().text;
    EXPECT_TRUE(std::filesystem::is_regular_file(pdf));

    const std::vector<std::string>& messages = stock_database_messages();
    EXPECT_TRUE(said(messages, "pipe-templates.xml: cannot be read: it is not a regular file"));
    EXPECT_TRUE(said(messages, "zero-templates.xml: cannot be read: it is not a regular file"));
    struct stat st {};
    ASSERT_EQ(lstat(folders_.settings.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the pipe is left where it was";
}

}  // namespace
