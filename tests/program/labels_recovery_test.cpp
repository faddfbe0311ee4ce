// Labels that no file has are kept when the program must end without asking: the screen lost,
// the session ended. The next start offers to open them.
#include <stdlib.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "kernel/translations.h"
#include "label_fixture.h"
#include "user/session.h"

namespace {

// The program's state folder is one of the test's own.
class Recovery : public LabelFixture {
protected:
    Recovery() { setenv("XDG_STATE_HOME", state_.path.c_str(), 1); }

    TempFolder state_{"quorvane-state"};
    std::string recovery_folder() { return state_.at("quorvane"); }

    // The files in the recovery folder, by name.
    std::vector<std::string> recovered() {
        std::vector<std::string> names;
        std::error_code error;
        for (auto& e : std::filesystem::directory_iterator(recovery_folder(), error))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string recovered_bytes(const std::string& name) {
        std::ifstream in(recovery_folder() + "/" + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Ends the session with a label unstored where the recovery folder cannot be written: the
    // box and the error output give `reason`, and the program ends with the signal's status.
    // The box's style.
    UINT end_session_told(const std::string& reason) {
        type_label({"Kept"});
        testing::internal::CaptureStderr();
        robot.display().post_task([] { user::end_session(143); });
        // The program ends with the answer.
        robot::Robot::MessageBoxView box = robot.message_box();
        EXPECT_TRUE(box.found);
        EXPECT_EQ(box.text, "The labels that are not saved could not be kept for the next start in\n" + recovery_folder() +
                                "\n" + reason + "\n\nThey are lost when Quorvane ends.");
        EXPECT_TRUE(robot.press_message_box_button("OK"));
        EXPECT_EQ(robot.wait_exit(), 143);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "quorvane: the unsaved labels could not be kept in " + recovery_folder() + ": " + reason + "\n");
        return box.style;
    }
};

TEST_F(Recovery, a_lost_screen_keeps_the_unsaved_labels_and_ends_with_a_nonzero_code) {
    type_label({"Ann", "1 Elm Row"});
    type_label({"Bob"});
    robot.display().lose();
    EXPECT_EQ(robot.wait_exit(), user::EXIT_DISPLAY_LOST);
    std::vector<std::string> files = recovered();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].rfind("labels-", 0), 0u) << files[0];
    EXPECT_EQ(recovered_bytes(files[0]), record({"Ann", "1 Elm Row"}) + record({"Bob"}));
    EXPECT_EQ(std::filesystem::status(recovery_folder()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
}

TEST_F(Recovery, nothing_is_kept_when_every_label_is_in_a_file) {
    write_file("two.lbl", numbered(2));
    open_file("two.lbl");
    type_label({"Saved"});
    click_tool(BTN_SAVE);
    robot.display().lose();
    EXPECT_EQ(robot.wait_exit(), user::EXIT_DISPLAY_LOST);
    EXPECT_TRUE(recovered().empty());
}

// The session may end while a box is up: the box ends as cancelled and nothing else runs.
TEST_F(Recovery, an_end_of_session_under_the_unsaved_question_keeps_the_labels_and_ends) {
    type_label({"Kept"});
    robot.ask_to_close(main_window());
    ASSERT_TRUE(box_up());
    robot.display().post_task([] { user::end_session(143); });
    EXPECT_EQ(robot.wait_exit(), 143);
    std::vector<std::string> files = recovered();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(recovered_bytes(files[0]), record({"Kept"}));
    EXPECT_TRUE(folder_entries().empty());
}

// What the form holds and no record has is kept as one more label.
TEST_F(Recovery, the_forms_unstored_text_is_kept_as_a_label_after_the_table) {
    type_label({"Ann"});
    robot.click(field(0));
    robot.type("Half");
    robot.press(VK_TAB);
    robot.type("2 Oak Lane");
    robot.display().lose();
    EXPECT_EQ(robot.wait_exit(), user::EXIT_DISPLAY_LOST);
    std::vector<std::string> files = recovered();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(recovered_bytes(files[0]), record({"Ann"}) + record({"Half", "2 Oak Lane"}));
}

// The folder is made however long the name of the state folder; a path of more than 255
// bytes holds no label file's name, but the recovery is no such file.
TEST_F(Recovery, a_long_named_state_folder_still_keeps_the_labels) {
    std::string state = state_.path + "/" + std::string(200, 'a') + "/" + std::string(100, 'b');
    setenv("XDG_STATE_HOME", state.c_str(), 1);
    type_label({"Far"});
    robot.display().lose();
    EXPECT_EQ(robot.wait_exit(), user::EXIT_DISPLAY_LOST);
    int kept = 0;
    for (auto& e : std::filesystem::directory_iterator(state + "/quorvane")) {
        std::ifstream in(e.path(), std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), record({"Far"}));
        ++kept;
    }
    EXPECT_EQ(kept, 1);
}

// The program's folder planted as a link to a folder everyone may write (/tmp, say): nothing
// goes there and its mode stays, and the user is told on the error output and in a box.
TEST_F(Recovery, a_folder_that_is_a_link_to_a_shared_folder_is_refused_and_the_failure_said) {
    std::string shared = state_.at("shared");
    ASSERT_EQ(mkdir(shared.c_str(), 0777), 0);
    ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
    ASSERT_EQ(symlink(shared.c_str(), recovery_folder().c_str()), 0);
    EXPECT_EQ(end_session_told("A folder on the way is a link to a place others may use."), UINT(MB_ICONSTOP));
    EXPECT_TRUE(std::filesystem::is_empty(shared));
    EXPECT_EQ(std::filesystem::status(shared).permissions(), std::filesystem::perms(01777));
}

// A file where the program's folder should be: it is left as it is, and the reason said is
// that very one, not a folder that does not exist.
TEST_F(Recovery, a_file_in_the_folders_place_is_left_and_said) {
    std::ofstream(recovery_folder()) << "someone's notes";
    end_session_told("A part of the path is a file, not a folder.");
    std::ifstream in(recovery_folder(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "someone's notes");
}

// In the user's language the line on the error output is the catalogue's, and it reaches the
// terminal in UTF-8 with the folder's name as the file system spells it.
TEST_F(Recovery, the_failure_is_said_in_the_users_language_in_utf8) {
    std::string home = state_.at("Zust\xC3\xA4nde");
    ASSERT_EQ(mkdir(home.c_str(), 0700), 0);
    setenv("XDG_STATE_HOME", home.c_str(), 1);
    std::ofstream(home + "/quorvane") << "someone's notes";
    setenv("LANGUAGE", "de", 1);
    ASSERT_EQ(robot.run([] { return kernel::load_translations(QUORVANE_LOCALE_DIR, "quorvane"); }), "de");
    type_label({"Kept"});
    testing::internal::CaptureStderr();
    robot.display().post_task([] { user::end_session(143); });
    ASSERT_TRUE(robot.message_box().found);
    ASSERT_TRUE(robot.press_message_box_button("OK"));
    EXPECT_EQ(robot.wait_exit(), 143);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "quorvane: die nicht gespeicherten Etiketten konnten nicht in " + home +
                  "/quorvane aufbewahrt werden: Ein Teil des Pfades ist eine Datei, kein Ordner.\n");
    kernel::unload_translations();
    unsetenv("LANGUAGE");
}

// A recovery file waits in the folder before the program starts.
class RecoveredAtStart : public Recovery, public ::testing::WithParamInterface<bool> {
protected:
    RecoveredAtStart() : Recovery() {
        std::filesystem::create_directories(recovery_folder());
        std::ofstream(recovery_folder() + "/labels-2026-12-22-070000-000000001.LBL", std::ios::binary)
            << record({"Lost", "2 Oak Lane"}) + record({"Found"});
    }
};

TEST_P(RecoveredAtStart, the_next_start_offers_them_and_yes_opens_them_as_new_unsaved_labels) {
    bool yes = GetParam();
    std::string kept = recovery_folder() + "/labels-2026-12-22-070000-000000001.LBL";
    expect_box("Quorvane",
               "Labels that were not saved when Quorvane last ended were recovered.\nOpen them now?\n\n"
               "Until they are opened they are kept in " + kept,
               MB_ICONQUESTION | MB_YESNO, yes ? "Yes" : "No");
    EXPECT_EQ(robot.text(main_window()), "Quorvane");
    if (!yes) {
        EXPECT_EQ(records(), 0);
        EXPECT_EQ(recovered().size(), 1u);
        return;
    }
    EXPECT_EQ(table_bytes(), record({"Lost", "2 Oak Lane"}) + record({"Found"}));
    EXPECT_EQ(list_items(), (std::vector<std::string>{"Found", "Lost"}));
    EXPECT_EQ(robot.run([] { return bFileOpen; }), 0);
    EXPECT_TRUE(recovered().empty());
    // They are unsaved: closing asks, and Save asks for a name.
    robot.ask_to_close(main_window());
    expect_box("Quorvane", "Save the new labels?", MB_ICONQUESTION | MB_YESNOCANCEL, "Yes");
    answer_dialog("Save As", path("found.lbl"));
    EXPECT_EQ(robot.wait_exit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, RecoveredAtStart, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "yes" : "no"); });

// A hundred tables recovered, from a hundred ends: one question names them all, Yes opens the
// one written last, and the other ninety-nine wait for the next start.
class ManyRecoveredAtStart : public Recovery {
protected:
    ManyRecoveredAtStart() : Recovery() {
        std::filesystem::create_directories(recovery_folder());
        // The names' order is not the order of writing.
        plant("labels-2026-12-22-070000-000000003.LBL", record({"Oldest"}), 1000);
        plant("labels-2026-12-22-070000-000000001.LBL", record({"Newest"}), 3000);
        plant("labels-2026-12-22-070000-000000002.LBL", record({"Middle"}), 2000);
        for (int i = 0; i < 97; ++i)
            plant("labels-2026-12-21-0700" + std::to_string(10 + i) + "-000000000.LBL", record({"Earlier"}), 1500 + i);
    }
    void plant(const std::string& name, const std::string& bytes, time_t written) {
        std::string file = recovery_folder() + "/" + name;
        std::ofstream(file, std::ios::binary) << bytes;
        timespec times[2] = {{written, 0}, {written, 0}};
        utimensat(AT_FDCWD, file.c_str(), times, 0);
    }
};

TEST_F(ManyRecoveredAtStart, one_question_names_them_all_and_yes_opens_the_newest) {
    expect_box("Quorvane",
               "Labels that were not saved when Quorvane ended were recovered 100 times.\nOpen the newest now? "
               "The others are offered again at the next start.\n\nUntil they are opened they are kept in " +
                   recovery_folder(),
               MB_ICONQUESTION | MB_YESNO, "Yes");
    EXPECT_EQ(table_bytes(), record({"Newest"}));
    std::vector<std::string> left = recovered();
    EXPECT_EQ(left.size(), 99u);
    EXPECT_EQ(std::count(left.begin(), left.end(), "labels-2026-12-22-070000-000000001.LBL"), 0);
}

// A full table and a label in the form come to one more record than the table keeps: the
// recovery keeps them all, and opening it says so and leaves the file for the next start.
class FullRecoveredAtStart : public Recovery {
protected:
    FullRecoveredAtStart() : Recovery() {
        std::filesystem::create_directories(recovery_folder());
        std::ofstream(recovery_folder() + "/labels-2026-12-22-070000-000000001.LBL", std::ios::binary)
            << numbered(430) + record({"Typed"});
    }
};

TEST_F(FullRecoveredAtStart, opening_more_than_the_table_keeps_says_so_and_keeps_the_file) {
    std::string kept = recovery_folder() + "/labels-2026-12-22-070000-000000001.LBL";
    expect_box("Quorvane",
               "Labels that were not saved when Quorvane last ended were recovered.\nOpen them now?\n\n"
               "Until they are opened they are kept in " + kept,
               MB_ICONQUESTION | MB_YESNO, "Yes");
    expect_box("Quorvane",
               "431 labels were recovered, more than the table keeps: the first 430 are open. All of them stay in " +
                   kept + " for the next start.",
               MB_ICONEXCLAMATION);
    EXPECT_EQ(records(), 430);
    EXPECT_EQ(recovered().size(), 1u);
}

// The disk full when the session ends: said on the error output and in a box.
TEST_F(Recovery, a_recovery_the_disk_cannot_take_is_said) {
    type_label({"Kept"});
    robot.run([] { kernel::faults::fail(kernel::faults::Operation::Write); return 0; });
    testing::internal::CaptureStderr();
    robot.display().post_task([] { user::end_session(143); });
    robot::Robot::MessageBoxView box = robot.message_box();
    ASSERT_TRUE(box.found);
    EXPECT_EQ(box.text.rfind("The labels that are not saved could not be kept for the next start in\n" +
                                 recovery_folder() + "/labels-", 0),
              0u)
        << box.text;
    EXPECT_NE(box.text.find(".LBL\nThe disk is full.\n\nThey are lost when Quorvane ends."), std::string::npos)
        << box.text;
    ASSERT_TRUE(robot.press_message_box_button("OK"));
    EXPECT_EQ(robot.wait_exit(), 143);
    EXPECT_NE(testing::internal::GetCapturedStderr().find(": The disk is full.\n"), std::string::npos);
    EXPECT_TRUE(recovered().empty());
}

}  // namespace
