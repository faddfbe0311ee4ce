// The start's offer of recovered labels, over recovery folders of any contents: names of the
// recovery files' form and others, pipes, folders, links (to a device, to a recovery file of
// another name), files of any bytes and any age, and the question answered Yes or No. The real
// program runs on the in-memory screen. Whatever the folder holds, the offer ends (no pipe or
// device is ever read), asks one question at most and only when there is a recovered table,
// and then either opens one of the recovered tables whole (its file has then gone, and nothing
// else in the folder has changed) or leaves the table and the folder as they were.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fuzz_checks.h"
#include "fuzz_program.h"
#include "labels/labels.h"
#include "mainwnd/mainwnd.h"
#include "mainwnd/table_commands.h"
#include "robot/robot.h"
#include "tests/program/label_model.h"

namespace {

const char* kFuzzer = "recovery_offer_fuzzer";
robot::Robot* program;
std::string folder;  // the recovery folder

void expect(bool condition, const std::string& what) { fuzz::expect(kFuzzer, condition, what); }

// The input, read from its front; zeros once it is used up.
struct Input {
    const uint8_t* data;
    size_t size;
    uint8_t byte() { return size ? (--size, *data++) : 0; }
    std::string bytes(size_t n) {
        n = std::min(n, size);
        std::string taken(reinterpret_cast<const char*>(data), n);
        data += n, size -= n;
        return taken;
    }
};

enum Kind { Regular, Pipe, Folder, DeviceLink, LinkToRegular, KINDS };

// What is in the folder under each name: its kind and, for a file, its bytes.
struct Entry {
    Kind kind;
    std::string bytes;
};

std::map<std::string, Entry> plant(Input& in) {
    // What the last input planted goes; the folder itself stays.
    std::error_code error;
    for (const auto& e : std::filesystem::directory_iterator(folder, error)) std::filesystem::remove_all(e.path(), error);
    mkdir(folder.c_str(), 0700);
    std::map<std::string, Entry> planted;
    int entries = in.byte() % 5;
    for (int i = 0; i < entries; ++i) {
        uint8_t shape = in.byte();
        Kind kind = Kind(shape % KINDS);
        // Mostly the recovery files' own form of name, sometimes one that is not.
        std::string name = shape & 0x80 ? "labels-" + std::to_string(in.byte()) + ".LBL"
                                        : "labels-2027-01-0" + std::to_string(i + 1) + "-120000-00000000" +
                                              std::to_string(i) + (shape & 0x40 ? ".lbl" : ".LBL");
        size_t length = size_t(in.byte()) * 8 + in.byte() % 8;
        std::string bytes = in.bytes(length);
        std::string path = folder + "/" + name;
        if (planted.count(name)) continue;
        switch (kind) {
        case Regular: fuzz::write_file(kFuzzer, path, bytes.data(), bytes.size()); break;
        case Pipe: mkfifo(path.c_str(), 0600); break;
        case Folder: mkdir(path.c_str(), 0700); break;
        case DeviceLink: symlink("/dev/zero", path.c_str()); break;
        case LinkToRegular:
            fuzz::write_file(kFuzzer, folder + "/target-" + std::to_string(i), bytes.data(), bytes.size());
            symlink((folder + "/target-" + std::to_string(i)).c_str(), path.c_str());
            break;
        default: break;
        }
        // Ages a second apart in an order of the input's choosing, so that which is newest varies.
        timespec times[2] = {{1700000000 + in.byte(), 0}, {1700000000 + in.byte(), 0}};
        utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
        planted[name] = {kind, bytes};
    }
    return planted;
}

// What is in the folder now, by name: its kind, as plant() made them.
std::map<std::string, Kind> listed() {
    std::map<std::string, Kind> now;
    std::error_code error;
    for (const auto& e : std::filesystem::directory_iterator(folder, error)) {
        std::string name = e.path().filename().string();
        if (name.rfind("target-", 0) == 0) continue;
        struct stat st {};
        lstat(e.path().c_str(), &st);
        Kind kind = S_ISFIFO(st.st_mode) ? Pipe : S_ISDIR(st.st_mode) ? Folder : S_ISLNK(st.st_mode) ? DeviceLink : Regular;
        now[name] = kind;
    }
    return now;
}

// The table's records, on the program's thread.
std::string table_bytes() { return std::string(reinterpret_cast<const char*>(lpRecords), size_t(nRecords) * 152); }

struct Offered {
    std::vector<std::string> boxes;  // the texts of the boxes, in order
    std::string tableBefore, tableAfter;
};

// The box the program shows over the main window, if any, answered from the program's thread:
// the first (the question) with `answer`, any later one with OK. Its text, the longest of its
// children's, joins `offered`. Pressing the buttons through the robot would copy the screen for
// every box, a hundred times the offer's own cost.
void answer_box(Offered& offered, int answer) {
    HWND box = HWND();
    for (HWND w = GetWindow(hwndMain, GW_HWNDFIRST); w && !box; w = GetWindow(w, GW_HWNDNEXT))
        if (w != hwndMain && GetWindow(w, GW_OWNER) == hwndMain && IsWindowVisible(w)) box = w;
    if (!box) return;
    char text[1024] = "";
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char part[1024] = "";
        GetWindowText(child, part, sizeof part);
        if (std::strlen(part) > std::strlen(text)) lstrcpy(text, part);
    }
    offered.boxes.push_back(text);
    PostMessage(box, WM_COMMAND, WPARAM(offered.boxes.size() == 1 ? answer : IDOK), 0);
}

// The offer runs on the program's thread, and its boxes are answered there too. The question
// is answered by a task queued before the offer starts, which the box's modal loop runs first,
// before the box is ever painted: the text is in the box's children from its start, and
// painting a box a thousand times a second would cost more than the offer itself. Whatever
// that task does not answer (a box after the question) is answered each time the program's
// thread waits.
Offered offer(int answer) {
    auto done = std::make_shared<std::atomic<bool>>(false);
    auto offered = std::make_shared<Offered>();
    program->display().post_task([done, offered, answer] {
        offered->tableBefore = table_bytes();
        program->display().post_task([offered, answer] { answer_box(*offered, answer); });
        OfferRecoveredLabels(hwndMain);
        offered->tableAfter = table_bytes();
        *done = true;
    });
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
        program->display().wait_idle(10000);
        if (*done) break;
        expect(std::chrono::steady_clock::now() < deadline, "the offer did not end");
        program->display().post_task([offered, answer] { answer_box(*offered, answer); });
    }
    return *offered;
}

}  // namespace

// Every box the offer shows is a surface of pixels made and freed: a short history of each
// allocation and a small quarantine keep that from costing more than the offer itself.
extern "C" const char* __asan_default_options() { return "malloc_context_size=4:quarantine_size_mb=16"; }

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    program = &fuzz::start_program([] {
        // In place of the robot's own state folder, so that the folder is in memory.
        std::string state = fuzz::make_folder(kFuzzer);
        setenv("XDG_STATE_HOME", state.c_str(), 1);
        folder = state + "/quorvane";
    });
    // Hidden, the main window is not painted again each time a box over it goes.
    program->run([] { return ShowWindow(hwndMain, SW_HIDE); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input in{data, size};
    int answer = in.byte() & 1 ? IDYES : IDNO;
    std::map<std::string, Entry> planted = plant(in);
    std::map<std::string, Kind> before;
    for (const auto& [name, e] : planted) before[name] = e.kind;
    Offered offered = offer(answer);
    std::map<std::string, Kind> after = listed();
    const std::vector<std::string>& boxes = offered.boxes;
    const std::string &tableBefore = offered.tableBefore, &table = offered.tableAfter;

    // A table is offered from a file of the recovery files' form of name, and may be from a
    // link to one or a name of another case; from nothing else.
    bool mustOffer = false, mayOffer = false;
    for (const auto& [name, e] : planted) {
        if (e.kind != Regular && e.kind != LinkToRegular) continue;
        if (name.size() <= 11 || name.rfind("labels-", 0) != 0) continue;
        std::string suffix = name.substr(name.size() - 4);
        mayOffer = mayOffer || lstrcmpi(suffix.c_str(), ".LBL") == 0;
        mustOffer = mustOffer || (e.kind == Regular && suffix == ".LBL");
    }
    expect(boxes.empty() || mayOffer, "a question with nothing to offer");
    if (mustOffer) expect(!boxes.empty(), "a recovered table that is not offered");

    std::vector<std::string> gone;
    for (const auto& [name, kind] : before)
        if (!after.count(name)) gone.push_back(name);
    expect(after.size() + gone.size() == before.size(), "the offer made a file");
    if (answer == IDNO || boxes.empty()) {
        expect(gone.empty(), "a declined offer removed a file");
        expect(table == tableBefore, "a declined offer changed the table");
        return 0;
    }
    if (gone.empty()) {
        // The table could not be read: it stays for the next start, and the table as it was.
        expect(boxes.size() == 2, "a recovered table that could not be read, and nobody told");
        expect(table == tableBefore, "a recovered table not read changed the table");
        return 0;
    }
    expect(gone.size() == 1, "more than one recovery file went");
    const Entry& opened = planted[gone[0]];
    expect(opened.kind == Regular || opened.kind == LinkToRegular, "what went was no recovered table");
    long held = 0;
    std::string expected;
    for (const std::string& record : LabelModel::records_of_file(opened.bytes, &held)) expected += record;
    expect(table == expected, "the table is not the recovered file's records");
    return 0;
}
