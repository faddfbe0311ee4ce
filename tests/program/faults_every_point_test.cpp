// Every kernel call of Open, Save, Erase and Print failing in turn: first the command runs once
// to count the calls of each kind it makes (allocations, opens, creates, reads, writes,
// closes, renames, deletes, locks, flushes, owners and modes given, files cut to length), then it runs again with
// each one of them failing. Whatever call
// fails, the command either does all its work or tells the user (a message box, or a beep
// where memory ran out), the table stays consistent with its list and block, and a file saved
// before is never changed or cut short.
#include <array>
#include <cstdio>

#include "label_fixture.h"
#include "print_fixture.h"

namespace {

using kernel::faults::Operation;

constexpr std::array<Operation, 12> kOperations = {
    Operation::Allocate, Operation::Open,   Operation::Create, Operation::Read,  Operation::Write,      Operation::Close,
    Operation::Rename,   Operation::Delete, Operation::Lock,   Operation::Flush, Operation::Attributes, Operation::Truncate};
const char* const kOperationNames[] = {"allocate", "open",   "create", "read",  "write",      "close",
                                       "rename",   "delete", "lock",   "flush", "attributes", "truncate"};
constexpr size_t kOperationCount = kOperations.size();

// What the user saw of one run of a command.
struct Told {
    std::vector<std::string> boxes;  // message box texts, each answered OK
    bool beeped = false;
    bool anything() const { return beeped || !boxes.empty(); }
};

class FaultsAtEveryPoint : public LabelFixture {
protected:
    // A save that told the user something either kept the old file whole ("Cannot write" with
    // the reason, or another program holding the file) or put the new one in place and warned
    // that the disk has not confirmed it. True for the second.
    bool judge_failed_save(const Told& told, const std::string& name) {
        std::string file = path(name);
        EXPECT_EQ(told.boxes.size(), 1u);
        std::string box = told.boxes.empty() ? "" : told.boxes[0];
        if (box == file + " is saved, but the disk has not confirmed it: a power cut now could undo the save.")
            return true;
        EXPECT_TRUE(box.rfind("Cannot write " + file + "\n", 0) == 0 ||
                    box == "Another program is saving " + file + ".\nTry again when it has finished.")
            << box;
        return false;
    }

    std::array<int, kOperationCount> calls_now() {
        return robot.run([] {
            std::array<int, kOperationCount> counts{};
            for (size_t i = 0; i < kOperations.size(); ++i) counts[i] = kernel::faults::calls(kOperations[i]);
            return counts;
        });
    }

    // Answers every box with OK and cancels a file dialog left up, until none is left.
    Told drain(int beepsBefore) {
        Told told;
        for (int rounds = 0; rounds < 20; ++rounds) {
            robot::Robot::MessageBoxView box = robot.message_box();
            if (box.found) {
                told.boxes.push_back(box.text);
                EXPECT_TRUE(robot.press_message_box_button("OK")) << box.text;
                continue;
            }
            HWND dialog = HWND();
            for (const char* caption : {"Open", "Save As", "Print"})
                if (!dialog && window_up(caption)) dialog = wait_window(caption);
            if (!dialog) break;
            EXPECT_TRUE(robot.press_dialog_button(dialog, "Cancel"));
        }
        told.beeped = robot.beeps() > beepsBefore;
        return told;
    }

    // The table agrees with its list and its block, and the program waits for the user again.
    void expect_consistent(const std::string& where) {
        SCOPED_TRACE(where);
        std::string bytes = table_bytes();
        std::vector<std::string> firsts;
        for (size_t i = 0; i < bytes.size(); i += 152) firsts.push_back(bytes.substr(i, strnlen(bytes.data() + i, 38)));
        std::vector<std::string> items = list_items();
        std::sort(firsts.begin(), firsts.end());
        std::sort(items.begin(), items.end());
        EXPECT_EQ(items, firsts);
        EXPECT_EQ(robot.run([] { return GlobalSize(hRecords); }), DWORD(records() + 1) * 152);
        if (selected()) {
            int first = robot.run([] {
                for (int16_t i = 0; i < nRecords; ++i)
                    if (lstrcmp(lpRecords[i].Line[0], szSelected) == 0) return int(i);
                return -1;
            });
            EXPECT_EQ(current(), first);
        } else {
            EXPECT_EQ(current(), records());
        }
        EXPECT_FALSE(box_up());
        EXPECT_TRUE(robot.enabled(main_window()));
        for (ToolButton b : {BTN_NEW, BTN_OPEN, BTN_SAVE, BTN_PRINT, BTN_LABEL}) EXPECT_TRUE(robot.enabled(tool_button(b)));
    }

    // `prepare` brings the program to the moment before the command; `command` gives it (up to
    // the boxes it then shows); `check` judges what came of one run. The command runs once
    // to count its calls, then once more for each call, with that call failing.
    void at_every_point(const std::function<void()>& prepare, const std::function<void()>& command,
                        const std::function<void(const std::string&, const Told&, bool)>& check) {
        prepare();
        robot.run([] { kernel::faults::reset(); return 0; });
        int beeps = robot.beeps();
        command();
        Told clean = drain(beeps);
        std::array<int, kOperationCount> counts = calls_now();
        check("without a fault", clean, false);
        expect_consistent("without a fault");
        ASSERT_FALSE(clean.anything()) << "the command failed without a fault";

        int points = 0;
        for (size_t op = 0; op < kOperations.size(); ++op) {
            for (int k = 0; k < counts[op]; ++k) {
                std::string where = std::string(kOperationNames[op]) + " call " + std::to_string(k + 1) + " of " +
                                    std::to_string(counts[op]) + " failing";
                prepare();
                robot.run([op, k] {
                    kernel::faults::reset();
                    kernel::faults::fail(kOperations[op], k);
                    return 0;
                });
                beeps = robot.beeps();
                command();
                Told told = drain(beeps);
                robot.run([] { kernel::faults::reset(); return 0; });
                check(where, told, true);
                expect_consistent(where);
                ++points;
            }
        }
        printf("%d faults injected:", points);
        for (size_t op = 0; op < kOperations.size(); ++op)
            if (counts[op]) printf(" %s %d", kOperationNames[op], counts[op]);
        printf("\n");
        EXPECT_GT(points, 0);
    }

    // Only the label files this test made are in the folder: nothing half-written is left.
    void expect_only(const std::vector<std::string>& names, const std::string& where) {
        EXPECT_EQ(folder_entries(), names) << where;
    }
};

TEST_F(FaultsAtEveryPoint, open_reads_the_whole_file_or_tells_and_keeps_the_previous_table) {
    write_file("old.lbl", numbered(2, "Old "));
    write_file("five.lbl", numbered(5));
    at_every_point(
        [&] {
            open_file("old.lbl");
            double_click_item("Old 001");
            click_tool(BTN_OPEN);
            ASSERT_TRUE(wait_window("Open"));
        },
        [&] { answer_dialog("Open", path("five.lbl")); },
        [&](const std::string& where, const Told& told, bool faulty) {
            SCOPED_TRACE(where);
            if (!told.anything()) {
                EXPECT_EQ(table_bytes(), numbered(5));
                EXPECT_EQ(robot.run([] { return bFileOpen; }), 1);
            } else {
                // The table is still the old file's; a refused file is not taken for its contents.
                EXPECT_EQ(table_bytes(), numbered(2, "Old "));
                EXPECT_EQ(robot.run([] { return bFileOpen; }), 1);
                // The current file, the selection and the form stay the old file's too.
                EXPECT_EQ(robot.text(main_window()), "Quorvane - " + upper(path("old.lbl")));
                EXPECT_EQ(robot.run([] { return bSelected; }), 1);
                EXPECT_EQ(robot.text(field(0)), "Old 001");
            }
            EXPECT_EQ(file_bytes("old.lbl"), numbered(2, "Old "));
            EXPECT_EQ(file_bytes("five.lbl"), numbered(5));
            expect_only({"five.lbl", "old.lbl"}, where);
        });
}

TEST_F(FaultsAtEveryPoint, saving_the_open_file_writes_all_of_it_or_tells_and_leaves_the_old_file_whole) {
    at_every_point(
        [&] {
            write_file("safe.lbl", numbered(4));
            open_file("safe.lbl");
            type_label({"Unsaved", "line 2"});
        },
        [&] { click_tool(BTN_SAVE); },
        [&](const std::string& where, const Told& told, bool faulty) {
            SCOPED_TRACE(where);
            std::string table = numbered(4) + record({"Unsaved", "line 2"});
            EXPECT_EQ(table_bytes(), table);
            bool saved = !told.anything() || judge_failed_save(told, "safe.lbl");
            EXPECT_EQ(file_bytes("safe.lbl"), saved ? table : numbered(4));
            expect_only({"safe.lbl"}, where);
        });
}

TEST_F(FaultsAtEveryPoint, saving_as_a_new_name_keeps_every_file_there_was) {
    write_file("kept.lbl", numbered(3));
    at_every_point(
        [&] {
            std::filesystem::remove(path("new.lbl"));
            click_tool(BTN_NEW);
            // After a failed save the table still holds changes: they are dropped.
            if (box_up()) { ASSERT_TRUE(robot.press_message_box_button("&No")); }
            type_label({"First"});
            type_label({"Second"});
            click_tool(BTN_SAVE);
            ASSERT_TRUE(wait_window("Save As"));
        },
        [&] { answer_dialog("Save As", path("new.lbl")); },
        [&](const std::string& where, const Told& told, bool faulty) {
            SCOPED_TRACE(where);
            EXPECT_EQ(table_bytes(), record({"First"}) + record({"Second"}));
            EXPECT_EQ(file_bytes("kept.lbl"), numbered(3));
            if (told.anything() && !judge_failed_save(told, "new.lbl")) {
                EXPECT_FALSE(std::filesystem::exists(path("new.lbl")));
                expect_only({"kept.lbl"}, where);
            } else {
                EXPECT_EQ(file_bytes("new.lbl"), record({"First"}) + record({"Second"}));
                expect_only({"kept.lbl", "new.lbl"}, where);
            }
        });
}

TEST_F(FaultsAtEveryPoint, an_erase_rewrites_the_file_or_tells_and_leaves_it_as_saved) {
    at_every_point(
        [&] {
            write_file("erase.lbl", numbered(4));
            open_file("erase.lbl");
            double_click_item("Label 001");
            click_tool(BTN_TRASH);
            ASSERT_TRUE(box_up());
        },
        // The faults count from the confirmation on.
        [&] { ASSERT_TRUE(robot.press_message_box_button("OK")); },
        [&](const std::string& where, const Told& told, bool faulty) {
            SCOPED_TRACE(where);
            std::string erased = numbered(4);
            erased.erase(152, 152);
            if (!told.anything()) {
                EXPECT_EQ(table_bytes(), erased);
                EXPECT_EQ(file_bytes("erase.lbl"), erased);
            } else if (told.boxes.empty()) {
                // Memory refused: the record is back in its place, the file untouched.
                EXPECT_EQ(table_bytes(), numbered(4));
                EXPECT_EQ(file_bytes("erase.lbl"), numbered(4));
            } else {
                // Erased in the table; the file keeps what was saved unless the rewrite got there.
                EXPECT_EQ(table_bytes(), erased);
                EXPECT_EQ(file_bytes("erase.lbl"), judge_failed_save(told, "erase.lbl") ? erased : numbered(4));
            }
            expect_only({"erase.lbl"}, where);
        });
}

TEST_F(FaultsAtEveryPoint, printing_changes_neither_the_table_nor_the_file) {
    robot::record_print_jobs(robot);
    size_t jobsBefore = 0;
    at_every_point(
        [&] {
            write_file("print.lbl", numbered(3));
            open_file("print.lbl");
            double_click_item("Label 002");
            robot::use_test_printer(robot, 660, 10, 0, 7);
            jobsBefore = robot::print_jobs(robot).size();
            choose_menu("File", "Print...");
            ASSERT_TRUE(wait_window("Print"));
        },
        [&] { press_button(wait_window("Print"), "OK"); },
        [&](const std::string& where, const Told& told, bool faulty) {
            SCOPED_TRACE(where);
            EXPECT_EQ(table_bytes(), numbered(3));
            EXPECT_EQ(file_bytes("print.lbl"), numbered(3));
            EXPECT_EQ(selected(), 1);
            std::vector<gdi::PrintJob> jobs = robot::print_jobs(robot);
            if (!told.anything()) {
                ASSERT_EQ(jobs.size(), jobsBefore + 1);
                ASSERT_EQ(jobs.back().pages.size(), 1u);
                ASSERT_EQ(jobs.back().pages[0].texts.size(), 4u);
                EXPECT_EQ(jobs.back().pages[0].texts[0].text, "Label 002");
            }
            expect_only({"print.lbl"}, where);
        });
}

}  // namespace
