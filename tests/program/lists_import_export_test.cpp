// File menu Import... and Export... as a user gives them: the file dialog, the import dialog
// with its mapping and preview, the report box, and the files written.
#include <sys/stat.h>
#include <unistd.h>

#include "label_fixture.h"

namespace {

// Drives Import and Export through their dialogs, and judges the result by the table, the report
// box and the bytes on disk. An import passes from the menu through the file dialog to the import
// dialog, whose handle the tests keep to read the mapping and the preview before they press a
// button. A file that is refused gets a message box and no import dialog, so those tests answer
// the file dialog themselves. Each box has to be answered before the next menu command is given.
// Reports are compared as one whole text, so a count that should have stayed zero fails a test
// too.
class ImportExport : public LabelFixture {
protected:
    // File > Import..., the file typed into its dialog; the import dialog once it is up.
    HWND start_import(const std::string& name) {
        choose_menu("File", "Import...");
        answer_dialog("Import", path(name));
        return wait_window("Import Labels");
    }
    // The box is looked up first, and its rows are then read in a single robot.run, so count and
    // texts belong to the same state of the list.
    std::vector<std::string> items(HWND dialog, int id) {
        HWND box = robot.find_child(dialog, id);
        return robot.run([box] {
            std::vector<std::string> texts;
            int n = int(SendMessage(box, LB_GETCOUNT, 0, 0));
            for (int i = 0; i < n; ++i) {
                char text[256] = "";
                // LB_GETTEXT is given no buffer size, so text has to hold the longest row with its
                // end. A preview row of four full lines takes 4 * 37 + 3 * 3 = 157 characters.
                SendMessage(box, LB_GETTEXT, WPARAM(i), PTR_LPARAM(text));
                texts.push_back(text);
            }
            return texts;
        });
    }
    // Moves down the file dialog's list of types to the next type, as the arrow key does.
    void next_type(HWND dialog) {
        HWND types = robot.find_child(dialog, 1136);
        // The arrow key goes to whatever has the focus, so the list must get it first.
        robot.run([types] { return SetFocus(types); });
        robot.press(VK_DOWN);
    }
    // The five counts follow the order of the report's lines: report(10, 0, 0, 0, 5) is ten labels
    // added and five rows left out, with nothing cut, mapped or dropped.
    static std::string report(int added, int cut, int mapped, int dropped, int full) {
        return "Labels added: " + std::to_string(added) + "\nLines cut at 37 characters: " + std::to_string(cut) +
               "\nCharacters mapped to their closest letter: " + std::to_string(mapped) +
               "\nCharacters dropped (no Windows-1252 form): " + std::to_string(dropped) +
               "\nRows left out (the table is full at 430 labels): " + std::to_string(full);
    }
};

TEST_F(ImportExport, import_maps_columns_shows_a_preview_and_reports_what_it_added) {
    // One file holds several cases: a UTF-8 byte order mark that must not become part of "Name",
    // semicolons as separators, a quoted name with a comma that must not split it, and a street of
    // 40 characters.
    write_file("people.csv", "\xEF\xBB\xBFName;Street;Zip;City\r\n\"Berg, Anna\";Main St 1;12345;Town\r\n"
                             "Bo Li;" + std::string(40, 'e') + ";0150;Oslo\r\n");
    HWND dialog = start_import("people.csv");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(robot.dialog_text(dialog, IDC_IMPORT_LINE3), "3 4");
    EXPECT_EQ(items(dialog, IDC_IMPORT_COLUMNS)[0], "1  Name (Berg, Anna)");
    // The preview shows lines as they will be stored, so the street of 40 is already down to 37
    // here.
    EXPECT_EQ(items(dialog, IDC_IMPORT_PREVIEW),
              (std::vector<std::string>{"Berg, Anna / Main St 1 / 12345 Town", "Bo Li / " + std::string(37, 'e') + " / 0150 Oslo"}));

    // Line 4 takes the town as well; the preview follows what is typed.
    ASSERT_TRUE(robot.set_dialog_text(dialog, IDC_IMPORT_LINE4, "4"));
    EXPECT_EQ(items(dialog, IDC_IMPORT_PREVIEW)[0], "Berg, Anna / Main St 1 / 12345 Town / Town");
    press_button(dialog, "OK");
    // Both rows gave a label and one street was cut. The text is plain ASCII, so nothing was
    // mapped or dropped.
    expect_box("Quorvane", report(2, 1, 0, 0, 0), MB_ICONINFORMATION);
    EXPECT_EQ(records(), 2);
    EXPECT_EQ(list_items(), (std::vector<std::string>{"Berg, Anna", "Bo Li"}));
    // A record is 152 bytes: four lines of 37 characters with an end byte each, 4 * 38.
    EXPECT_EQ(table_bytes().substr(0, 152), record({"Berg, Anna", "Main St 1", "12345 Town", "Town"}));
}

TEST_F(ImportExport, import_adds_to_the_table_or_replaces_it) {
    type_label({"Kept", "Old street"});
    // The only row must become a label, although "Street" could be taken for a column name: the
    // report counts one label and no header is skipped.
    write_file("one.csv", "New,Street\n");
    HWND dialog = start_import("one.csv");
    ASSERT_TRUE(dialog);
    press_button(dialog, "OK");
    expect_box("Quorvane", report(1, 0, 0, 0, 0), MB_ICONINFORMATION);
    EXPECT_EQ(list_items(), (std::vector<std::string>{"Kept", "New"}));

    // Replacing asks about the unsaved labels first; Cancel keeps them.
    for (const char* answer : {"Cancel", "&No"}) {
        dialog = start_import("one.csv");
        ASSERT_TRUE(dialog);
        press_button(dialog, "&Replace the table");
        press_button(dialog, "OK");
        // The Cancel round must end without a report, or its box would be up when the next round
        // starts. Only the No round imports, so the report is expected once, after the loop.
        expect_box("Quorvane", "Save the new labels?", MB_ICONQUESTION | MB_YESNOCANCEL, answer);
    }
    expect_box("Quorvane", report(1, 0, 0, 0, 0), MB_ICONINFORMATION);
    EXPECT_EQ(list_items(), (std::vector<std::string>{"New"}));
    EXPECT_EQ(records(), 1);
    EXPECT_EQ(robot.run([] { return bUnsaved; }), 1) << "imported labels are unsaved";
}

TEST_F(ImportExport, import_cancelled_changes_nothing_and_a_full_table_leaves_rows_out) {
    // With 420 labels there is room for 430 - 420 = 10 of the 15 rows, and the other 5 are counted
    // as left out.
    write_file("labels.LBL", numbered(420));
    open_file("labels.LBL");
    std::string many;
    for (int i = 0; i < 15; ++i) many += "Row " + std::to_string(i) + ",Street\n";
    write_file("many.csv", many);

    HWND dialog = start_import("many.csv");
    ASSERT_TRUE(dialog);
    press_button(dialog, "Cancel");
    EXPECT_EQ(records(), 420);

    dialog = start_import("many.csv");
    ASSERT_TRUE(dialog);
    press_button(dialog, "OK");
    expect_box("Quorvane", report(10, 0, 0, 0, 5), MB_ICONINFORMATION);
    EXPECT_EQ(records(), 430);
}

TEST_F(ImportExport, files_that_hold_no_list_are_refused_with_a_message) {
    struct Refused {
        const char* name;
        std::string bytes;
        std::string message;
    };
    // The picture's bytes need their length, 16, because a string built from the literal alone
    // would end at its first zero byte, after 8.
    for (const Refused& r : std::vector<Refused>{
             {"empty.csv", "", " holds no addresses."},
             {"picture.csv", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), " is not a text file, so no address list."},
             {"page.csv", "<html><body>Anna Berg</body></html>\n", " is no address list: neither CSV, nor vCards, nor LDIF."}}) {
        write_file(r.name, r.bytes);
        // start_import is not used here, since it waits for the import dialog that a refused file
        // must not bring up.
        choose_menu("File", "Import...");
        answer_dialog("Import", path(r.name));
        expect_box("Quorvane", path(r.name) + r.message, MB_ICONEXCLAMATION);
        EXPECT_FALSE(window_up("Import Labels"));
    }
    EXPECT_EQ(records(), 0);
}

// Cards without a name give no label: the table that Replace would have dropped stays.
TEST_F(ImportExport, a_list_that_gives_no_label_changes_nothing) {
    type_label({"Kept"});
    write_file("nameless.vcf", "BEGIN:VCARD\r\nVERSION:3.0\r\nADR:;;Main St 1;Town;;;\r\nEND:VCARD\r\n");
    // The card has an address, so the dialog does open. That no label gets a first line is
    // reported only after OK.
    HWND dialog = start_import("nameless.vcf");
    ASSERT_TRUE(dialog);
    press_button(dialog, "&Replace the table");
    press_button(dialog, "OK");
    expect_box("Quorvane", path("nameless.vcf") + " holds no addresses: no row gives a label its first line.",
               MB_ICONEXCLAMATION);
    EXPECT_EQ(list_items(), (std::vector<std::string>{"Kept"}));
    EXPECT_FALSE(box_up()) << "nothing was asked: nothing was to be dropped";
}

// A pipe or a device is no file: the dialog says so and stays up, for Import as for Export,
// and a device's name is never given an extension ("/dev/full" is not "/dev/full.csv").
TEST_F(ImportExport, the_file_dialogs_refuse_a_pipe_or_a_device_by_its_real_reason) {
    ASSERT_EQ(mkfifo(path("pipe.csv").c_str(), 0600), 0);
    // The link has an ordinary name and extension, so the refusal has to come from what it leads
    // to.
    ASSERT_EQ(symlink("/dev/zero", path("zero.csv").c_str()), 0);
    for (const std::string& name : {path("pipe.csv"), path("zero.csv")}) {
        choose_menu("File", "Import...");
        answer_dialog("Import", name);
        expect_box("Import", name + "\nThis is a device or a pipe, not a file. Choose a file.", MB_OK | MB_ICONEXCLAMATION);
        // The box and the file dialog have the same caption. Once the box is answered, finding
        // "Import" again shows that the dialog stayed up.
        press_button(wait_window("Import"), "Cancel");
    }
    type_label({"Anna"});
    choose_menu("File", "Export...");
    answer_dialog("Export", "/dev/full");
    expect_box("Export", "/dev/full\nThis is a device or a pipe, not a file. Choose a file.", MB_OK | MB_ICONEXCLAMATION);
    press_button(wait_window("Export"), "Cancel");
    EXPECT_FALSE(window_up("Import Labels"));
}

TEST_F(ImportExport, export_then_import_gives_the_same_table) {
    type_label({"M\xFCller, Anna", "Stra\xDF" "e \"5\"", "", "Norway"});
    type_label({"Bo", "Elm Rd"});
    std::string before = table_bytes();
    for (const char* name : {"out.csv", "out.vcf"}) {
        choose_menu("File", "Export...");
        answer_dialog("Export", path(name));
        choose_menu("File", "New");
        // Exporting does not count as saving, so New still asks. The table has to be emptied, or
        // the import would add to the old labels. In the second round the imported labels are the
        // unsaved ones.
        expect_box("Quorvane", "Save the new labels?", MB_ICONQUESTION | MB_YESNOCANCEL, "&No");
        HWND dialog = start_import(name);
        ASSERT_TRUE(dialog) << name;
        press_button(dialog, "OK");
        expect_box("Quorvane", report(2, 0, 0, 0, 0), MB_ICONINFORMATION);
        EXPECT_EQ(table_bytes(), before) << name;
    }
    // Text is written as UTF-8, so FC becomes C3 BC and DF becomes C3 9F. Quotes inside a cell are
    // doubled, and empty lines keep their cells.
    EXPECT_EQ(file_bytes("out.csv"),
              "Line 1,Line 2,Line 3,Line 4\r\n\"M\xC3\xBCller, Anna\",\"Stra\xC3\x9F" "e \"\"5\"\"\",,Norway\r\nBo,Elm Rd,,\r\n");
}

TEST_F(ImportExport, export_names_the_file_by_the_chosen_type_and_asks_once_before_replacing_it) {
    type_label({"Anna", "Main St 1"});
    // The name typed later is "x", so this file is in the way only if the extension is added
    // before the check for an existing file.
    write_file("x.vcf", "old");
    choose_menu("File", "Export...");
    HWND dialog = wait_window("Export");
    ASSERT_TRUE(dialog);
    next_type(dialog);  // vCard Files (*.vcf)
    answer_dialog("Export", path("x"));
    expect_box("Export", "x.vcf already exists. Replace it?", MB_YESNO | MB_ICONEXCLAMATION, "&No");
    ASSERT_EQ(wait_window("Export"), dialog) << "No goes back to the dialog";
    EXPECT_EQ(file_bytes("x.vcf"), "old");
    // The name and the chosen type are still in the dialog after No, so Return alone repeats the
    // request.
    robot.press(VK_RETURN);
    expect_box("Export", "x.vcf already exists. Replace it?", MB_YESNO | MB_ICONEXCLAMATION, "&Yes");
    EXPECT_FALSE(box_up()) << "the question is asked once";
    EXPECT_FALSE(window_up("Export"));
    // LABEL keeps all four lines with three escaped breaks, the empty ones included, while ADR has
    // only the street in its third part.
    EXPECT_EQ(file_bytes("x.vcf"), "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Anna\r\n"
                                   "ADR;LABEL=\"Anna\\nMain St 1\\n\\n\":;;Main St 1;;;;\r\nEND:VCARD\r\n");

    // The CSV type, which the dialog starts with, gives x.csv; a name with its own extension
    // keeps it.
    for (const char* typed : {"x", "list.txt"}) {
        choose_menu("File", "Export...");
        answer_dialog("Export", path(typed));
        EXPECT_FALSE(box_up()) << typed;
    }
    EXPECT_EQ(file_bytes("x.csv"), "Line 1,Line 2,Line 3,Line 4\r\nAnna,Main St 1,,\r\n");
    // The extension .txt does not choose the format; the dialog's type does, so both files hold
    // the same CSV.
    EXPECT_EQ(file_bytes("list.txt"), file_bytes("x.csv"));
    EXPECT_EQ(folder_entries(), (std::vector<std::string>{"list.txt", "x.csv", "x.vcf"}));
}

}  // namespace
