// Whatever command meets a folder, a pipe, a device, a file far too large or a file where a
// folder should be, it gives the same real reason: the commands without a window on their one
// line, the window in its box, for the file read and for the file written alike.
#include <sys/stat.h>
#include <unistd.h>

#include "../lists/console_command.h"
#include "../planted_files.h"
#include "../temp_folder.h"
#include "dialogs/address_lists.h"
#include "labels/labels.h"
#include "program_fixture.h"

namespace {

enum class Kind { Folder, Pipe, DeviceLink, Huge, FileOnTheWay };

struct Case {
    const char* name;
    Kind kind;
    const char* reason;  // the sentence the kernel gives; empty for a file too large
};

const Case kCases[] = {
    {"folder", Kind::Folder, "It is a folder."},
    {"pipe", Kind::Pipe, "It is not a regular file."},
    {"link_to_dev_zero", Kind::DeviceLink, "It is not a regular file."},
    {"three_gigabytes", Kind::Huge, ""},
    {"file_on_the_way", Kind::FileOnTheWay, "A part of the path is a file, not a folder."},
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// The planted thing in `folder`, its path; gone with the folder.
class Plant {
public:
    Plant(const TempFolder& folder, Kind kind) {
        switch (kind) {
        case Kind::Folder: thing_.emplace(planted::Folder, path_ = folder.at("planted.LBL"), "", 0); break;
        case Kind::Pipe: thing_.emplace(planted::Fifo, path_ = folder.at("planted.LBL"), "", 0); break;
        case Kind::DeviceLink: thing_.emplace(planted::DeviceLink, path_ = folder.at("planted.LBL"), "", 0); break;
        case Kind::Huge:
            // Past what any reader takes and past what a file position of 32 bits reaches; sparse.
            path_ = folder.file("planted.LBL", "");
            truncate(path_.c_str(), off_t(3) << 30);
            break;
        case Kind::FileOnTheWay: path_ = folder.file("plain", "not a folder") + "/planted.LBL"; break;
        }
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::optional<planted::Planted> thing_;
};

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

class Reasons : public ::testing::TestWithParam<Case> {
protected:
    TempFolder folder{"quorvane-reasons"};
    std::string labels = folder.file("good.LBL", std::string(152, '\0').replace(0, 4, "Anna"));
    std::string list = folder.file("good.csv", "Anna,Main St 1\n");
};

TEST_P(Reasons, every_command_without_a_window_says_the_same_reason_for_what_it_reads_and_writes) {
    const Case& c = GetParam();
    Plant plant(folder, c.kind);
    const std::string& p = plant.path();
    const std::string pdf = folder.at("out.pdf");
    struct Command {
        std::string line;
        bool reads;        // the planted file is read, else written
        const char* kind;  // what a file too large is too large for
    };
    for (const Command& command : std::vector<Command>{
             {"--export-csv " + Quoted(p) + " -", true, "a label file"},
             {"--import-csv " + Quoted(p) + " " + Quoted(folder.at("out.LBL")), true, "an address list"},
             {"--print-labels " + Quoted(p) + " --stock \"Avery L7160\" --to " + Quoted(pdf), true, "a label file"},
             {"--export-csv " + Quoted(labels) + " " + Quoted(p), false, ""},
             {"--import-csv " + Quoted(list) + " " + Quoted(p), false, ""},
         }) {
        SCOPED_TRACE(command.line);
        // A file too large to read is a file to write over like any other.
        if (c.kind == Kind::Huge && !command.reads) continue;
        ConsoleOutcome run = Console(command.line);
        if (c.kind == Kind::Huge) {
            EXPECT_EQ(run.code, EXIT_DATA);
            EXPECT_EQ(run.err, "quorvane: " + p + ": too large for " + command.kind + "\n");
        } else {
            EXPECT_EQ(run.code, command.reads ? EXIT_NO_INPUT : EXIT_NO_OUTPUT);
            EXPECT_EQ(run.err, std::string("quorvane: ") + (command.reads ? "cannot read " : "cannot write ") + p + ": " +
                                   c.reason + "\n");
        }
        EXPECT_EQ(run.out, "");
    }
    EXPECT_FALSE(std::filesystem::exists(folder.at("out.LBL")));
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

INSTANTIATE_TEST_SUITE_P(Planted, Reasons, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The window started with the planted file, as a file manager starts it: one box with the
// reason under the path, and an empty table from no file.
class WindowReasons : public ProgramFixture, public ::testing::WithParamInterface<Case> {
protected:
    WindowReasons() : ProgramFixture(640, 480, 0, false) {}
    TempFolder folder{"quorvane-reasons"};
};

TEST_P(WindowReasons, opening_it_says_the_reason_and_keeps_an_empty_table) {
    const Case& c = GetParam();
    Plant plant(folder, c.kind);
    std::string line = Quoted(plant.path());
    InstallResources(&ProgramResources());
    robot.start([line]() mutable { return WinMain(robot::program_instance(), HINSTANCE(), line.data(), SW_SHOWNORMAL); });
    robot::Robot::MessageBoxView box = robot.message_box();
    ASSERT_TRUE(box.found);
    EXPECT_EQ(box.text, "Cannot read " + plant.path() + "\n" + (c.kind == Kind::Huge ? "The file is too large." : c.reason));
    EXPECT_EQ(box.style & 0xF0, UINT(MB_ICONEXCLAMATION));
    ASSERT_TRUE(robot.press_message_box_button("OK"));
    EXPECT_EQ(robot.text(main_window()), "Quorvane");
    EXPECT_EQ(list_items(), std::vector<std::string>{});
    EXPECT_EQ(robot.run([] { return nRecords; }), 0);
}

INSTANTIATE_TEST_SUITE_P(Planted, WindowReasons, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
