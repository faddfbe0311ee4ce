// Printing through a real CUPS server (a cupsd of the test's own with cups-pdf queues): each
// queue's job comes out on the queue's own paper, the ink inside its printable area; the
// default printer is the one CUPS names; failures name what failed.
#include "../print_fixture.h"

#include "cups_server.h"

namespace {

const std::vector<std::string> kLabel = {"Marie Curie", "36 Quai de Bethune", "Paris", "75004 France"};

class PrintThroughCups : public PrintFixture {
protected:
    PrintThroughCups() : PrintFixture(false) {}

    // The server with the default queue QuorvanePDF on A4; the reason when it cannot run.
    std::string start_server() {
        std::string reason = server.start();
        if (!reason.empty()) return reason;
        if (!server.add_queue("QuorvanePDF", CupsServer::kPdfPpd)) return "lpadmin could not add the cups-pdf queue";
        if (!server.make_default("QuorvanePDF")) return "lpadmin could not make the queue the default";
        return {};
    }

    std::string selected_printer(HWND dialog) {
        return robot.run([dialog] {
            HWND list = GetDlgItem(dialog, kPrinterList);
            char text[256] = "";
            SendMessage(list, LB_GETTEXT, WPARAM(SendMessage(list, LB_GETCURSEL, 0, 0)), PTR_LPARAM(text));
            return std::string(text);
        });
    }

    // Opens the print dialog and clicks `queue` in its list.
    HWND choose_printer(const std::string& queue) {
        HWND dialog = open_print_dialog();
        if (!dialog) return dialog;
        HWND list = robot.run([dialog] { return GetDlgItem(dialog, kPrinterList); });
        RECT item = robot.run([list, queue] {
            RECT r{};
            SendMessage(list, LB_GETITEMRECT, WPARAM(SendMessage(list, LB_FINDSTRING, WPARAM(-1), PTR_LPARAM(queue.c_str()))),
                        PTR_LPARAM(&r));
            return r;
        });
        POINT p = robot.client_to_screen(list, (item.left + item.right) / 2, (item.top + item.bottom) / 2);
        robot.click(p.x, p.y);
        return dialog;
    }

    static constexpr int kPaperLine = 1096;

    CupsServer server;
};

TEST_F(PrintThroughCups, eleven_copies_land_as_one_pdf_with_the_labels_in_order) {
    std::string reason = start_server();
    if (!reason.empty()) GTEST_SKIP() << reason;
    start();
    robot::record_print_jobs(robot);
    std::set<std::filesystem::path> before = server.pdfs_now();

    store_and_select(kLabel);
    HWND dialog = open_print_dialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(selected_printer(dialog), "QuorvanePDF");  // the server's default, selected
    ASSERT_TRUE(robot.set_dialog_text(dialog, kCopiesBox, "11"));
    ASSERT_TRUE(robot.press_dialog_button(dialog, "OK"));
    EXPECT_FALSE(robot.message_box().found);
    std::vector<gdi::PrintJob> all = jobs();
    ASSERT_EQ(all.size(), 1u);
    ASSERT_TRUE(all[0].delivered) << all[0].error;
    EXPECT_EQ(all[0].target.name, "QuorvanePDF");

    std::vector<pdf_text::Page> pages = server.wait_for_pdf(before);
    ASSERT_FALSE(pages.empty()) << "no PDF landed; see " << server.root << "/log/error_log";
    int lineHeight = all[0].pages.at(0).texts.at(1).y - all[0].pages[0].texts[0].y;
    int total = 0;
    for (const auto& page : pages) total += int(page.lines().size());
    EXPECT_EQ(total, 44);
    // The server's filters turn the PDF into PostScript and back: positions move a little.
    ExpectLabels(pages, kLabel, 11, all[0].target.printable_height(), lineHeight, 0.5);
}

// A queue and the paper its job must come out on, in points.
struct Paper {
    const char* queue;
    const char* shown;  // the print dialog's paper line
    double width, height;
    double margin;  // the printable area's, all round
    int copies;
    std::vector<int> labels_per_page;
};

void PrintTo(const Paper& paper, std::ostream* os) { *os << paper.queue; }

class QueuePaper : public PrintThroughCups, public ::testing::WithParamInterface<Paper> {};

TEST_P(QueuePaper, the_job_comes_out_on_the_queues_paper_inside_its_printable_area_and_no_label_is_cut) {
    const Paper& paper = GetParam();
    std::string reason = start_server();
    if (!reason.empty()) GTEST_SKIP() << reason;
    // A4 from the PPD with a 4.5 mm unprintable margin, A5 as the queue's media-default, a
    // 62 x 29 mm label roll from a PPD of its own.
    ASSERT_TRUE(server.add_queue("QuorvaneA4", server.write_ppd("a4.ppd", "A4", "12.76 12.76 582.24 829.24")));
    ASSERT_TRUE(server.add_queue("QuorvaneA5", CupsServer::kPdfPpd, {"media-default=iso_a5_148x210mm"}));
    ASSERT_TRUE(server.add_queue("QuorvaneRoll", server.write_ppd("roll.ppd", "w176h82", "4 4 172 78", "176 82")));
    start();
    robot::record_print_jobs(robot);
    std::set<std::filesystem::path> before = server.pdfs_now();

    store_and_select(kLabel);
    HWND dialog = choose_printer(paper.queue);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(robot.dialog_text(dialog, kPaperLine), paper.shown);
    ASSERT_TRUE(robot.set_dialog_text(dialog, kCopiesBox, std::to_string(paper.copies)));
    ASSERT_TRUE(robot.press_dialog_button(dialog, "OK"));
    EXPECT_FALSE(robot.message_box().found);
    ASSERT_EQ(jobs().size(), 1u);
    ASSERT_TRUE(jobs()[0].delivered) << jobs()[0].error;

    std::vector<pdf_text::Page> pages = server.wait_for_pdf(before);
    ASSERT_EQ(pages.size(), paper.labels_per_page.size()) << "see " << server.root << "/log/error_log";
    for (size_t p = 0; p < pages.size(); ++p) {
        EXPECT_NEAR(pages[p].width, paper.width, 1.0);
        EXPECT_NEAR(pages[p].height, paper.height, 1.0);
        EXPECT_EQ(pages[p].lines().size(), size_t(4 * paper.labels_per_page[p])) << "page " << p + 1;
        // The ink inside the printable area, and no label cut by the page end.
        for (const pdf_text::Word& w : pages[p].words) {
            EXPECT_GE(w.x, paper.margin) << w.text;
            EXPECT_GE(w.y, paper.margin) << w.text;
            EXPECT_LE(w.y + 12, paper.height - paper.margin) << w.text;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Queues, QueuePaper,
    ::testing::Values(Paper{"QuorvaneA4", "Paper: A4, 210 x 297 mm", 595, 842, 12.76, 1, {1}},
                      // 49 lines a page: eight labels, the ninth on the next page.
                      Paper{"QuorvaneA5", "Paper: A5, 148 x 210 mm", 420, 595, 0, 9, {8, 1}},
                      Paper{"QuorvaneRoll", "Paper: Custom, 62.1 x 28.9 mm", 176, 82, 4, 2, {1, 1}}),
    [](const auto& info) { return std::string(info.param.queue); });

struct Preference {
    const char* name;
    const char* lpoptions;
    const char* preselected;
};

void PrintTo(const Preference& p, std::ostream* os) { *os << p.name; }

class DefaultPrinter : public PrintThroughCups, public ::testing::WithParamInterface<Preference> {};

TEST_P(DefaultPrinter, the_dialog_preselects_the_printer_cups_names_as_default) {
    std::string reason = start_server();
    if (!reason.empty()) GTEST_SKIP() << reason;
    ASSERT_TRUE(server.add_queue("QuorvaneA5", CupsServer::kPdfPpd, {"media-default=iso_a5_148x210mm"}));
    std::string home = server.root + "/home";
    std::filesystem::create_directories(home + "/.cups");
    std::ofstream(home + "/.cups/lpoptions") << GetParam().lpoptions;
    setenv("HOME", home.c_str(), 1);
    start();
    store_and_select(kLabel);
    HWND dialog = open_print_dialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(selected_printer(dialog), GetParam().preselected);
}

INSTANTIATE_TEST_SUITE_P(
    Lpoptions, DefaultPrinter,
    ::testing::Values(
        // lpoptions -d QuorvaneA5
        Preference{"named_in_lpoptions", "Default QuorvaneA5\n", "QuorvaneA5"},
        // lpoptions -p QuorvanePDF -o sides=one-sided: options saved for the server's default
        Preference{"server_default_with_saved_options", "Dest QuorvanePDF sides=one-sided\n", "QuorvanePDF"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrintThroughCups, a_queue_that_refuses_jobs_and_a_server_gone_are_named_in_the_message) {
    std::string reason = start_server();
    if (!reason.empty()) GTEST_SKIP() << reason;
    ASSERT_TRUE(server.reject_jobs("QuorvanePDF"));
    start();
    store_and_select(kLabel);
    print(1);
    auto box = robot.message_box();
    ASSERT_TRUE(box.found);
    EXPECT_NE(box.text.find("Queue QuorvanePDF is not accepting jobs."), std::string::npos) << box.text;
    ASSERT_TRUE(robot.press_message_box_button("OK"));

    // The dialog lists the printers, then the server stops before the job is sent.
    HWND dialog = open_print_dialog();
    ASSERT_TRUE(dialog);
    server.stop();
    ASSERT_TRUE(robot.press_dialog_button(dialog, "OK"));
    box = robot.message_box();
    ASSERT_TRUE(box.found);
    EXPECT_NE(box.text.find("The printer server is not running."), std::string::npos) << box.text;
}

}  // namespace
