// Opens label files of any bytes through the program itself: the real program runs on the
// in-memory screen with its table, label list and fields, and each input is written to a file
// that OpenLabelFile then reads. Whatever the bytes, the table must come out as the file's
// whole records up to the table's limit, its lines cut to 37 characters, the list showing each
// first line, and the invariant of the table holding; a read the disk breaks off, a refused
// allocation or a file gone must be reported and leave the table as it was.
//
// A quarter of the inputs meet such a failure (label_file_faults.h).
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "fuzz_checks.h"
#include "fuzz_program.h"
#include "label_file_faults.h"
#include "labels/labels.h"
#include "mainwnd/mainwnd.h"
#include "mainwnd/table_commands.h"
#include "res/resource.h"
#include "robot/robot.h"
#include "tests/program/label_model.h"

namespace {

robot::Robot* program;
std::string filePath;

const char* kFuzzer = "open_label_file_fuzzer";

[[noreturn]] void fail(const std::string& what) { fuzz::fail(kFuzzer, what); }
void expect(bool condition, const std::string& what) { fuzz::expect(kFuzzer, condition, what); }

// What OpenLabelFile may change, as the program holds it.
struct ProgramState {
    int16_t records, current, selected, fileOpen;
    std::string bytes, fileName;
    DWORD blockSize;
    std::vector<std::string> list;
    std::vector<std::string> form;
    int firstWithSelected;  // the first record with szSelected as its first line, or -1
};

ProgramState snapshot() {
    return program->run([] {
        ProgramState s{nRecords, nCurrent, bSelected, bFileOpen,
                       std::string(reinterpret_cast<const char*>(lpRecords), size_t(nRecords) * 152),
                       szFileName, GlobalSize(hRecords), {}, {}, -1};
        int n = int(SendMessage(hwndList, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            char text[256] = "";
            SendMessage(hwndList, LB_GETTEXT, WPARAM(i), PTR_LPARAM(text));
            s.list.push_back(text);
        }
        for (int i = 0; i < 4; ++i) {
            char text[256] = "";
            GetWindowText(hwndFields[i], text, sizeof text);
            s.form.push_back(text);
        }
        for (int16_t i = 0; i < nRecords && s.firstWithSelected < 0; ++i)
            if (lstrcmp(lpRecords[i].Line[0], szSelected) == 0) s.firstWithSelected = i;
        return s;
    });
}

// Runs `task` on the program's thread and answers every message box it shows with OK; the
// texts of the boxes, in order.
std::vector<std::string> run_answering_boxes(std::function<void()> task) {
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    program->display().post_task([task, done] {
        task();
        done->set_value();
    });
    std::vector<std::string> boxes;
    while (finished.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) {
        robot::Robot::MessageBoxView box = program->message_box();
        if (!box.found) continue;
        boxes.push_back(box.text);
        if (!program->press_message_box_button("OK")) fail("a message box without OK: " + box.text);
    }
    return boxes;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    filePath = fuzz::make_folder(kFuzzer) + "/input.lbl";
    program = &fuzz::start_program();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(filePath, std::ios::binary | std::ios::trunc) << bytes;

    long held = 0;
    std::vector<std::string> expected = LabelModel::records_of_file(bytes, &held);
    fuzz::LabelFileFault fault = fuzz::label_file_fault(data, size);

    ProgramState before = snapshot();
    int beeps = program->beeps();
    bool fails = false;
    std::vector<std::string> boxes = run_answering_boxes([fault, &fails] {
        lstrcpy(szDlgFile, filePath.c_str());
        fault.schedule();
        OpenLabelFile(hwndMain);
        fails = fault.met();
        kernel::faults::reset();
    });
    ProgramState after = snapshot();

    // The invariant of the table, and the block of nRecords + 1 slots, in every case.
    if (after.selected) expect(after.firstWithSelected == after.current, "a selection without its record");
    else expect(after.current == after.records, "nothing selected, yet nCurrent is not the append position");
    expect(after.blockSize == DWORD(after.records + 1) * 152, "the block is not nRecords + 1 slots");
    for (const std::string& item : after.list) expect(item.size() <= 37, "a list item of more than 37 characters");
    for (int16_t i = 0; i < after.records; ++i)
        for (int l = 0; l < 4; ++l)
            expect(std::memchr(after.bytes.data() + i * 152 + l * 38, 0, 38), "a line without its NUL");

    if (fails) {
        expect(after.bytes == before.bytes && after.records == before.records, "a failed open changed the table");
        expect(after.current == before.current && after.selected == before.selected, "a failed open changed the selection");
        expect(after.list == before.list, "a failed open changed the list");
        // Whatever failed, the current file is the one open before, so that the next Save
        // writes it and no other.
        expect(after.fileOpen == before.fileOpen, "a failed open changed bFileOpen");
        expect(after.fileName == before.fileName, "a failed open named the wrong current file");
        expect(after.form == before.form, "a failed open changed the form");
        if (fault.fault == fuzz::Fault::Allocate) {
            expect(boxes.empty() && program->beeps() == beeps + 1, "a refused allocation is told by a beep alone");
        } else {
            std::string told = "Cannot read " + filePath + (fault.fault == fuzz::Fault::Open ? "\nThe disk reported an error." : "");
            expect(boxes == std::vector<std::string>{told}, "a failed open is not reported as " + told);
        }
    } else {
        std::string table;
        for (const std::string& record : expected) table += record;
        expect(after.records == int16_t(std::min<long>(held, 430)), "nRecords is not min(size / 152, 430)");
        expect(after.bytes == table, "the table is not the file's records");
        expect(!after.selected, "a label stays selected in the new table");
        expect(after.fileOpen == (held <= 430), "bFileOpen is wrong for a file of this size");
        expect(after.fileName == filePath, "the current file is not the one opened");
        LabelModel model;
        model.records = expected;
        std::vector<std::string> list = after.list;
        std::sort(list.begin(), list.end());
        expect(list == model.list_items(), "the list does not show the records' first lines");
        expect(boxes.size() == (held > 430 ? 1u : 0u), "the over-limit message is missing or stray");
    }

    // A double click on an item shows its record in the form, each line within 37 characters.
    if (after.records > 0) {
        int item = int((fault.hash >> 20) % uint64_t(after.records));
        program->run([item] {
            SendMessage(hwndList, LB_SETCURSEL, WPARAM(item), 0);
            SendMessage(hwndMain, WM_COMMAND, IDC_LABEL_LIST, MAKELONG(WORD(hwndList), LBN_DBLCLK));
            return 0;
        });
        ProgramState shown = snapshot();
        expect(shown.selected && shown.firstWithSelected == shown.current, "a double click broke the invariant");
        for (int l = 0; l < 4; ++l) {
            expect(shown.form[size_t(l)].size() <= 37, "a field shows more than 37 characters");
            expect(shown.form[size_t(l)] == LabelModel::line(shown.bytes.substr(size_t(shown.current) * 152, 152), l),
                   "the form does not show the selected record");
        }
    }
    return 0;
}
