// The commands that run without a window: what they print, what they write and their exit
// codes; and the splitting of a command line into its arguments.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include <gmock/gmock.h>

#include "../planted_files.h"
#include "../temp_folder.h"
#include "addresses/addresses.h"
#include "console_command.h"
#include "labels/labels.h"
#include "lists/list_files.h"
#include "lists_fixture.h"

namespace {

// Runs whole command lines through Console, which calls ConsoleCommand in this process with both
// output streams captured, and compares the exit code, the printed text and the files left behind.
// Tests that need files put them in a TempFolder, pass their paths on the command line and often
// look at the result with Read, which takes raw bytes because label files hold zeros. Since no new
// process is started, a home country or a working folder that a test changes would reach the tests
// after it, so those tests put it back themselves.
std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Keeps a path with blanks together as one argument, such as the "in list.csv" used below. Nothing
// inside is escaped, so the path itself must hold no quote and no pair of backslashes.
std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

TEST(CommandLine, arguments_split_at_blanks_outside_quotes) {
    // Blanks at either end produce no empty arguments.
    EXPECT_EQ(SplitCommandLine("  a.LBL  "), (std::vector<std::string>{"a.LBL"}));
    EXPECT_EQ(SplitCommandLine("--import-csv \"my list.csv\" out.LBL"),
              (std::vector<std::string>{"--import-csv", "my list.csv", "out.LBL"}));
    EXPECT_EQ(SplitCommandLine("\"say \\\"hi\\\" \\\\ \\n\" \"\""), (std::vector<std::string>{"say \"hi\" \\ \\n", ""}));
    // Outside quotes, too, a backslash before an ordinary letter is kept as it stands.
    EXPECT_EQ(SplitCommandLine("a\\b"), (std::vector<std::string>{"a\\b"}));
}

TEST(CommandLine, a_label_file_or_nothing_starts_the_window) {
    // The last line shows that "--" ends the options: what follows is a file name even though it
    // begins with a dash.
    for (const char* line : {"", "xmas.LBL", "\"my labels.LBL\"", "-- -odd.LBL"}) {
        ConsoleOutcome run = Console(line);
        EXPECT_FALSE(run.console) << line;
        EXPECT_EQ(run.out + run.err, "") << line;
    }
    // Room for 255 characters and the closing zero, the same limit that the message for an
    // overlong name gives.
    char path[256] = "";
    EXPECT_FALSE(CommandLineFile("", path));
    // ASSERT rather than EXPECT, because path means nothing for the comparison below if no file
    // was found.
    ASSERT_TRUE(CommandLineFile("\"my labels.LBL\"", path));
    EXPECT_STREQ(path, "my labels.LBL");
    ASSERT_TRUE(CommandLineFile("-- -odd.LBL", path));
    EXPECT_STREQ(path, "-odd.LBL");
}

TEST(CommandLine, help_and_version_print_and_end_with_0) {
    ConsoleOutcome help = Console("--help");
    EXPECT_TRUE(help.console);
    EXPECT_EQ(help.code, 0);
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the help begins with the usage line.
    EXPECT_EQ(help.out.rfind("Usage: quorvane [--country XX] [FILE.LBL]\n", 0), 0u);
    EXPECT_NE(help.out.find("--import-csv IN.csv OUT.LBL"), std::string::npos);
    EXPECT_NE(help.out.find("--print-labels FILE.LBL --stock NAME [--to PDF|QUEUE]"), std::string::npos);
    ConsoleOutcome version = Console("--version");
    EXPECT_EQ(version.code, 0);
    // MatchesRegex must match the whole output, so extra text before or after the version line
    // fails the test.
    EXPECT_THAT(version.out, ::testing::MatchesRegex("quorvane [0-9]+\\.[0-9]+\n"));
}

// Shared by the cases below in which the file is missing, an option is repeated or an argument is
// left over. A missing stock or a missing option value has a message of its own.
const char kPrintLabelsUsage[] =
    "quorvane: --print-labels takes FILE.LBL, --stock NAME and an optional --to PDF|QUEUE and --order list|postcode\n";

TEST(CommandLine, wrong_command_lines_end_with_one_line_and_64) {
    struct Case {
        const char* line;
        const char* message;
    };
    // Which message wins depends on what is missing: "--stock x" without a file gets the general
    // usage, a file without --stock is told to name a stock, and --stock at the end of the line or
    // with an empty name is told that it takes a value. An empty quoted argument therefore counts
    // as no value.
    for (const Case& c : {Case{"--bogus", "quorvane: unknown option --bogus (quorvane --help lists them)\n"},
                          Case{"a.LBL b.LBL", "quorvane: one label file at a time\n"},
                          Case{"--export-csv", "quorvane: --export-csv takes FILE.LBL and an optional OUT.csv\n"},
                          Case{"--import-csv in.csv", "quorvane: --import-csv takes IN.csv and OUT.LBL\n"},
                          Case{"--print-labels", kPrintLabelsUsage},
                          Case{"--print-labels --stock x", kPrintLabelsUsage},
                          Case{"--print-labels a.LBL --stock x --stock y", kPrintLabelsUsage},
                          Case{"--print-labels a.LBL --stock x extra", kPrintLabelsUsage},
                          Case{"--print-labels a.LBL --to x.pdf", "quorvane: --print-labels needs --stock NAME, the label stock to print on\n"},
                          Case{"--print-labels a.LBL --stock", "quorvane: --stock takes the name of a label stock\n"},
                          Case{"--print-labels a.LBL --stock \"\"", "quorvane: --stock takes the name of a label stock\n"},
                          Case{"--print-labels a.LBL --stock x --to", "quorvane: --to takes a PDF file or a printer queue\n"}}) {
        // The test creates none of the files named, yet a usage error is expected and not a
        // missing file: the arguments are judged before the files are opened.
        ConsoleOutcome run = Console(c.line);
        // A wrong command line still counts as handled without a window; otherwise the window
        // would open after the error.
        EXPECT_TRUE(run.console) << c.line;
        EXPECT_EQ(run.code, EXIT_USAGE) << c.line;
        EXPECT_EQ(run.err, c.message);
        EXPECT_EQ(run.out, "");
    }
    // A lone file name would normally start the window. At 300 characters it is over the limit and
    // is refused with a message instead.
    EXPECT_EQ(Console(std::string(300, 'x')).err, "quorvane: the file name is longer than 255 characters\n");
}

TEST(CommandLine, import_then_export_writes_the_files_and_reports_on_one_line) {
    TempFolder folder;
    // One row to test several figures at once: a first letter outside Windows-1252, a street of 40
    // characters, and then a second row with no name.
    std::string csv = folder.file("in list.csv", "Name;Street\r\n\xC5\x81ukasz;" + std::string(40, 's') + "\r\n;x\r\n");
    std::string lbl = folder.at("out.LBL");
    ConsoleOutcome import = Console("--import-csv " + Quoted(csv) + " " + Quoted(lbl));
    EXPECT_EQ(import.code, 0) << import.err;
    // The 40-character street is cut to 37, which counts as one line cut; the first letter of the
    // name becomes a plain L, which counts as one mapped; the row ";x" has no first line and is
    // counted apart from rows that found the table full.
    EXPECT_EQ(import.out, lbl + ": Labels added: 1; Lines cut at 37 characters: 1; Characters mapped to their closest "
                                "letter: 1; Characters dropped (no Windows-1252 form): 0; Rows left out (the table "
                                "is full at 430 labels): 0; Rows without a first line, left out: 1\n");
    // A record is four lines of 38 bytes, 37 characters and a closing zero each, so 4 * 38 = 152
    // and the second line starts at byte 38.
    std::string record(152, '\0');
    record.replace(0, 6, "Lukasz");
    record.replace(38, 37, std::string(37, 's'));
    // Comparing the whole file also proves that it has no header and that the unused bytes are
    // zero.
    EXPECT_EQ(Read(lbl), record);

    // With no output file named, the CSV goes to the standard output. The two empty lines of the
    // label still get their columns, hence the two commas at the end of the row.
    ConsoleOutcome toOutput = Console("--export-csv " + Quoted(lbl));
    EXPECT_EQ(toOutput.code, 0);
    EXPECT_EQ(toOutput.out, "Line 1,Line 2,Line 3,Line 4\r\nLukasz," + std::string(37, 's') + ",,\r\n");
    ConsoleOutcome toFile = Console("--export-csv " + Quoted(lbl) + " " + Quoted(folder.at("back.csv")));
    EXPECT_EQ(toFile.code, 0);
    EXPECT_EQ(toFile.out, "");
    // The file must hold the same bytes as the standard output did, line ends included.
    EXPECT_EQ(Read(folder.at("back.csv")), toOutput.out);
}

// A contacts export of four countries, mailed from the United States and from Germany.
TEST(CommandLine, the_home_country_given_decides_which_labels_carry_a_country_line) {
    TempFolder folder;
    std::string csv = folder.file("contacts.csv",
                                  "Display Name,Home Address,Home City,Home State,Home ZipCode,Home Country\n"
                                  "Ann Archer,1204 Main Street,Cedar Falls,IA,50613,USA\n"
                                  "Bob Brown,10 Pall Mall,London,,SW1Y 4JH,United Kingdom\n"
                                  "Carl Christ,Marienplatz 8,M\xC3\xBCnchen,,80331,Deutschland\n"
                                  "Dora Dupont,12 rue de Rivoli,Paris,,75001,France\n");
    // The labels are expected as the CSV export writes them, after its header line.
    struct Home {
        const char* country;
        std::string labels;
    };
    // The home country is accepted as a code, as a name and in lower case. A label for the home
    // country has no country line: with "gb" the freed fourth line takes the British postcode,
    // while from abroad it shares the town's line to make room for UNITED KINGDOM. The American
    // town line holds a comma, so the export quotes it.
    for (const Home& h : std::vector<Home>{
             {"US", "Ann Archer,1204 Main Street,\"CEDAR FALLS, IA 50613\",\r\n"
                    "Bob Brown,10 Pall Mall,LONDON SW1Y 4JH,UNITED KINGDOM\r\n"
                    "Carl Christ,Marienplatz 8,80331 M\xC3\x9CNCHEN,GERMANY\r\n"
                    "Dora Dupont,12 rue de Rivoli,75001 PARIS,FRANCE\r\n"},
             {"Germany", "Ann Archer,1204 Main Street,\"CEDAR FALLS, IA 50613\",UNITED STATES\r\n"
                         "Bob Brown,10 Pall Mall,LONDON SW1Y 4JH,UNITED KINGDOM\r\n"
                         "Carl Christ,Marienplatz 8,80331 M\xC3\x9CNCHEN,\r\n"
                         "Dora Dupont,12 rue de Rivoli,75001 PARIS,FRANCE\r\n"},
             {"gb", "Ann Archer,1204 Main Street,\"CEDAR FALLS, IA 50613\",UNITED STATES\r\n"
                    "Bob Brown,10 Pall Mall,LONDON,SW1Y 4JH\r\n"
                    "Carl Christ,Marienplatz 8,80331 M\xC3\x9CNCHEN,GERMANY\r\n"
                    "Dora Dupont,12 rue de Rivoli,75001 PARIS,FRANCE\r\n"},
         }) {
        std::string lbl = folder.at(std::string(h.country) + ".LBL");
        // The paths go in without quotes here, so this relies on a temporary folder whose path has
        // no blanks.
        ConsoleOutcome import = Console(std::string("--country ") + h.country + " --import-csv " + csv + " " + lbl);
        EXPECT_EQ(import.code, 0) << import.err;
        // The export is given no country: the lines were laid out at import and are stored that
        // way.
        EXPECT_EQ(Console("--export-csv " + lbl).out, "Line 1,Line 2,Line 3,Line 4\r\n" + h.labels) << h.country;
    }
    // Clears the home country left by the loop, so that the checks below start without one.
    SetHomeCountryForRun("");
    ConsoleOutcome unknown = Console("--country Atlantis --import-csv " + csv + " " + folder.at("x.LBL"));
    EXPECT_EQ(unknown.code, EXIT_USAGE);
    EXPECT_EQ(unknown.err, "quorvane: --country: no country is known as Atlantis\n");
    EXPECT_EQ(Console("--country").err, "quorvane: --country takes a country's code or name, as in --country DE\n");
    // The label file does not exist, but the bad --order value is reported first, as a usage
    // error.
    ConsoleOutcome order = Console("--print-labels a.LBL --stock \"Avery L7160\" --order sideways");
    EXPECT_EQ(order.code, EXIT_USAGE);
    EXPECT_EQ(order.err, "quorvane: --order takes list or postcode\n");
    char path[256];
    // The value of --country is skipped along with the option, so DE is not taken for the file.
    ASSERT_TRUE(CommandLineFile("--country DE xmas.LBL", path));
    EXPECT_STREQ(path, "xmas.LBL");
    int code = -1;
    // --country only modifies a run and is no command in itself, so with just a label file the
    // window still starts.
    EXPECT_FALSE(ConsoleCommand("--country DE xmas.LBL", &code)) << "the window starts";
    SetHomeCountryForRun("");
}

TEST(CommandLine, files_that_cannot_be_read_or_written_end_with_one_line_and_their_code) {
    TempFolder folder;
    std::string empty = folder.file("empty.csv", "");
    // The length is given because the string starts with a zero byte; without it the file would be
    // empty and would test the wrong refusal.
    std::string binary = folder.file("bin.csv", std::string("\0\1\2\3", 4));
    std::string lbl = folder.file("a.LBL", std::string(152, '\0').replace(0, 1, "A"));
    std::string prose = folder.file("letter.txt", "<p>Dear Anna, thank you for the card.</p>\n");
    // The card has an address but neither an FN nor an N line, so there is nothing for a label's
    // first line.
    std::string nameless = folder.file("nameless.vcf", "BEGIN:VCARD\r\nVERSION:3.0\r\nADR:;;Main St 1;;;;\r\nEND:VCARD\r\n");
    std::string good = folder.file("good.csv", "Anna,Main St 1\n");
    struct Case {
        std::string line;
        int code;
        std::string message;
    };
    // The order of the checks shows in the two lists sent to /dev/null: the empty one fails for
    // its data, the good one for its output. The list is thus read before the output is judged.
    for (const Case& c : std::vector<Case>{
             {"--export-csv " + folder.at("none.LBL"), EXIT_NO_INPUT, folder.at("none.LBL") + ": no such file"},
             {"--import-csv " + folder.at("none.csv") + " x.LBL", EXIT_NO_INPUT, folder.at("none.csv") + ": no such file"},
             {"--import-csv " + empty + " " + folder.at("x.LBL"), EXIT_DATA, empty + " holds no addresses"},
             {"--import-csv " + binary + " " + folder.at("x.LBL"), EXIT_DATA, binary + " is not a text file, so no address list"},
             {"--import-csv " + prose + " " + folder.at("x.LBL"), EXIT_DATA,
              prose + " is no address list: neither CSV, nor vCards, nor LDIF"},
             // Cards of no name make no label: no label file of nothing is written.
             {"--import-csv " + nameless + " " + folder.at("x.LBL"), EXIT_DATA, nameless + " holds no addresses"},
             {"--export-csv " + lbl + " " + folder.at("no/such/out.csv"), EXIT_NO_OUTPUT,
              "cannot write " + folder.at("no/such/out.csv") + ": The folder does not exist."},
             {"--export-csv " + lbl + " /dev/full", EXIT_NO_OUTPUT, "cannot write /dev/full: It is not a regular file."},
             {"--import-csv " + empty + " /dev/null", EXIT_DATA, empty + " holds no addresses"},
             {"--import-csv " + good + " /dev/null", EXIT_NO_OUTPUT, "cannot write /dev/null: It is not a regular file."},
         }) {
        ConsoleOutcome run = Console(c.line);
        EXPECT_EQ(run.code, c.code) << c.line;
        EXPECT_EQ(run.err, "quorvane: " + c.message + "\n");
    }
    // Several of the cases above name this same output file, so a single check after the loop
    // covers them.
    EXPECT_FALSE(std::ifstream(folder.at("x.LBL")).good()) << "nothing is written for a list not read";
}

// An address list that is not one: refused at once with the real reason and its code, and
// nothing written; a list cut short gives the addresses it still holds.
TEST(CommandLine, what_is_planted_as_an_address_list_is_refused_with_its_reason) {
    const std::string csv = "Name,Street,Town\nAda Lovelace,12 St James's Square,London\nCharles Babbage,1 Dorset Street,London\n";
    struct Case {
        planted::Kind kind;
        int code;
        std::string message;  // after the list's path; "" for one read
    } cases[] = {
        {planted::Fifo, EXIT_NO_INPUT, "cannot read %: It is not a regular file."},
        {planted::DeviceLink, EXIT_NO_INPUT, "cannot read %: It is not a regular file."},
        {planted::Folder, EXIT_NO_INPUT, "cannot read %: It is a folder."},
        {planted::Oversize, EXIT_DATA, "%: too large for an address list"},
        {planted::Cut, 0, ""},
        {planted::Garbage, EXIT_DATA, "% is not a text file, so no address list"},
        {planted::OtherUsersFile, EXIT_NO_INPUT, "cannot read %: Permission denied."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(planted::name_of(c.kind));
        TempFolder folder;
        // Opens the folder to other users, so that in the case of the unprivileged reader it is
        // the list that refuses access and not the folder around it.
        chmod(folder.path.c_str(), 0777);
        std::string list = folder.at("list.csv");
        planted::Planted thing(c.kind, list, csv, MAX_LIST_BYTES);
        // Filled for one kind only. Being declared after the folder and the planted file, it is
        // destroyed before them at the end of each round.
        std::optional<planted::AsUnprivilegedUser> reader;
        // Where the change of user does not take effect, the file might be readable after all, so
        // this kind is skipped instead of failing.
        if (c.kind == planted::OtherUsersFile && !reader.emplace().active()) continue;
        ConsoleOutcome run = Console("--import-csv " + Quoted(list) + " " + Quoted(folder.at("out.LBL")));
        EXPECT_EQ(run.code, c.code) << run.err;
        std::string message = c.message;
        // The % marks where the list's path belongs: "%: too large for an address list" becomes
        // the path, a colon and the reason. The cut list has an empty message and is left alone.
        if (size_t at = message.find('%'); at != std::string::npos) message.replace(at, 1, list);
        if (c.code != 0) {
            EXPECT_EQ(run.err, "quorvane: " + message + "\n");
            EXPECT_FALSE(std::ifstream(folder.at("out.LBL")).good()) << "nothing is written for a list not read";
        } else {
            EXPECT_EQ(Read(folder.at("out.LBL")).size(), sizeof(LabelRecord)) << "the one whole row of the half";
        }
    }
}

// A label file that is a pipe or a link to a device is refused with its reason, never
// exported as a table of no labels.
TEST(CommandLine, a_label_file_that_is_no_file_is_not_exported) {
    for (planted::Kind kind : {planted::Fifo, planted::DeviceLink}) {
        SCOPED_TRACE(planted::name_of(kind));
        TempFolder folder;
        std::string lbl = folder.at("a.LBL");
        planted::Planted thing(kind, lbl, "", 0);
        ConsoleOutcome run = Console("--export-csv " + Quoted(lbl) + " -");
        EXPECT_EQ(run.code, EXIT_NO_INPUT);
        // An export of an empty table would still print the header line, so empty output shows
        // that no export began.
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "quorvane: cannot read " + lbl + ": It is not a regular file.\n");
    }
}

TEST(CommandLine, export_to_a_dash_writes_the_standard_output_and_no_file) {
    TempFolder folder;
    std::string lbl = folder.file("a.LBL", std::string(152, '\0').replace(0, 4, "Anna"));
    // In the folder, where a file "-" would be made.
    std::filesystem::path before = std::filesystem::current_path();
    // The working folder belongs to the whole process. It is put back right after the run, before
    // the checks and before the temporary folder goes.
    std::filesystem::current_path(folder.at(""));
    ConsoleOutcome run = Console("--export-csv " + Quoted(lbl) + " -");
    std::filesystem::current_path(before);
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, "Line 1,Line 2,Line 3,Line 4\r\nAnna,,,\r\n");
    EXPECT_FALSE(std::filesystem::exists(folder.at("-")));
}

}  // namespace
