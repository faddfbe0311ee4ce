// quorvane --print-labels to the printers of a CUPS server of the test's own: without --to the
// labels go to the destination CUPS names as the default, with --to to the queue of that name,
// and a queue that is missing or refuses jobs ends the command with one line and 73.
#include <stdlib.h>

#include "../../lists/console_command.h"
#include "../../temp_folder.h"
#include "cups_server.h"

namespace {

std::string Record(const std::string& first, const std::string& second) {
    std::string bytes(152, '\0');
    bytes.replace(0, first.size(), first);
    bytes.replace(38, second.size(), second);
    return bytes;
}

TEST(PrintLabelsCommand, goes_to_the_default_destination_or_the_queue_named_and_names_one_that_cannot_print) {
    CupsServer server;
    std::string reason = server.start();
    if (!reason.empty()) GTEST_SKIP() << reason;
    // The default comes after the other queue in the server's list, and the other refuses jobs:
    // the labels land only if the default is the printer taken.
    ASSERT_TRUE(server.add_queue("QuorvaneDefault", CupsServer::kPdfPpd));
    ASSERT_TRUE(server.add_queue("QuorvaneBusy", CupsServer::kPdfPpd));
    ASSERT_TRUE(server.make_default("QuorvaneDefault"));
    ASSERT_TRUE(server.reject_jobs("QuorvaneBusy"));

    TempFolder folder;
    setenv("XDG_CONFIG_HOME", folder.path.c_str(), 1);  // the Print Labels dialog never used
    std::string labels = folder.file("three.LBL", Record("Anna Berg", "Main St 1") + Record("Bo Li", "Elm Rd 2") +
                                                      Record("Carl Ek", "Oak Lane 3"));
    std::string command = "--print-labels " + labels + " --stock \"Avery L7160\"";

    for (const char* to : {"", " --to QuorvaneDefault"}) {
        SCOPED_TRACE(to);
        std::set<std::filesystem::path> before = server.pdfs_now();
        ConsoleOutcome run = Console(command + to);
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
        std::vector<pdf_text::Page> pages = server.wait_for_pdf(before);
        ASSERT_EQ(pages.size(), 1u) << "see " << server.root << "/log/error_log";
        std::string words;
        for (const pdf_text::Line& line : pages[0].lines()) words += line.text + "\n";
        for (const char* text : {"Anna Berg", "Main St 1", "Bo Li", "Elm Rd 2", "Carl Ek", "Oak Lane 3"})
            EXPECT_NE(words.find(text), std::string::npos) << text << " is not on the page:\n" << words;
    }

    for (const char* queue : {"QuorvaneBusy", "NoSuchQueue"}) {
        SCOPED_TRACE(queue);
        ConsoleOutcome run = Console(command + " --to " + queue);
        EXPECT_EQ(run.code, EXIT_NO_OUTPUT);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(run.err.rfind("quorvane: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(queue), std::string::npos) << run.err;
    }
    unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
