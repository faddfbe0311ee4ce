// Label printers list their labels standing up, as they feed them (Dymo's 99010 is 79 x 252
// points in its PPD): a label whose address reads across its long side goes out on the PPD's
// own size and media, the text turned on it, never as a landscape custom size the printer
// would print on whatever label it holds. Checked on the server: the job's media and the page
// of the document it spooled, on the PPDs Debian's printer-driver-dymo and -ptouch make.
#include <cups/cups.h>
#include <stdlib.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>

#include "../../temp_folder.h"
#include "cups_server.h"
#include "stock/print_label_file.h"

namespace {

struct LabelPrinter {
    const char* stock;
    const char* driver;  // in /usr/lib/cups/driver
    const char* model;
    const char* page;    // the PPD's PageSize for the label
    bool turned;         // the PPD lists it the other way from the label's reading
};

void PrintTo(const LabelPrinter& p, std::ostream* os) { *os << p.stock; }

// The PPD's "*PaperDimension page/...: "width length"", in points.
bool PaperDimension(const std::string& ppd, const std::string& page, double& width, double& length) {
    std::ifstream in(ppd);
    std::string key = "*PaperDimension " + page + "/", line;
    while (std::getline(in, line)) {
        if (line.rfind(key, 0) != 0) continue;
        // The option's text may hold quotes of its own ("29mm x 90mm (1.1" x 3.5")"): the value
        // is the last quoted part.
        size_t close = line.rfind('"'), open = close == std::string::npos ? close : line.rfind('"', close - 1);
        return open != std::string::npos && std::sscanf(line.c_str() + open + 1, "%lf %lf", &width, &length) == 2;
    }
    return false;
}

// The media the server holds for the job, as the client asked for it.
std::string JobMedia(const std::string& queue, int job) {
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    std::string uri = "ipp://localhost/printers/" + queue;
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.c_str());
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job);
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    std::string media;
    if (ipp_attribute_t* a = response ? ippFindAttribute(response, "media", IPP_TAG_ZERO) : nullptr)
        media = ippGetString(a, 0, nullptr);
    ippDelete(response);
    return media;
}

std::string Record(const std::string& first, const std::string& second) {
    std::string bytes(152, '\0');
    bytes.replace(0, first.size(), first);
    bytes.replace(38, second.size(), second);
    return bytes;
}

class LabelPrinterMedia : public ::testing::TestWithParam<LabelPrinter> {};

TEST_P(LabelPrinterMedia, the_job_goes_out_on_the_ppds_size_and_media_for_the_label) {
    const LabelPrinter& p = GetParam();
    CupsServer server;
    std::string reason = server.start();
    if (!reason.empty()) GTEST_SKIP() << reason;
    std::string ppd = server.add_held_driver_queue("QuorvaneLabels", p.driver, p.model);
    ASSERT_FALSE(ppd.empty()) << p.driver << " " << p.model;
    double width = 0, length = 0;
    ASSERT_TRUE(PaperDimension(ppd, p.page, width, length)) << p.page;

    TempFolder folder;
    setenv("XDG_CONFIG_HOME", folder.path.c_str(), 1);
    std::string file = folder.file("one.LBL", Record("Annabel Featherstone", "Main Street 1"));
    std::string message;
    ASSERT_EQ(PrintLabelFile(file.c_str(), p.stock, LabelFileOutput{FALSE, "QuorvaneLabels"}, &message), LABELS_PRINTED)
        << message;
    unsetenv("XDG_CONFIG_HOME");

    std::map<int, std::filesystem::path> jobs = server.spooled_documents();
    ASSERT_EQ(jobs.size(), 1u) << "see " << server.root << "/log/error_log";
    std::vector<pdf_text::Page> pages = pdf_text::read(jobs.begin()->second.string());
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NEAR(pages[0].width, width, 0.5);
    EXPECT_NEAR(pages[0].height, length, 0.5);

    std::string media = JobMedia("QuorvaneLabels", jobs.begin()->first);
    pwg_media_t* size = pwgMediaForPWG(media.c_str());
    ASSERT_TRUE(size) << "media " << media;
    EXPECT_NEAR(size->width, width * 2540 / 72, 10) << media;
    EXPECT_NEAR(size->length, length * 2540 / 72, 10) << media;

    // The address reads along the label's long side, on the page.
    ASSERT_FALSE(pages[0].words.empty());
    for (const pdf_text::Word& w : pages[0].words) {
        EXPECT_GE(w.x, 0);
        EXPECT_LE(w.x + w.width, width + 0.5) << w.text;
        EXPECT_GE(w.y, 0);
        EXPECT_LE(w.y + w.height, length + 0.5) << w.text;
        if (w.text == "Featherstone") EXPECT_EQ(w.height > w.width, p.turned) << w.width << " x " << w.height;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Labels, LabelPrinterMedia,
    ::testing::Values(LabelPrinter{"Dymo 99010", "dymo", "dymo:0/cups/model/lw450.ppd", "w79h252.2", true},
                      LabelPrinter{"Brother DK-1201", "ptouch", "ptouch:0/ppd/ptouch-driver/Brother-QL-570-ptouch-ql.ppd",
                                   "29x90mm", true},
                      // Listed as it reads: no turn.
                      LabelPrinter{"Brother DK-11209", "ptouch",
                                   "ptouch:0/ppd/ptouch-driver/Brother-QL-570-ptouch-ql.ppd", "62x29mm", false}),
    [](const ::testing::TestParamInfo<LabelPrinter>& info) {
        std::string name = info.param.stock;
        for (char& c : name)
            if (!std::isalnum((unsigned char)c)) c = '_';
        return name;
    });

}  // namespace
