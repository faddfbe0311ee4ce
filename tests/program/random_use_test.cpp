// Random use: a seeded stream of user actions (typing, Enter, Tab, the tool bar, the menus,
// double clicks in the list, every box and dialog answered both ways, Open, Save, Erase, New,
// Print) drives the real program and a reference model side by side. After every step the
// table, the selection, the list, the block's size, the form, the files on disk, the title
// and the status bar's count must agree with the model. A failing run prints its seed and the
// shortest list of steps that still fails, found by replaying subsets of the steps.
//
// Every run happens in a child process of its own, so that a crash is caught and each replay
// starts the program afresh.
//
// Longer runs: QUORVANE_RANDOM_STEPS sets the steps of each seed (default 800, 300 in the
// sanitizer build), and QUORVANE_RANDOM_SEED runs that one seed in place of the built-in ones:
//   QUORVANE_RANDOM_STEPS=20000 QUORVANE_RANDOM_SEED=7 build/tests/program_tests --gtest_filter='Seeds/RandomUse.*/0'
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <sstream>
#include <thread>

#include "bars/bars.h"
#include "gdi/gdi_internal.h"
#include "label_model.h"
#include "labels/labels.h"
#include "program_fixture.h"
#include "status_bar_pixels.h"

namespace {

// ---------------------------------------------------------------------------------------------
// Steps

enum class Action {
    TypeReplacing,  // click a field, select all of it, type
    TypeAppending,  // click a field, go to its end, type
    Tab,
    Enter,
    StoreButton,
    DoubleClickItem,
    Trash,
    EraseMenu,
    New,
    Open,
    Save,
    Print,
    Help,
    About,
    ExitCancelled,
    Clipboard,
    CloseKept,  // the desktop's close button, Alt+F4 or the system menu's Close, while labels are unsaved
};

const char* const kActionNames[] = {"type replacing", "type appending", "Tab", "Enter", "Label-form button",
                                    "double-click item", "Trash", "Erase Label...", "New", "Open", "Save",
                                    "Print", "Help", "About", "Exit, cancelled", "clipboard", "close, kept"};

struct Step {
    Action action;
    unsigned choice;  // which field, item, file, menu or button; taken modulo what there is
    bool yes;         // the answer to every box and dialog of the step
    std::string text;

    std::string describe() const {
        std::ostringstream out;
        out << kActionNames[int(action)] << " choice=" << choice << (yes ? " yes" : " no");
        if (action == Action::TypeReplacing || action == Action::TypeAppending) {
            out << " text=\"";
            for (unsigned char c : text) {
                if (c >= 0x20 && c < 0x7F) out << char(c);
                else out << "\\x" << std::hex << int(c) << std::dec;
            }
            out << "\" (" << text.size() << ")";
        }
        return out.str();
    }
};

// Names that repeat, differ only in case, or carry letters of Windows-1252 beyond ASCII.
const std::vector<std::string> kNames = {
    "Ada Lovelace", "ada lovelace", "ADA LOVELACE", "Z\xF6" "e M\xFC" "ller", "Stra\xDF" "e 5",
    "\xC9" "mile Zola", "\xE9" "mile zola", "Bob", "bob", "B", "Hanna J\xE4" "rvinen", "1 Rue de la Paix",
};
const std::string kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .,-\xE9\xFC\xDF\xC4";

std::string random_text(std::mt19937& random) {
    auto letters = [&](size_t count, bool narrow) {
        std::string s;
        for (size_t i = 0; i < count; ++i)
            s += narrow ? "il.,"[random() % 4] : kLetters[random() % kLetters.size()];
        return s;
    };
    switch (random() % 10) {
    case 0: return "";
    case 1: return letters(37, random() % 2);
    case 2: return letters(38, random() % 2);
    case 3: return letters(60, random() % 2);
    case 4: return letters(1 + random() % 12, false);
    default: return kNames[random() % kNames.size()];
    }
}

std::vector<Step> generate_steps(unsigned seed, int count) {
    std::mt19937 random(seed);
    // Weights: mostly typing and storing, so that the table grows and changes.
    const std::vector<std::pair<Action, int>> weights = {
        {Action::TypeReplacing, 20}, {Action::TypeAppending, 6}, {Action::Tab, 5},
        {Action::Enter, 12},         {Action::StoreButton, 5},   {Action::DoubleClickItem, 12},
        {Action::Trash, 6},          {Action::EraseMenu, 5},     {Action::New, 2},
        {Action::Open, 6},           {Action::Save, 6},          {Action::Print, 3},
        {Action::Help, 2},           {Action::About, 1},         {Action::ExitCancelled, 1},
        {Action::Clipboard, 3},      {Action::CloseKept, 1},
    };
    int total = 0;
    for (auto& w : weights) total += w.second;
    std::vector<Step> steps;
    for (int i = 0; i < count; ++i) {
        int pick = int(random() % unsigned(total));
        Action action = weights.back().first;
        for (auto& w : weights) {
            if (pick < w.second) {
                action = w.first;
                break;
            }
            pick -= w.second;
        }
        Step step{action, unsigned(random()), random() % 4 != 0, ""};
        if (action == Action::TypeReplacing || action == Action::TypeAppending) step.text = random_text(random);
        steps.push_back(step);
    }
    return steps;
}

// ---------------------------------------------------------------------------------------------
// One run of the program, driven step by step and compared with the model.

std::string upper(std::string s) {
    for (char& c : s) c = char(toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string slot(std::initializer_list<std::string> lines) {
    std::string bytes(152, '\0');
    int i = 0;
    for (const std::string& line : lines) bytes.replace(size_t(38 * i++), line.size(), line);
    return bytes;
}

class Session {
public:
    explicit Session(const std::string& folder) : folder_(folder), robot_(640, 480) {}

    // Files the user already has; then the program starts.
    std::string start() {
        std::string ten;
        for (int i = 0; i < 10; ++i) {
            std::string record = slot({kNames[size_t(i) % kNames.size()], "Street " + std::to_string(i)});
            record[38 + 20] = 'x';  // bytes after a line's NUL are kept as they are
            ten += record;
        }
        std::string raw = slot({std::string(38, 'w'), std::string(38, 'v'), "", std::string(38, '\xE9')});
        raw += slot({"Raw 2"}) + std::string(100, 'r');
        std::string full, huge;
        for (int i = 0; i < 500; ++i) {
            char first[38];
            snprintf(first, sizeof first, "Label %03d", i);
            (i < 430 ? full : huge) += slot({first, "Road " + std::to_string(i)});
        }
        huge = full + huge;
        std::string text;
        std::mt19937 random(1);
        for (int i = 0; i < 2000; ++i) text += char(random() % 256);
        write("ten.lbl", ten);
        write("raw.lbl", raw);
        write("full.lbl", full);
        write("huge.lbl", huge);
        write("empty.lbl", "");
        write("notes.txt", text);

        InstallResources(&ProgramResources());
        robot_.start([] { return WinMain(robot::program_instance(), HINSTANCE(), (LPSTR) "", SW_SHOWNORMAL); });
        robot::record_print_jobs(robot_);
        return check();
    }

    // Acts out one step; empty when the program did what the model did, else what differed.
    std::string perform(const Step& step) {
        std::string problem = act(step);
        if (!problem.empty()) return problem;
        return check();
    }

    // Exit answered with OK, or with No to the question about unsaved changes, ends the
    // program with code 0.
    std::string exit() {
        click_tool(BTN_EXIT);
        std::string problem = !unsaved_work()      ? answer_box("Quorvane", "Are you sure you want to quit?", true)
                              : only_text_to_drop() ? answer_box("Quorvane", kDropText, true)
                                                    : answer_question(unsaved_question(), "&No");
        if (!problem.empty()) return problem;
        int code = robot_.wait_exit();
        return code == 0 ? "" : "the program ended with " + std::to_string(code);
    }

private:
    // The names Open and Save choose from: the files above and two that Save may create.
    const std::vector<std::string> kOpenNames = {"ten.lbl",   "raw.lbl",   "full.lbl", "huge.lbl", "empty.lbl",
                                                 "notes.txt", "new1.lbl", "new2.lbl"};
    const std::vector<std::string> kSaveNames = {"new1.lbl", "new2.lbl", "ten.lbl", "empty.lbl"};

    std::string path(const std::string& name) { return folder_ + "/" + name; }
    void write(const std::string& name, const std::string& bytes) {
        std::ofstream(path(name), std::ios::binary) << bytes;
        model_.disk[path(name)] = bytes;
    }

    HWND field(int i) { return robot_.run([i] { return hwndFields[i]; }); }
    HWND main_window() { return robot_.run([] { return hwndMain; }); }
    HWND tool_button(ToolButton b) { return robot_.run([b] { return ToolButtons[b]; }); }
    void click_tool(ToolButton b) { robot_.click(tool_button(b)); }
    bool choose(const char* popup, const char* item) {
        return robot_.open_menu(main_window(), popup) && robot_.choose_menu_item(item);
    }
    int focused_field() {
        HWND focus = robot_.focus();
        for (int i = 0; i < 4; ++i)
            if (field(i) == focus) return i;
        return -1;
    }
    std::vector<std::string> list_items() {
        return robot_.run([] {
            std::vector<std::string> items;
            int n = int(SendMessage(hwndList, LB_GETCOUNT, 0, 0));
            for (int i = 0; i < n; ++i) {
                char text[256] = "";
                SendMessage(hwndList, LB_GETTEXT, WPARAM(i), PTR_LPARAM(text));
                items.push_back(text);
            }
            return items;
        });
    }

    // A top-level window other than the main window with this caption, once the program is
    // idle; 0 if none is up.
    HWND wait_window(const std::string& caption) {
        HWND w = robot_.find_window(nullptr, caption.c_str());
        return w != main_window() ? w : HWND();
    }
    // The topmost message box must be this one; it is answered OK (yes) or Cancel (boxes with
    // only an OK button are always answered yes).
    std::string answer_box(const std::string& caption, const std::string& text, bool yes) {
        robot::Robot::MessageBoxView box = robot_.message_box();
        if (!box.found) return "no message box \"" + text + "\"";
        if (box.caption != caption || box.text != text)
            return "message box \"" + box.caption + "\": \"" + box.text + "\", expected \"" + caption + "\": \"" + text + "\"";
        if (!robot_.press_message_box_button(yes ? "OK" : "Cancel")) return "no button on \"" + text + "\"";
        return "";
    }
    std::string answer_file_dialog(const char* caption, const std::string& typed, bool yes) {
        HWND dialog = wait_window(caption);
        if (!dialog) return std::string("no dialog ") + caption;
        if (!yes) return robot_.press_dialog_button(dialog, "Cancel") ? "" : "no Cancel button";
        if (!robot_.set_dialog_text(dialog, 1152, typed)) return "cannot type the file name";
        robot_.press(VK_RETURN);
        return "";
    }
    void update_title() { title_ = "Quorvane - " + upper(model_.filePath); }

    // Changes no file has, in the table or in the form.
    bool unsaved_work() const { return model_.unsaved || model_.form_unstored(); }
    bool form_storable() const { return model_.form_unstored() && !model_.form[0].empty(); }
    // Text in the form that cannot be stored, and nothing else unsaved: a box that only drops it.
    bool only_text_to_drop() const { return !model_.unsaved && model_.form_unstored() && model_.form[0].empty(); }
    const std::string kDropText = "The text in the form is not stored: a label needs a first line.\nDrop the text?";

    std::string unsaved_question() const {
        std::string save = model_.fileOpen ? "changes to " + upper(model_.filePath) + "?" : "the new labels?";
        if (form_storable()) return "The label in the form is not stored yet.\nStore it and save " + save;
        std::string named = model_.form_unstored() ? "The text in the form is not stored: a label needs a first line.\n" : "";
        return named + (model_.fileOpen ? "Save " + save : "Save the new labels?");
    }
    // The topmost message box must be this Yes, No and Cancel question; it is answered with `button`.
    std::string answer_question(const std::string& text, const char* button) {
        robot::Robot::MessageBoxView box = robot_.message_box();
        if (!box.found) return "no question \"" + text + "\"";
        if (box.caption != "Quorvane" || box.text != text || box.style != (MB_ICONQUESTION | MB_YESNOCANCEL))
            return "message box \"" + box.caption + "\": \"" + box.text + "\", expected the question \"" + text + "\"";
        if (!robot_.press_message_box_button(button)) return std::string("no button ") + button;
        return "";
    }
    // A command that drops the table asks first when the model holds unsaved changes: Yes
    // saves as Save does, No drops them, Cancel stops; the step chooses. `goOn` tells whether
    // the command continues.
    std::string ask_unsaved(const Step& step, bool* goOn) {
        *goOn = true;
        if (!unsaved_work()) return "";
        if (only_text_to_drop()) {
            *goOn = step.choice / 64 % 2;
            events[*goOn ? "unstored text dropped" : "unstored text kept"]++;
            return answer_box("Quorvane", kDropText, *goOn);
        }
        static const char* const buttons[] = {"&Yes", "&No", "Cancel"};
        unsigned answer = step.choice / 64 % 3;
        bool storing = form_storable();
        std::string problem = answer_question(unsaved_question(), buttons[answer]);
        if (!problem.empty()) return problem;
        events[std::string("unsaved question answered ") + (buttons[answer][0] == '&' ? buttons[answer] + 1 : buttons[answer])]++;
        if (answer == 0 && storing) {
            // Yes stores the form's label first; a full table stops the command.
            events["form stored before saving"]++;
            if (model_.store() == LabelModel::StoreResult::Full) {
                *goOn = false;
                return answer_box("Quorvane", "The label table is full: it holds 430 labels, and no more can be added.",
                                  true);
            }
        }
        if (answer == 0) return saved_as_save_does(step, goOn);
        *goOn = answer == 1;
        return "";
    }

    std::string act(const Step& step) {
        switch (step.action) {
        case Action::TypeReplacing:
        case Action::TypeAppending: return type(step);
        case Action::Tab: {
            int from = focused_field();
            robot_.press(VK_TAB);
            if (from >= 0 && focused_field() != (from + 1) % 4) return "Tab did not move to the next field";
            return "";
        }
        case Action::Enter:
            if (focused_field() < 0) robot_.click(field(int(step.choice % 4)));
            robot_.press(VK_RETURN);
            return stored();
        case Action::StoreButton:
            click_tool(BTN_LABEL);
            return stored();
        case Action::DoubleClickItem: return double_click(step);
        case Action::Trash: return erase(step, true);
        case Action::EraseMenu: return erase(step, false);
        case Action::New: {
            if (step.choice % 2) click_tool(BTN_NEW);
            else if (!choose("File", "New")) return "no File > New";
            bool goOn;
            std::string problem = ask_unsaved(step, &goOn);
            if (goOn) model_.new_table();
            return problem;
        }
        case Action::Open: return open(step);
        case Action::Save: return save(step);
        case Action::Print: return print(step);
        case Action::Help: return help(step);
        case Action::About: {
            if (!choose("Help", "About Quorvane...")) return "no Help > About";
            HWND about = wait_window("About Quorvane");
            if (!about) return "no About box";
            return robot_.press_dialog_button(about, "OK") ? "" : "no OK in the About box";
        }
        case Action::ExitCancelled:
            if (step.choice % 2) click_tool(BTN_EXIT);
            else if (!choose("File", "Exit")) return "no File > Exit";
            if (only_text_to_drop()) return answer_box("Quorvane", kDropText, false);
            if (unsaved_work()) return answer_question(unsaved_question(), "Cancel");
            return answer_box("Quorvane", "Are you sure you want to quit?", false);
        case Action::Clipboard: return clipboard(step);
        case Action::CloseKept: return close_kept(step);
        }
        return "unknown step";
    }

    std::string type(const Step& step) {
        // The first field half the time, so that most stores have a first line.
        int i = step.choice % 8 < 4 ? 0 : int(step.choice % 4);
        robot_.click(field(i));
        std::string before = step.action == Action::TypeAppending ? robot_.text(field(i)) : "";
        if (step.action == Action::TypeAppending) {
            robot_.press(VK_END);
        } else {
            robot_.press(VK_HOME);
            robot_.press(VK_END, display::MOD_SHIFT);
            robot_.press(VK_DELETE);
        }
        int beeps = robot_.beeps();
        robot_.type(step.text);
        std::string shown = robot_.text(field(i));
        std::string wanted = before + step.text;
        // The field takes each character that still fits its width and refuses the others with a
        // beep: in a proportional face a narrow one may fit after a wide one was refused.
        size_t taken = 0;
        for (char c : wanted)
            if (taken < shown.size() && shown[taken] == c) ++taken;
        if (taken != shown.size() || shown.compare(0, before.size(), before) != 0)
            return "field " + std::to_string(i) + " shows \"" + shown + "\"";
        if (shown.size() < wanted.size() && robot_.beeps() == beeps) return "text refused without a beep";
        if (shown.size() < std::min<size_t>(wanted.size(), 20)) return "a field took fewer than 20 characters";
        model_.form[size_t(i)] = shown;
        return "";
    }

    std::string stored() {
        LabelModel::StoreResult result = model_.store();
        events[result == LabelModel::StoreResult::Stored ? "stored" : result == LabelModel::StoreResult::Full ? "refused full" : "empty store"]++;
        if (result != LabelModel::StoreResult::Full) return "";
        return answer_box("Quorvane", "The label table is full: it holds 430 labels, and no more can be added.",
                          true);
    }

    std::string double_click(const Step& step) {
        HWND list = robot_.run([] { return hwndList; });
        std::vector<std::string> items = list_items();
        if (items.empty()) {
            robot_.double_click(list);
            model_.selected = false;
            model_.current = int(model_.records.size());
            return "";
        }
        int index = int(step.choice % items.size());
        RECT item = robot_.run([list, index] {
            RECT r{};
            SendMessage(list, LB_SETTOPINDEX, WPARAM(index), 0);
            SendMessage(list, LB_GETITEMRECT, WPARAM(index), PTR_LPARAM(&r));
            return r;
        });
        POINT p = robot_.client_to_screen(list, (item.left + item.right) / 2, (item.top + item.bottom) / 2);
        robot_.double_click(p.x, p.y);
        model_.select(items[size_t(index)]);
        events["selected"]++;
        return "";
    }

    std::string erase(const Step& step, bool trash) {
        std::string named = trash ? model_.form[0].substr(0, 37)
                                  : (model_.selected ? LabelModel::line(model_.records[size_t(model_.current)], 0) : "");
        if (trash) click_tool(BTN_TRASH);
        else if (!choose("Edit", "Erase Label...")) return "no Edit > Erase Label...";
        if (!model_.selected)
            return answer_box("Quorvane - No label selected to delete!",
                              "Open a file and/or double click\n on one of the labels in the listbox. ", true);
        if (named.empty()) return "";
        std::string problem = answer_box("Quorvane", "Erase " + named + "?", step.yes);
        if (problem.empty() && step.yes) {
            model_.erase();
            events[model_.fileOpen ? "erased and file rewritten" : "erased"]++;
        }
        return problem;
    }

    // Closing asks about unsaved changes and Cancel keeps the program; with nothing unsaved
    // the step would end the run, so it does nothing then.
    std::string close_kept(const Step& step) {
        if (!unsaved_work()) return "";
        switch (step.choice % 3) {
        case 0: robot_.ask_to_close(main_window()); break;
        case 1: robot_.press(VK_F4, display::MOD_ALT); break;
        default:
            if (!robot_.open_system_menu(main_window()) || !robot_.choose_menu_item("Close"))
                return "no Close in the system menu";
        }
        events["closed, kept"]++;
        if (only_text_to_drop()) return answer_box("Quorvane", kDropText, false);
        return answer_question(unsaved_question(), "Cancel");
    }

    std::string open(const Step& step) {
        std::string name = kOpenNames[step.choice % kOpenNames.size()];
        if (step.choice / 8 % 2) click_tool(BTN_OPEN);
        else if (!choose("File", "Open...")) return "no File > Open...";
        bool goOn;
        std::string problem = ask_unsaved(step, &goOn);
        if (!problem.empty() || !goOn) return problem;
        problem = answer_file_dialog("Open", path(name), step.yes);
        if (!problem.empty() || !step.yes) return problem;
        if (!model_.disk.count(path(name))) {
            problem = answer_box("Open", path(name) + "\nThis file does not exist. Check the file name and try again.",
                                 true);
            if (!problem.empty()) return problem;
            HWND dialog = wait_window("Open");
            if (!dialog) return "the Open dialog went away";
            return robot_.press_dialog_button(dialog, "Cancel") ? "" : "no Cancel button";
        }
        bool overLimit = model_.open(path(name));
        update_title();
        events[overLimit ? "opened over 430" : "opened"]++;
        if (overLimit) {
            long held = long(model_.disk[path(name)].size() / 152);
            return answer_box("Quorvane",
                              "The file holds " + std::to_string(held) +
                                  " labels; the first 430 were read, as many as the table can keep.\n"
                                  "Save asks for a file name, so that this file keeps all its labels.",
                              true);
        }
        return "";
    }

    std::string save(const Step& step) {
        if (step.choice / 8 % 2) click_tool(BTN_SAVE);
        else if (!choose("File", "Save...")) return "no File > Save...";
        bool saved;
        return saved_as_save_does(step, &saved);
    }

    // What the Save command does once chosen: the open file is written at once, a table from
    // no file goes through the Save dialog, which the step answers.
    std::string saved_as_save_does(const Step& step, bool* saved) {
        *saved = true;
        events["saved"]++;
        if (model_.fileOpen) {
            model_.save(model_.filePath);
            update_title();
            return "";
        }
        std::string name = kSaveNames[step.choice % kSaveNames.size()];
        bool exists = std::filesystem::exists(path(name));
        std::string problem = answer_file_dialog("Save As", path(name), step.yes);
        *saved = problem.empty() && step.yes;
        // An existing file is replaced only after the dialog's question; No leaves the dialog
        // up, and it is cancelled.
        if (*saved && exists) {
            bool replace = step.choice / 512 % 4 != 0;
            robot::Robot::MessageBoxView box = robot_.message_box();
            if (!box.found || box.text != name + " already exists. Replace it?" ||
                box.style != (MB_YESNO | MB_ICONEXCLAMATION))
                return "no replace question for " + name + (box.found ? ": " + box.text : "");
            if (!robot_.press_message_box_button(replace ? "&Yes" : "&No")) return "no button on the replace question";
            events[replace ? "replace question answered Yes" : "replace question answered No"]++;
            if (!replace) {
                problem = answer_file_dialog("Save As", "", false);
                *saved = false;
            }
        }
        if (!*saved) events["saved"]--;
        if (*saved) {
            model_.save(path(name));
            update_title();
        }
        return problem;
    }

    std::string print(const Step& step) {
        size_t jobsBefore = robot::print_jobs(robot_).size();
        robot::use_test_printer(robot_, 660, 10, 0, 7);
        if (step.choice % 2) click_tool(BTN_PRINT);
        else if (!choose("File", "Print...")) return "no File > Print...";
        if (!model_.selected)
            return answer_box("Quorvane - No label selected to print",
                              "Open a file and/or double click\n on one of the labels in the listbox. ", true);
        HWND dialog = wait_window("Print");
        if (!dialog) return "no Print dialog";
        int copies = 1 + int(step.choice / 2 % 3);
        if (!step.yes) {
            if (!robot_.press_dialog_button(dialog, "Cancel")) return "no Cancel in the Print dialog";
        } else {
            if (!robot_.set_dialog_text(dialog, 1154, std::to_string(copies))) return "no copy count box";
            if (!robot_.press_dialog_button(dialog, "OK")) return "no OK in the Print dialog";
        }
        std::vector<gdi::PrintJob> jobs = robot::print_jobs(robot_);
        if (jobs.size() != jobsBefore + (step.yes ? 1 : 0)) return "print jobs: " + std::to_string(jobs.size());
        if (!step.yes) return "";
        events["printed"]++;
        // Each copy is the selected record's four lines, in order.
        std::vector<std::string> printed;
        for (const gdi::PrintedPage& page : jobs.back().pages)
            for (const gdi::PrintedText& text : page.texts) printed.push_back(text.text);
        const std::string& record = model_.records[size_t(model_.current)];
        std::vector<std::string> expected;
        for (int c = 0; c < copies; ++c)
            for (int l = 0; l < 4; ++l) expected.push_back(LabelModel::line(record, l));
        return printed == expected ? "" : "the job printed something other than the selected label";
    }

    std::string help(const Step& step) {
        static const char* const items[][2] = {
            {"Using the form...", "HELP - Using the form"},     {"Selecting records...", "HELP - Selecting records"},
            {"Creating a Label...", "HELP - Creating a Label"}, {"Editing a Label...", "HELP - Editing a Label"},
            {"Deleting a Label...", "HELP - Deleting a Label"}, {"Priting a Label...", "HELP - Printing a Label"},
        };
        unsigned which = step.choice % 7;
        const char* caption = "HELP - Creating a Label";
        if (which == 6) {
            click_tool(BTN_HELP);
        } else {
            if (!choose("Help", items[which][0])) return "no Help menu item";
            caption = items[which][1];
        }
        robot::Robot::MessageBoxView box = robot_.message_box();
        if (!box.found || box.caption != caption) return std::string("no help box ") + caption;
        return robot_.press_message_box_button("OK") ? "" : "no OK in the help box";
    }

    std::string clipboard(const Step& step) {
        int i = int(step.choice % 4);
        robot_.click(field(i));
        robot_.press(VK_HOME, display::MOD_SHIFT);
        static const ToolButton buttons[] = {BTN_CUT, BTN_COPY, BTN_PASTE};
        click_tool(buttons[step.choice / 4 % 3]);
        // Where the caret was decides what changes: the form is read back, the table is not
        // touched, which the check after the step makes sure of.
        for (int f = 0; f < 4; ++f) model_.form[size_t(f)] = robot_.text(field(f));
        return "";
    }

    // The program against the model.
    std::string check() {
        struct Program {
            int16_t records, current, selected;
            std::string selectedText, bytes;
            DWORD blockSize;
            int invariantCurrent;
            int16_t fileOpen;
            int16_t unsaved;
        };
        Program p = robot_.run([] {
            Program out{nRecords, nCurrent, bSelected, szSelected,
                        std::string(reinterpret_cast<const char*>(lpRecords), size_t(nRecords) * 152),
                        GlobalSize(hRecords), nRecords, bFileOpen, bUnsaved};
            for (int16_t i = 0; i < nRecords; ++i)
                if (bSelected && lstrcmp(lpRecords[i].Line[0], szSelected) == 0) {
                    out.invariantCurrent = i;
                    break;
                }
            return out;
        });
        const LabelModel& m = model_;
        if (p.records != int(m.records.size()))
            return "nRecords " + std::to_string(p.records) + ", model " + std::to_string(m.records.size());
        if (p.bytes != m.table_bytes()) {
            for (size_t i = 0; i < m.records.size(); ++i)
                for (size_t b = 0; b < 152; ++b)
                    if (p.bytes[i * 152 + b] != m.records[i][b])
                        return "record " + std::to_string(i) + " differs at byte " + std::to_string(b) + " (line " +
                               std::to_string(b / 38) + " \"" + LabelModel::line(p.bytes.substr(i * 152, 152), int(b / 38)) +
                               "\", model \"" + LabelModel::line(m.records[i], int(b / 38)) + "\")";
        }
        if (p.invariantCurrent != p.current) return "the table's invariant is broken: nCurrent " + std::to_string(p.current);
        if (std::string violation = m.invariant_violation(); !violation.empty()) return "model: " + violation;
        if (p.selected != int(m.selected) || p.current != m.current)
            return "bSelected " + std::to_string(p.selected) + " nCurrent " + std::to_string(p.current) + ", model " +
                   std::to_string(m.selected) + " " + std::to_string(m.current);
        if (m.selected && p.selectedText != m.selectedText) return "szSelected \"" + p.selectedText + "\"";
        if (p.fileOpen != int(m.fileOpen)) return "bFileOpen " + std::to_string(p.fileOpen);
        if (p.unsaved != int(m.unsaved)) return "bUnsaved " + std::to_string(p.unsaved);
        if (m.blockSizeKnown ? p.blockSize != DWORD(m.records.size() + 1) * 152 : p.blockSize < 152)
            return "GlobalSize(hRecords) " + std::to_string(p.blockSize) + " for " + std::to_string(p.records) + " records";

        std::vector<std::string> items = list_items();
        std::sort(items.begin(), items.end());
        if (items != m.list_items()) return "the list has " + std::to_string(items.size()) + " items unlike the table";
        for (int i = 0; i < 4; ++i)
            if (robot_.text(field(i)) != m.form[size_t(i)]) return "field " + std::to_string(i) + " shows \"" + robot_.text(field(i)) + "\"";

        if (robot_.message_box().found) return "a message box is still up: " + robot_.message_box().text;
        if (robot_.menu_open()) return "a menu is still open";
        if (!robot_.enabled(main_window())) return "the main window is disabled";
        for (ToolButton b : {BTN_NEW, BTN_OPEN, BTN_SAVE, BTN_PRINT, BTN_LABEL})
            if (!robot_.enabled(tool_button(b))) return "tool button " + std::to_string(int(b)) + " stays disabled";
        std::string title = robot_.text(main_window());
        if (title != title_) return "title \"" + title + "\", expected \"" + title_ + "\"";
        if (std::string disk = check_disk(); !disk.empty()) return disk;
        return check_count_pane();
    }

    // Every file of the folder holds what the model says, and no other file is there.
    std::string check_disk() {
        size_t seen = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
            std::string name = entry.path().string();
            auto expected = model_.disk.find(name);
            if (expected == model_.disk.end()) return "an unexpected file " + name;
            std::ifstream in(name, std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)), {});
            if (bytes != expected->second)
                return "file " + name + " holds " + std::to_string(bytes.size()) + " bytes unlike the model's " +
                       std::to_string(expected->second.size());
            ++seen;
        }
        return seen == model_.disk.size() ? "" : "a file is missing";
    }

    // The count pane shows "<n> records", or nothing for an empty table, as the status bar's
    // font draws it.
    std::string check_count_pane() {
        int16_t count = int16_t(model_.records.size());
        HWND bar = robot_.run([] { return hwndStatbar; });
        RECT rc = robot_.client_rect(bar);
        int cx = robot_.run([] { return int(cxChar); });
        RECT pane = {int16_t(rc.right - 11 * cx), 3, int16_t(rc.right - cx), int16_t(rc.bottom - 1)};
        std::string text = count > 0 ? std::to_string(count) + " records" : "";
        display::Pixmap drawn = status_text_as_drawn(robot_, bar, text, pane, DT_CENTER | STATUS_TEXT_FORMAT);
        POINT origin = robot_.client_to_screen(bar, 0, 0);
        display::Pixmap shot = robot_.screenshot();
        for (int y = 4; y < pane.bottom; ++y)
            for (int x = pane.left + 1; x < pane.right; ++x)
                if (shot.at(origin.x + x, origin.y + y) != drawn.at(x, y))
                    return "the status bar does not show \"" + text + "\"";
        return "";
    }

public:
    // What the run went through, for the record of a passing run.
    std::map<std::string, int> events;

private:
    std::string folder_;
    robot::Robot robot_;
    LabelModel model_;
    std::string title_ = "Quorvane";
};

// ---------------------------------------------------------------------------------------------
// Runs in child processes, and shrinking.

struct Outcome {
    bool failed = false;
    size_t step = 0;  // the step that failed; steps.size() for the start or the exit
    std::string message;
};

// Runs `steps` in a fresh child process with a folder of its own. `quiet` silences the child's
// output, for the many replays of shrinking.
Outcome run_in_child(const std::vector<Step>& steps, bool quiet) {
    char name[] = "/tmp/quorvane-random-XXXXXX";
    std::string folder = mkdtemp(name);
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {true, 0, "no pipe"};
    fflush(stdout);
    fflush(stderr);
    pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        if (quiet) {
            FILE* null = fopen("/dev/null", "w");
            dup2(fileno(null), 1);
            dup2(fileno(null), 2);
        }
        alarm(600);  // a hang ends as a failure, not as a stuck test
        auto report = [&](size_t step, const std::string& message) {
            std::string line = std::to_string(step) + " " + message + "\n";
            (void) !::write(pipeEnds[1], line.data(), line.size());
        };
        Session session(folder);
        std::string problem = session.start();
        if (!problem.empty()) report(steps.size(), "at start: " + problem);
        for (size_t i = 0; problem.empty() && i < steps.size(); ++i) {
            report(i, "");  // the step under way, should the program crash in it
            problem = session.perform(steps[i]);
            if (!problem.empty()) report(i, problem);
        }
        if (problem.empty()) {
            problem = session.exit();
            if (!problem.empty()) report(steps.size(), "at exit: " + problem);
        }
        if (problem.empty()) {
            for (const auto& [event, count] : session.events) printf("  %s: %d\n", event.c_str(), count);
            fflush(stdout);
        }
        _exit(problem.empty() ? 0 : 1);
    }
    close(pipeEnds[1]);
    std::string output;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) output.append(buffer, size_t(n));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    std::filesystem::remove_all(folder);

    Outcome outcome;
    // The last line names the step under way and, after a blank, what went wrong there.
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        size_t blank = line.find(' ');
        outcome.step = std::stoul(line.substr(0, blank));
        outcome.message = line.substr(blank + 1);
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {};
    outcome.failed = true;
    if (WIFSIGNALED(status)) outcome.message = "crashed with signal " + std::to_string(WTERMSIG(status));
    else if (outcome.message.empty()) outcome.message = "ended with status " + std::to_string(WEXITSTATUS(status));
    return outcome;
}

// Drops chunks of steps, halving the chunk size, as long as the rest still fails.
std::vector<Step> shrink(std::vector<Step> steps) {
    for (size_t chunk = std::max<size_t>(steps.size() / 2, 1); chunk >= 1; chunk /= 2) {
        for (size_t start = 0; start < steps.size();) {
            std::vector<Step> fewer(steps.begin(), steps.begin() + long(start));
            fewer.insert(fewer.end(), steps.begin() + long(std::min(start + chunk, steps.size())), steps.end());
            Outcome outcome = run_in_child(fewer, true);
            if (outcome.failed) {
                if (outcome.step < fewer.size()) fewer.resize(outcome.step + 1);
                steps = fewer;
            } else {
                start += chunk;
            }
        }
        if (chunk == 1) break;
    }
    return steps;
}

// The sanitizer build runs each step several times slower, so it takes fewer by default.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kDefaultSteps = 300;
#else
constexpr int kDefaultSteps = 800;
#endif

int steps_per_seed() {
    const char* value = getenv("QUORVANE_RANDOM_STEPS");
    return value ? atoi(value) : kDefaultSteps;
}

class RandomUse : public ::testing::TestWithParam<unsigned> {};

TEST_P(RandomUse, no_sequence_of_actions_corrupts_the_table_loses_a_saved_label_or_crashes) {
    const char* chosen = getenv("QUORVANE_RANDOM_SEED");
    unsigned seed = chosen ? unsigned(strtoul(chosen, nullptr, 10)) : GetParam();
    if (chosen && GetParam() != 1) GTEST_SKIP() << "QUORVANE_RANDOM_SEED runs one seed";
    std::vector<Step> steps = generate_steps(seed, steps_per_seed());
    Outcome outcome = run_in_child(steps, false);
    if (!outcome.failed) {
        printf("seed %u: %zu steps, program and model agreed after each\n", seed, steps.size());
        return;
    }
    if (outcome.step < steps.size()) steps.resize(outcome.step + 1);
    std::vector<Step> shortest = shrink(steps);
    Outcome last = run_in_child(shortest, true);
    std::ostringstream report;
    report << "seed " << seed << ": " << outcome.message << " (step " << outcome.step << ")\n"
           << "shortest failing steps (" << shortest.size() << "), failing with: " << last.message << "\n";
    for (const Step& step : shortest) report << "  " << step.describe() << "\n";
    ADD_FAILURE() << report.str();
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomUse, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u));

}  // namespace
