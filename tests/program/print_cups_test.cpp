// Printing through a real CUPS server: a cupsd of the test's own on a Unix socket in a
// temporary folder, with a cups-pdf queue; the PDF that lands is read back with pdftotext.
#include "print_fixture.h"

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "../platform/gdi/printer_pdf_text.h"

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kLabel = {"Marie Curie", "36 Quai de Bethune", "Paris", "75004 France"};

int run_command(const std::vector<std::string>& args, const std::string& server) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    setenv("CUPS_SERVER", server.c_str(), 1);
    pid_t pid;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// cups-pdf writes where its system-wide configuration says: the user's ~/PDF or the
// anonymous spool. Its configuration file has a fixed place, so the test cannot choose.
std::vector<fs::path> output_folders() {
    std::vector<fs::path> folders = {"/var/spool/cups-pdf/ANONYMOUS"};
    if (const char* home = getenv("HOME")) folders.push_back(fs::path(home) / "PDF");
    return folders;
}

std::set<fs::path> pdfs_now() {
    std::set<fs::path> found;
    for (const fs::path& folder : output_folders()) {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder, ec))
            if (entry.path().extension() == ".pdf") found.insert(entry.path());
    }
    return found;
}

class PrintThroughCups : public PrintFixture {
protected:
    PrintThroughCups() : PrintFixture(false) {}

    // Sets the server up before the program starts; the reason when it cannot be.
    std::string start_server() {
        if (!fs::exists("/usr/sbin/cupsd") || !fs::exists("/usr/lib/cups/backend/cups-pdf"))
            return "cupsd or the cups-pdf backend is not installed";
        std::error_code ec;
        for (const char* sub : {"spool", "tmp", "cache", "state", "log"}) fs::create_directories(root + "/" + sub, ec);
        // The filters run as the lp user and keep their temporary files here.
        chmod((root + "/tmp").c_str(), 01777);
        chmod(root.c_str(), 0755);
        socket = root + "/cups.sock";
        std::ofstream(root + "/cupsd.conf") << "Listen " << socket << "\nLogLevel warn\nWebInterface No\n"
                                            << "Browsing No\n<Location />\n  Order allow,deny\n  Allow all\n</Location>\n";
        std::ofstream(root + "/cups-files.conf")
            << "ServerRoot " << root << "\nRequestRoot " << root << "/spool\nTempDir " << root << "/tmp\nCacheDir "
            << root << "/cache\nStateDir " << root << "/state\nErrorLog " << root << "/log/error_log\nAccessLog "
            << root << "/log/access_log\nPageLog " << root << "/log/page_log\nServerBin /usr/lib/cups\n"
            << "DataDir /usr/share/cups\n";
        std::string conf = root + "/cupsd.conf", files = root + "/cups-files.conf";
        const char* argv[] = {"/usr/sbin/cupsd", "-f", "-c", conf.c_str(), "-s", files.c_str(), nullptr};
        if (posix_spawn(&cupsd, argv[0], nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
            return "cupsd could not be started";
        for (int i = 0; i < 100 && !fs::exists(socket); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (!fs::exists(socket)) return "cupsd did not open its socket (see " + root + "/log/error_log)";
        std::string ppd = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";
        // Poppler's PostScript keeps the text as text; Ghostscript's would turn it into outlines.
        if (run_command({"/usr/sbin/lpadmin", "-p", "QuorvanePDF", "-E", "-v", "cups-pdf:/", "-P", ppd, "-o",
                         "pdftops-renderer-default=pdftops"},
                        socket) != 0)
            return "lpadmin could not add the cups-pdf queue";
        if (run_command({"/usr/sbin/lpadmin", "-d", "QuorvanePDF"}, socket) != 0)
            return "lpadmin could not make the queue the default";
        return {};
    }

    ~PrintThroughCups() override {
        if (cupsd > 0) {
            kill(cupsd, SIGTERM);
            waitpid(cupsd, nullptr, 0);
        }
        fs::remove_all(root);
        if (!landed.empty()) fs::remove(landed);
    }

    std::string root = pdf_text::temporary_folder();
    std::string socket;
    pid_t cupsd = -1;
    fs::path landed;
};

TEST_F(PrintThroughCups, eleven_copies_land_as_one_pdf_with_the_labels_in_order) {
    std::string reason = start_server();
    if (!reason.empty()) GTEST_SKIP() << reason;
    setenv("CUPS_SERVER", socket.c_str(), 1);
    start();
    robot::record_print_jobs(robot);
    std::set<fs::path> before = pdfs_now();

    store_and_select(kLabel);
    HWND dialog = open_print_dialog();
    ASSERT_TRUE(dialog);
    std::string chosen = robot.run([dialog] {
        HWND list = GetDlgItem(dialog, kPrinterList);
        char text[256] = "";
        SendMessage(list, LB_GETTEXT, WPARAM(SendMessage(list, LB_GETCURSEL, 0, 0)), PTR_LPARAM(text));
        return std::string(text);
    });
    EXPECT_EQ(chosen, "QuorvanePDF");  // the server's default, selected
    ASSERT_TRUE(robot.set_dialog_text(dialog, kCopiesBox, "11"));
    ASSERT_TRUE(robot.press_dialog_button(dialog, "OK"));
    EXPECT_FALSE(robot.message_box().found);
    std::vector<gdi::PrintJob> all = jobs();
    ASSERT_EQ(all.size(), 1u);
    ASSERT_TRUE(all[0].delivered) << all[0].error;
    EXPECT_EQ(all[0].target.name, "QuorvanePDF");

    for (int i = 0; i < 300 && landed.empty(); ++i) {
        for (const fs::path& p : pdfs_now())
            if (!before.count(p)) landed = p;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_FALSE(landed.empty()) << "no PDF landed; see " << root << "/log/error_log";
    // cups-pdf names the file first and writes it after.
    std::vector<pdf_text::Page> pages;
    for (int i = 0; i < 100 && pages.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        pages = pdf_text::read(landed.string());
    }
    ASSERT_FALSE(pages.empty());
    int lineHeight = all[0].pages.at(0).texts.at(1).y - all[0].pages[0].texts[0].y;
    int total = 0;
    for (const auto& page : pages) total += int(page.lines().size());
    EXPECT_EQ(total, 44);
    // The server's filters turn the PDF into PostScript and back: positions move a little.
    ExpectLabels(pages, kLabel, 11, all[0].target.page_height, lineHeight, 0.5);
}

}  // namespace
