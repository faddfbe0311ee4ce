// quorvane [--country XX] [FILE.LBL] | --export-csv FILE.LBL [OUT.csv] | --import-csv IN.csv
// OUT.LBL | --print-labels FILE.LBL --stock NAME [--to PDF|QUEUE] [--order list|postcode] |
// --help | --version. Messages go to the standard error, one line each, before any window.
#include "cmdline/command_line.h"

#include <wholefile.h>

#include <cstdio>

#include "addresses/addresses.h"
#include "dialogs/address_lists.h"
#include "lists/list_files.h"
#include "lists/list_text.h"
#include "lists/list_writers.h"
#include "stock/print_label_file.h"
#include <translate.h>

namespace {

// Marked with N_ here and translated where ConsoleCommand passes it through _ for --help. The
// joined literals make one message, so a change to any line changes the whole text that a
// translation is looked up by.
const char szUsage[] = N_(
    "Usage: quorvane [--country XX] [FILE.LBL]\n"
    "       quorvane --export-csv FILE.LBL [OUT.csv|-]\n"
    "       quorvane [--country XX] --import-csv IN.csv OUT.LBL\n"
    "       quorvane [--country XX] --print-labels FILE.LBL --stock NAME [--to PDF|QUEUE]\n"
    "                [--order list|postcode]\n"
    "       quorvane --help | --version\n"
    "\n"
    "Keeps a file of address labels and prints them. With FILE.LBL, the window starts with\n"
    "that label file open.\n"
    "\n"
    "  --export-csv FILE.LBL [OUT.csv|-]\n"
    "                                   write the labels of FILE.LBL as CSV (UTF-8, a header\n"
    "                                   row) to OUT.csv, or to the standard output\n"
    "  --import-csv IN.csv OUT.LBL      write a label file of the addresses of IN.csv (or of\n"
    "                                   a vCard file), each laid out as its country's post\n"
    "                                   wants it, with the country's name when it is abroad\n"
    "  --print-labels FILE.LBL --stock NAME [--to PDF|QUEUE]\n"
    "                                   print every label of FILE.LBL on the label stock NAME\n"
    "                                   (\"Avery L7160\", as Print Labels lists it) to the\n"
    "                                   default printer, to a queue, or to a PDF file (a name\n"
    "                                   ending in .pdf, or holding a /)\n"
    "  --order list|postcode            print in the label list's order (the default), or\n"
    "                                   by country, postcode and name, for bulk mail\n"
    "  --country XX                     the home country, whose mail has no country line\n"
    "                                   (\"DE\", \"Germany\"), for this run; else the one chosen\n"
    "                                   in the Import or Print Labels dialog, else the\n"
    "                                   locale's (LC_ADDRESS, LC_ALL, LANG)\n"
    "  --help                           show this help\n"
    "  --version                        show the version\n"
    "\n"
    "Addresses are laid out by the formats of Debian's python3-google-i18n-address; where\n"
    "it is not installed, the program's own formats of 21 common countries serve.\n");

// Names are spelled in the program's character set; the terminal reads UTF-8.
int Fail(int code, const char* format, const std::string& name = "") {
    // The format is translated first and the name put in afterwards, so the lookup sees the
    // constant text. Just the first %s is replaced, by plain substitution and not by printf, so a
    // percent sign in a file name does no harm. The code comes back unchanged, which lets callers
    // write return Fail(...).
    std::string text = _(format);
    if (size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, name);
    std::fprintf(stderr, "quorvane: %s\n", Utf8FromLabelText(text).c_str());
    return code;
}

// Why `path`, a label file or an address list, could not be read, from the kernel's code for it.
int ReadFailure(UINT error, const std::string& path, BOOL labelFile) {
    // Each case returns, so the code below the switch serves the errors that have no message of
    // their own here.
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return Fail(EXIT_NO_INPUT, N_("%s: no such file"), path);
    case ERROR_FILE_TOO_LARGE:
        return Fail(EXIT_DATA, labelFile ? N_("%s: too large for a label file") : N_("%s: too large for an address list"),
                    path);
    case ERROR_NOT_ENOUGH_MEMORY: return Fail(EXIT_DATA, N_("not enough memory for %s"), path);
    }
    // The system's text is written behind the ": " already in the buffer, hence reason + 2 and a
    // size smaller by 2. The reason is appended after the message's own %s, so Fail still puts the
    // path in the right place even if the reason holds a %s.
    char reason[200] = ": ";
    FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, reason + 2,
                  sizeof reason - 2, nullptr);
    return Fail(EXIT_NO_INPUT, (_("cannot read %s") + std::string(reason)).c_str(), path);
}

// Why a file could not be written, after its name: "cannot write out.csv: The disk is full."
int WriteFailure(const std::string& path, UINT error) {
    // With an error of 0 the reason stays empty and the message ends after the file name, without
    // a dangling colon.
    char reason[200] = "";
    if (error) {
        lstrcpy(reason, ": ");
        FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, reason + 2,
                      sizeof reason - 2, nullptr);
    }
    return Fail(EXIT_NO_OUTPUT, (_("cannot write %s") + std::string(reason)).c_str(), path);
}

// The label file is read into the table as Open reads it.
int ExportCsv(const std::vector<std::string>& args) {
    // args[0] is the command itself, so two entries mean FILE.LBL alone and three mean an output
    // was named too.
    if (args.size() < 2 || args.size() > 3) return Fail(EXIT_USAGE, N_("--export-csv takes FILE.LBL and an optional OUT.csv"));
    LONG held = 0;
    OFSTRUCT of{};
    // A failed read leaves its error code in of.nErrCode. Running out of memory is a result of its
    // own, so its code is supplied here to reach the matching message in ReadFailure.
    switch (ReadLabelRecords(args[1].c_str(), &held, &of)) {
    case READ_DONE: break;
    case READ_FAILED: return ReadFailure(of.nErrCode, args[1], TRUE);
    case READ_NO_MEMORY: return ReadFailure(ERROR_NOT_ENOUGH_MEMORY, args[1], TRUE);
    }
    // Called for its message alone: the returned 0 is dropped and the export goes on, so a
    // shortened export can still end with exit code 0.
    if (held > MAX_RECORDS) Fail(0, N_("%s holds more than 430 labels; the first 430 were exported"), args[1]);
    // lpRecords and nRecords are the program's shared label table, which ReadLabelRecords has
    // filled by now; nothing is passed between the two calls directly.
    std::string csv = CsvFromLabels(lpRecords, nRecords);
    // "-" is the standard output, as it is to every command of the shell.
    if (args.size() == 2 || args[2] == "-") {
        // fwrite may only fill the stream's buffer, so the flush is checked as well; a full disk
        // or a closed pipe may not show before it.
        if (std::fwrite(csv.data(), 1, csv.size(), stdout) != csv.size() || std::fflush(stdout) != 0)
            return Fail(EXIT_NO_OUTPUT, N_("cannot write the standard output"));
        return 0;
    }
    UINT error;
    if (!WriteWholeFile(args[2].c_str(), csv, &error)) return WriteFailure(args[2], error);
    return 0;
}

// Reads the whole list into memory, recognises its format, guesses which column holds what, lays
// out the labels and only then touches OUT.LBL. Every failure before that point leaves the output
// file alone.
int ImportCsv(const std::vector<std::string>& args) {
    if (args.size() != 3) return Fail(EXIT_USAGE, N_("--import-csv takes IN.csv and OUT.LBL"));
    std::string bytes;
    UINT error = 0;
    if (!ReadWholeFile(args[1].c_str(), MAX_LIST_BYTES, 0, &bytes, &error)) return ReadFailure(error, args[1], FALSE);
    AddressList list;
    // The bytes are moved into the reader, so `bytes` must not be used after this line.
    switch (ReadAddressList(std::move(bytes), &list)) {
    case LIST_READ: break;
    case LIST_EMPTY: return Fail(EXIT_DATA, N_("%s holds no addresses"), args[1]);
    case LIST_NOT_TEXT: return Fail(EXIT_DATA, N_("%s is not a text file, so no address list"), args[1]);
    case LIST_NOT_LIST: return Fail(EXIT_DATA, N_("%s is no address list: neither CSV, nor vCards, nor LDIF"), args[1]);
    case LIST_NO_MEMORY: return Fail(EXIT_DATA, N_("not enough memory for %s"), args[1]);
    }
    ImportReport report;
    // MAX_RECORDS caps the labels made, and the report collects what FormatImportReport turns into
    // text below.
    std::vector<LabelRecord> labels = MakeLabels(list, GuessColumnMapping(list), MAX_RECORDS, &report);
    // A label file of no labels would only stand for the list's own fault.
    if (labels.empty()) return Fail(EXIT_DATA, N_("%s holds no addresses"), args[1]);
    // Through a replacement, so that a failed write leaves what was there whole.
    OFSTRUCT of{};
    // When no replacement can be created, the || stops before CloseReplacement sees a bad handle.
    // Otherwise WriteLabelRecords runs first, as its argument, and its result tells
    // CloseReplacement whether the writing succeeded. Either way the reason is taken from
    // of.nErrCode.
    HFILE file = CreateReplacement(args[2].c_str(), &of, 0);
    if (file == HFILE_ERROR ||
        CloseReplacement(file, WriteLabelRecords(file, labels.data(), labels.size()), &of) == REPLACE_FAILED)
        return WriteFailure(args[2], of.nErrCode);
    // What the import had to change, as the Import command's box says it, on one line.
    char text[IMPORT_REPORT_SIZE];
    FormatImportReport(report, text);
    std::string line = args[2] + ": ";
    // Each line break becomes "; ", so a report of "a", a line break and "b" for out.lbl prints as
    // "out.lbl: a; b".
    for (const char* at = text; *at; ++at) line += *at == '\n' ? std::string("; ") : std::string(1, *at);
    std::puts(Utf8FromLabelText(line).c_str());
    return 0;
}

// "--to" names a PDF file when it ends in .pdf or is a path; otherwise a printer queue.
BOOL NamesPdfFile(const std::string& to) {
    // A slash anywhere decides for a file, so "./labels" is one without the ending. The ending is
    // compared without regard to case: "out.PDF" is a file, its last four characters starting at
    // offset 3. A bare ".pdf" has no name before the ending and counts as a queue.
    return to.find('/') != std::string::npos ||
           (to.size() > 4 && lstrcmpi(to.c_str() + to.size() - 4, ".pdf") == 0);
}

// Checks the whole command line before PrintLabelFile is called, so a usage error prints nothing
// on paper. The options may come in any order, each at most once.
int PrintLabels(const std::vector<std::string>& args) {
    const char usage[] =
        N_("--print-labels takes FILE.LBL, --stock NAME and an optional --to PDF|QUEUE and --order list|postcode");
    // rfind with position 0 tests just the start of the string. It catches a forgotten file name,
    // as in --print-labels --stock NAME, where the option would otherwise be taken for the file.
    if (args.size() < 2 || args[1].rfind("--", 0) == 0) return Fail(EXIT_USAGE, usage);
    std::string stock, to, order;
    BOOL haveStock = FALSE, haveTo = FALSE, haveOrder = FALSE;
    // Options and values come in pairs from args[2] on, hence the step of 2.
    for (size_t i = 2; i < args.size(); i += 2) {
        const std::string& option = args[i];
        // `have` points to the flag of the option found; null means an unknown option, and a flag
        // already set means a repeated one. Both end in the usage message.
        BOOL* have = option == "--stock" ? &haveStock : option == "--to" ? &haveTo : option == "--order" ? &haveOrder : nullptr;
        if (!have || *have) return Fail(EXIT_USAGE, usage);
        if (i + 1 >= args.size() || args[i + 1].empty())
            return Fail(EXIT_USAGE, option == "--stock" ? N_("--stock takes the name of a label stock")
                                    : option == "--to"  ? N_("--to takes a PDF file or a printer queue")
                                                        : N_("--order takes list or postcode"));
        (option == "--stock" ? stock : option == "--to" ? to : order) = args[i + 1];
        *have = TRUE;
    }
    // Checked only when --order was given; without it `order` stays empty, which compares unequal
    // to "postcode" below and so keeps the list's order.
    if (haveOrder && order != "list" && order != "postcode") return Fail(EXIT_USAGE, N_("--order takes list or postcode"));
    if (!haveStock) return Fail(EXIT_USAGE, N_("--print-labels needs --stock NAME, the label stock to print on"));

    // Without --to the name stays empty and bToFile is false, which is how the default printer is
    // asked for.
    LabelFileOutput output;
    output.bToFile = haveTo && NamesPdfFile(to);
    output.name = to;
    std::string message;
    // `message` is filled for either outcome: on success it goes to the standard output, otherwise
    // through Fail to the standard error with the exit code chosen below.
    LabelFilePrintResult result = PrintLabelFile(args[1].c_str(), stock.c_str(), output, &message, order == "postcode");
    int code = 0;
    switch (result) {
    case LABELS_PRINTED: std::puts(Utf8FromLabelText(message).c_str()); return 0;
    case LABELS_NO_FILE: code = EXIT_NO_INPUT; break;
    case LABELS_NOT_LABEL_FILE: code = EXIT_DATA; break;
    case LABELS_UNKNOWN_STOCK: code = EXIT_USAGE; break;
    case LABELS_NO_QUEUE:
    case LABELS_NO_OUTPUT: code = EXIT_NO_OUTPUT; break;
    }
    return Fail(code, "%s", message);
}

// "--country XX" before the command (or the label file) sets the home country for the run and
// is taken out of the arguments; FALSE, after saying why, for a country no one knows.
BOOL TakeCountryOption(std::vector<std::string>* args, int* exitCode) {
    // Only the first argument is looked at. A --country further along is left in place for the
    // command to refuse.
    if (args->empty() || (*args)[0] != "--country") return TRUE;
    if (args->size() < 2 || (*args)[1].empty()) {
        *exitCode = Fail(EXIT_USAGE, N_("--country takes a country's code or name, as in --country DE"));
        return FALSE;
    }
    std::string code = CountryCode((*args)[1]);
    if (code.empty()) {
        *exitCode = Fail(EXIT_USAGE, N_("--country: no country is known as %s"), (*args)[1]);
        return FALSE;
    }
    SetHomeCountryForRun(code);
    // Option and value both go, so that args[0] is the command or the label file for the code that
    // follows.
    args->erase(args->begin(), args->begin() + 2);
    return TRUE;
}

}  // namespace

// A null command line gives no arguments, like an empty one.
std::vector<std::string> SplitCommandLine(LPCSTR commandLine) {
    std::vector<std::string> args;
    const char* at = commandLine ? commandLine : "";
    while (*at) {
        while (*at == ' ' || *at == '\t') ++at;
        if (!*at) break;
        std::string arg;
        bool quoted = false;
        // Quotes switch blank-keeping on and off without ending the argument, so "a b"c is the
        // single argument a bc. A backslash outside quotes is an ordinary character, and an
        // unclosed quote runs to the end of the line.
        for (; *at && (quoted || (*at != ' ' && *at != '\t')); ++at) {
            if (*at == '"') quoted = !quoted;
            else if (quoted && *at == '\\' && (at[1] == '"' || at[1] == '\\')) arg += *++at;
            else arg += *at;
        }
        // Pushed even when empty, so "" counts as an argument; the callers test for empty values
        // themselves.
        args.push_back(arg);
    }
    return args;
}

// TRUE means the run is over, whether it succeeded or not. The home country is set before any
// command runs, since import and printing depend on it.
BOOL ConsoleCommand(LPCSTR commandLine, int* exitCode) {
    std::vector<std::string> args = SplitCommandLine(commandLine);
    if (!TakeCountryOption(&args, exitCode)) return TRUE;
    if (args.empty()) return FALSE;
    // A reference into args, valid because the commands take args as const. For an empty argument
    // first[0] reads the terminating null, so it is not mistaken for an option.
    const std::string& first = args[0];
    if (first == "--help") {
        std::fputs(Utf8FromLabelText(_(szUsage)).c_str(), stdout);
        *exitCode = 0;
    } else if (first == "--version") {
        std::puts("quorvane " QUORVANE_VERSION);
        *exitCode = 0;
    } else if (first == "--export-csv") {
        *exitCode = ExportCsv(args);
    } else if (first == "--import-csv") {
        *exitCode = ImportCsv(args);
    } else if (first == "--print-labels") {
        *exitCode = PrintLabels(args);
    } else if (first[0] == '-' && first != "--") {
        *exitCode = Fail(EXIT_USAGE, N_("unknown option %s (quorvane --help lists them)"), first);
    } else if (args.size() > (first == "--" ? 2u : 1u)) {
        *exitCode = Fail(EXIT_USAGE, N_("one label file at a time"));
    } else if (args.back().size() >= 256) {
        *exitCode = Fail(EXIT_USAGE, N_("the file name is longer than 255 characters"));
    } else {
        // Reached with a lone "--" or a single file name, optionally after "--"; *exitCode is left
        // unset.
        return FALSE;
    }
    return TRUE;
}

// Splits the line afresh and repeats the --country step, because the file can only be recognised
// once that option is gone. The exit code is of no use here.
BOOL CommandLineFile(LPCSTR commandLine, LPSTR path) {
    std::vector<std::string> args = SplitCommandLine(commandLine);
    int ignored;
    TakeCountryOption(&args, &ignored);
    // After "--" a name may start with a dash: -- -a.lbl opens the file -a.lbl.
    if (!args.empty() && args[0] == "--") args.erase(args.begin());
    // At most 255 characters plus the terminating null fit the caller's 256 bytes, so this test
    // must come before the unbounded lstrcpy. ConsoleCommand refuses longer names by the same
    // limit, and the two must change together.
    if (args.size() != 1 || args[0].size() >= 256) return FALSE;
    lstrcpy(path, args[0].c_str());
    return TRUE;
}
