// A label file printed on named stock to a CUPS queue without a display: the job lands on the
// stock's paper, and a queue that is missing or refuses jobs is named before anything is sent.
#include <gtest/gtest.h>

#include <cstring>

#include "../../temp_folder.h"
#include "cups_server.h"
#include "labels/labels.h"
#include "stock/print_label_file.h"

namespace {

TEST(LabelFileToQueue, lands_on_the_stocks_paper_and_a_missing_or_refusing_queue_is_named) {
    unsetenv("DISPLAY");
    TempFolder folder;
    setenv("XDG_DATA_DIRS", folder.path.c_str(), 1);  // the built-in products
    setenv("XDG_CONFIG_HOME", folder.path.c_str(), 1);
    CupsServer server;
    std::string reason = server.start();
    if (!reason.empty()) GTEST_SKIP() << reason;
    ASSERT_TRUE(server.add_queue("QuorvanePDF", CupsServer::kPdfPpd));

    std::string labels;
    for (int i = 0; i < 22; ++i) {
        LabelRecord record{};
        std::snprintf(record.Line[0], 38, "Person %d", 100 + i);
        std::strcpy(record.Line[1], "Street");
        labels.append(reinterpret_cast<const char*>(&record), sizeof record);
    }
    std::string file = folder.file("xmas.LBL", labels);

    std::set<std::filesystem::path> before = server.pdfs_now();
    std::string message;
    ASSERT_EQ(PrintLabelFile(file.c_str(), "Avery L7160", LabelFileOutput{FALSE, "QuorvanePDF"}, &message),
              LABELS_PRINTED)
        << message;
    EXPECT_EQ(message, "22 labels of Avery L7160 on 2 pages to QuorvanePDF");
    std::vector<pdf_text::Page> pages = server.wait_for_pdf(before);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_NEAR(pages[0].width, 595, 1);
    EXPECT_NEAR(pages[0].height, 842, 1);

    EXPECT_EQ(PrintLabelFile(file.c_str(), "Avery L7160", LabelFileOutput{FALSE, "Nowhere"}, &message), LABELS_NO_QUEUE);
    EXPECT_EQ(message, "Queue Nowhere does not exist.");
    ASSERT_TRUE(server.reject_jobs("QuorvanePDF"));
    EXPECT_EQ(PrintLabelFile(file.c_str(), "Avery L7160", LabelFileOutput{FALSE, "QuorvanePDF"}, &message),
              LABELS_NO_QUEUE);
    EXPECT_EQ(message, "Queue QuorvanePDF is not accepting jobs.");
}

}  // namespace
