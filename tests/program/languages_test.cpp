// The program in the user's language, as a user and a screen reader meet it: the menu bar with
// its mnemonics, the status bar, the names of the tool buttons and of the form's lines, and the
// questions with their buttons; a language not installed leaves all of it English.
#include <stdlib.h>

#include <string>
#include <vector>

#include "../temp_folder.h"
#include "kernel/translations.h"
#include "program_fixture.h"
#include "user/access_hooks.h"

namespace {

class InGerman : public ProgramFixture {
protected:
    InGerman() : ProgramFixture(640, 480, 0, false) {}
    void SetUp() override {
        setenv("LANGUAGE", "de_DE:de", 1);
        ASSERT_EQ(kernel::load_translations(QUORVANE_LOCALE_DIR, "quorvane"), "de");
        start();
    }
    void TearDown() override {
        kernel::unload_translations();
        unsetenv("LANGUAGE");
    }

    std::vector<std::string> menu_titles() {
        return robot.run([] {
            std::vector<std::string> titles;
            HMENU bar = GetMenu(hwndMain);
            for (int i = 0; i < GetMenuItemCount(bar); ++i) {
                char title[64] = "";
                GetMenuString(bar, UINT(i), title, sizeof title, MF_BYPOSITION);
                titles.push_back(title);
            }
            return titles;
        });
    }
    std::string name_of(HWND hwnd) {
        return robot.run([hwnd] {
            const std::string* name = user::accessible_name(hwnd);
            return name ? *name : std::string();
        });
    }
};

TEST_F(InGerman, the_menus_and_the_names_a_screen_reader_says_are_german) {
    EXPECT_EQ(menu_titles(), (std::vector<std::string>{"&Datei", "&Bearbeiten", "&Hilfe"}));
    EXPECT_EQ(name_of(tool_button(BTN_OPEN)), "\xD6" "ffnen");  // the menu's item, without its mark
    EXPECT_EQ(name_of(tool_button(BTN_TRASH)), "Papierkorb");
    EXPECT_EQ(name_of(tool_button(BTN_LABEL)), "Etikett speichern");
    EXPECT_EQ(name_of(field(0)), "Zeile 1");
    EXPECT_EQ(name_of(field(3)), "Zeile 4");
    EXPECT_EQ(name_of(list()), "Etiketten");

    // Alt and the mnemonic of "Hilfe" open it.
    robot.key_down(VK_MENU, display::MOD_ALT);
    robot.press('H', display::MOD_ALT);
    robot.key_up(VK_MENU);
    EXPECT_TRUE(robot.menu_open());
    robot.press(VK_ESCAPE);
    robot.press(VK_ESCAPE);
}

TEST_F(InGerman, the_save_question_asks_in_german_with_german_buttons) {
    type_label({"Anne Berg", "12 Elm Street"});
    ASSERT_TRUE(choose("Datei", "Neu"));
    robot::Robot::MessageBoxView box = robot.message_box();
    ASSERT_TRUE(box.found);
    EXPECT_EQ(box.text, "Die neuen Etiketten speichern?");
    EXPECT_EQ(box.caption, "Quorvane");
    EXPECT_EQ(robot.text(robot.find_child(box.hwnd, IDYES)), "&Ja");
    EXPECT_EQ(robot.text(robot.find_child(box.hwnd, IDNO)), "&Nein");
    EXPECT_EQ(robot.text(robot.find_child(box.hwnd, IDCANCEL)), "Abbrechen");
    ASSERT_TRUE(robot.press_message_box_button(IDNO));
    EXPECT_TRUE(list_items().empty());
}

// A vCard's fields have the program's own names, which the import dialog shows in German; a
// CSV file's columns keep the names its header gives them.
TEST_F(InGerman, the_import_dialog_names_a_vcards_fields_in_german) {
    TempFolder folder{"quorvane-languages"};
    std::string card = folder.file("anne.vcf", "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Anne Berg\r\n"
                                               "ADR:;;12 Elm Street;Oslo;;0150;Norway\r\nEND:VCARD\r\n");
    ASSERT_TRUE(choose("Datei", "Importieren..."));
    HWND files = robot.find_window(nullptr, "Importieren");
    ASSERT_TRUE(files);
    ASSERT_TRUE(robot.set_dialog_text(files, 1152, card));
    robot.press(VK_RETURN);
    HWND dialog = robot.find_window(nullptr, "Etiketten importieren");
    ASSERT_TRUE(dialog);
    HWND columns = robot.find_child(dialog, IDC_IMPORT_COLUMNS);
    std::vector<std::string> items = robot.run([columns] {
        std::vector<std::string> rows;
        for (int i = 0; i < int(SendMessage(columns, LB_GETCOUNT, 0, 0)); ++i) {
            char text[256] = "";
            SendMessage(columns, LB_GETTEXT, WPARAM(i), PTR_LPARAM(text));
            rows.push_back(text);
        }
        return rows;
    });
    ASSERT_GE(items.size(), 10u);
    EXPECT_EQ(items[0], "1  Name (Anne Berg)");
    EXPECT_EQ(items[2], "3  Stra\xDF" "e (12 Elm Street)");
    EXPECT_EQ(items[7], "8  Land (Norway)");
    robot.press(VK_ESCAPE);
}

// In every language no two items of a dialog, of a menu or of the menu bar share a mnemonic, so
// that Alt and its letter always reach the one item.
TEST(Mnemonics, no_two_items_of_a_dialog_or_a_menu_share_one_in_any_language) {
    auto mnemonic = [](const char* text) {
        for (const char* c = text; c && *c; ++c)
            if (*c == '&' && c[1] && c[1] != '&') return char(tolower(static_cast<unsigned char>(c[1])));
            else if (*c == '&') ++c;
        return char(0);
    };
    auto shared = [&](const std::vector<const char*>& texts) {
        std::string seen, twice;
        for (const char* text : texts)
            if (char m = mnemonic(text)) (seen.find(m) == std::string::npos ? seen : twice) += m;
        return twice;
    };
    for (const char* language : {"en", "de", "fr", "es"}) {
        setenv("LANGUAGE", language, 1);
        if (std::string(language) != "en")
            ASSERT_EQ(kernel::load_translations(QUORVANE_LOCALE_DIR, "quorvane"), language);
        InstallResources(&ProgramResources());
        const ResourceTable& table = *InstalledResources();
        for (const DialogTemplate& dialog : table.dialogs) {
            std::vector<const char*> texts;
            for (const DialogItemTemplate& item : dialog.items) texts.push_back(item.text);
            EXPECT_EQ(shared(texts), "") << language << ": " << dialog.name;
        }
        for (const MenuTemplate& menu : table.menus) {
            std::vector<const char*> titles;
            for (const MenuTemplateItem& popup : menu.items) {
                titles.push_back(popup.text);
                std::vector<const char*> items;
                for (const MenuTemplateItem& item : popup.popup) items.push_back(item.text);
                EXPECT_EQ(shared(items), "") << language << ": " << popup.text;
            }
            EXPECT_EQ(shared(titles), "") << language << ": the menu bar";
        }
        kernel::unload_translations();
        InstallResources(&ProgramResources());
    }
    unsetenv("LANGUAGE");
}

// LANGUAGE names nothing installed: the program is as it always was.
TEST(NotInstalled, a_language_without_a_catalogue_leaves_the_program_english) {
    setenv("LANGUAGE", "tlh:xx", 1);
    EXPECT_EQ(kernel::load_translations(QUORVANE_LOCALE_DIR, "quorvane"), "");
    unsetenv("LANGUAGE");
    robot::Robot robot;
    InstallResources(&ProgramResources());
    robot.start([] { return WinMain(robot::program_instance(), HINSTANCE(), (LPSTR) "", SW_SHOWNORMAL); });
    std::string title = robot.run([] {
        char text[64] = "";
        GetMenuString(GetMenu(hwndMain), 0, text, sizeof text, MF_BYPOSITION);
        return std::string(text);
    });
    EXPECT_EQ(title, "File");
}

}  // namespace
