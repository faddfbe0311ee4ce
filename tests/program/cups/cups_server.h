// A CUPS server of the test's own: cupsd on a Unix socket in a temporary folder, with cups-pdf
// queues made from the cups-pdf PPD, changed to the paper the test asks for. What a queue
// prints lands as a PDF where cups-pdf's system-wide configuration says.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../../platform/gdi/printer_pdf_text.h"

class CupsServer {
public:
    static constexpr const char* kPdfPpd = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";

    CupsServer() {
        // cups-pdf writes to the user's ~/PDF or the anonymous spool; its configuration has a
        // fixed place, so the test cannot choose. HOME is taken before a test changes it.
        folders_ = {"/var/spool/cups-pdf/ANONYMOUS"};
        if (const char* home = getenv("HOME")) folders_.push_back(std::filesystem::path(home) / "PDF");
    }

    ~CupsServer() {
        stop();
        std::filesystem::remove_all(root);
        for (const auto& p : landed_) std::filesystem::remove(p);
    }

    // Starts cupsd and points the program's CUPS client at it; the reason when it cannot.
    std::string start() {
        namespace fs = std::filesystem;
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
        // cups-pdf names its files after the job numbers, and other servers on this machine
        // write to the same folder: this one numbers its jobs from a place of its own.
        std::ofstream(root + "/cache/job.cache") << "NextJobId " << first_job_ << "\n";
        std::string conf = root + "/cupsd.conf", files = root + "/cups-files.conf";
        const char* argv[] = {"/usr/sbin/cupsd", "-f", "-c", conf.c_str(), "-s", files.c_str(), nullptr};
        if (posix_spawn(&pid_, argv[0], nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
            return "cupsd could not be started";
        for (int i = 0; i < 100 && !fs::exists(socket); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (!fs::exists(socket)) return "cupsd did not open its socket (see " + root + "/log/error_log)";
        setenv("CUPS_SERVER", socket.c_str(), 1);
        return {};
    }

    void stop() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        pid_ = -1;
    }

    // A cups-pdf queue on `ppd`; false when lpadmin refuses it.
    bool add_queue(const std::string& name, const std::string& ppd, const std::vector<std::string>& options = {}) {
        // Poppler's PostScript keeps the text as text; Ghostscript's would turn it into outlines.
        std::vector<std::string> args = {"/usr/sbin/lpadmin", "-p", name, "-E", "-v", "cups-pdf:/", "-P", ppd,
                                         "-o", "pdftops-renderer-default=pdftops"};
        for (const std::string& o : options) args.insert(args.end(), {"-o", o});
        return run(args) == 0;
    }

    // A queue on the PPD that the driver program `driver` (in /usr/lib/cups/driver) makes for
    // `model`, held: its jobs wait in the spool, as the server took them, and nothing prints.
    // The PPD's path, or "" when the driver or lpadmin refuses.
    std::string add_held_driver_queue(const std::string& name, const std::string& driver, const std::string& model) {
        std::string ppd = root + "/" + name + ".ppd";
        std::string command = "/usr/lib/cups/driver/" + driver + " cat '" + model + "' > '" + ppd + "'";
        if (std::system(command.c_str()) != 0 || std::filesystem::file_size(ppd) == 0) return "";
        if (!add_queue(name, ppd) || run({"/usr/sbin/cupsdisable", name}) != 0) return "";
        return ppd;
    }

    // The documents of the jobs the server holds, by job number.
    std::map<int, std::filesystem::path> spooled_documents() const {
        std::map<int, std::filesystem::path> found;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(root + "/spool", ec)) {
            std::string name = entry.path().filename().string();
            if (name.size() > 1 && name[0] == 'd' && name.ends_with("-001")) found[std::atoi(name.c_str() + 1)] = entry.path();
        }
        return found;
    }

    bool make_default(const std::string& name) { return run({"/usr/sbin/lpadmin", "-d", name}) == 0; }
    bool reject_jobs(const std::string& name) { return run({"/usr/sbin/cupsreject", name}) == 0; }

    // The cups-pdf PPD with `page` as its default; `area` (llx lly urx ury, points) replaces the
    // page's imageable area when given, and a page of `size` points is added when it is not
    // one of the PPD's own.
    std::string write_ppd(const std::string& file, const std::string& page, const std::string& area = "",
                          const std::string& size = "") {
        std::ifstream in(kPdfPpd);
        std::ostringstream out;
        std::string line;
        while (std::getline(in, line)) {
            for (const char* key : {"PageSize", "PageRegion", "ImageableArea", "PaperDimension"}) {
                std::string fallback = std::string("*Default") + key + ": A4";
                if (line == fallback) line = std::string("*Default") + key + ": " + page;
            }
            bool pageArea = line.rfind("*ImageableArea " + page + "/", 0) == 0;
            if (pageArea && !area.empty()) line = "*ImageableArea " + page + "/" + page + ": \"" + area + "\"";
            out << line << "\n";
            if (size.empty()) continue;
            std::string ps = "<</PageSize[" + size + "]/ImagingBBox null>>setpagedevice";
            if (line.rfind("*PageSize A5/", 0) == 0) out << "*PageSize " << page << "/" << page << ": \"" << ps << "\"\n";
            if (line.rfind("*PageRegion A5/", 0) == 0) out << "*PageRegion " << page << "/" << page << ": \"" << ps << "\"\n";
            if (line.rfind("*PaperDimension A5/", 0) == 0) out << "*PaperDimension " << page << "/" << page << ": \"" << size << "\"\n";
            if (line.rfind("*ImageableArea A5/", 0) == 0)
                out << "*ImageableArea " << page << "/" << page << ": \"" << (area.empty() ? "0 0 " + size : area) << "\"\n";
        }
        std::string path = root + "/" + file;
        std::ofstream(path) << out.str();
        return path;
    }

    std::set<std::filesystem::path> pdfs_now() const {
        std::set<std::filesystem::path> found;
        for (const auto& folder : folders_) {
            std::error_code ec;
            for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
                if (entry.path().extension() == ".pdf") found.insert(entry.path());
        }
        return found;
    }

    // Whether cups-pdf's file of `path` is of a job of this server ("...-job_1234500.pdf"): the
    // servers of tests running beside this one print into the same folder.
    bool of_this_server(const std::filesystem::path& path) const {
        std::string name = path.stem();
        size_t at = name.rfind("job_");
        if (at == std::string::npos) return false;
        long job = std::atol(name.c_str() + at + 4);
        return job >= first_job_ && job < first_job_ + 100;
    }

    // The pages of the first PDF of this server's that lands after `before` was taken; empty
    // after 90 seconds. cups-pdf runs ghostscript for each job: on a busy machine a job may
    // take long to land.
    std::vector<pdf_text::Page> wait_for_pdf(const std::set<std::filesystem::path>& before) {
        std::filesystem::path landed;
        for (int i = 0; i < 900 && landed.empty(); ++i) {
            for (const auto& p : pdfs_now())
                if (!before.count(p) && of_this_server(p)) landed = p;
            if (landed.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        if (landed.empty()) return {};
        landed_.push_back(landed);
        // cups-pdf names the file first and writes it after.
        std::vector<pdf_text::Page> pages;
        for (int i = 0; i < 300 && pages.empty(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            pages = pdf_text::read(landed.string());
        }
        return pages;
    }

    std::string root = pdf_text::temporary_folder();
    std::string socket;

private:
    // The number of this server's first job: its own hundred, from the process's number.
    long first_job_ = 1000 + long(getpid() % 100000) * 100;
    int run(const std::vector<std::string>& args) {
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        setenv("CUPS_SERVER", socket.c_str(), 1);
        pid_t pid;
        if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    pid_t pid_ = -1;
    std::vector<std::filesystem::path> folders_;
    std::vector<std::filesystem::path> landed_;
};
