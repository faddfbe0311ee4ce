// Printing as one service: the destinations CUPS knows, the paper each takes, and the printer
// contexts of the print dialog and of CreateDC, each destination looked up once.
#include "printing.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "cups_library.h"
#include "kernel/files/native_names.h"
#include "printer_device.h"
#include "printer_media.h"
#include "printer_paper.h"

namespace gdi {

namespace {

std::string last_error;

// A destination's name as listed: "name", or "name/instance".
std::string listed_name(const cups_dest_t& dest) {
    std::string name = dest.name;
    if (dest.instance) name += std::string("/") + dest.instance;
    return name;
}

// "name/instance" apart.
void split_name(const std::string& listed, std::string& name, std::string& instance) {
    name = listed, instance.clear();
    size_t slash = name.find('/');
    if (slash != std::string::npos) instance = name.substr(slash + 1), name.resize(slash);
}

bool server_answers(const CupsLibrary& c) {
    http_t* http = c.Connect(c.Server(), c.Port(), nullptr, AF_UNSPEC, HTTP_ENCRYPTION_IF_REQUESTED, 1, 5000, nullptr);
    if (http) c.Close(http);
    return http != nullptr;
}

// The destination `device` ("" or null for the default) when it can take a job, its name as
// listed in `name`; else null with the reason.
CupsDestination find_queue(const char* device, std::string& name, std::string& error) {
    const CupsLibrary* c = cups();
    if (!c) {
        error = "The printing system (CUPS) is not installed.";
        return nullptr;
    }
    std::string wanted, instance;
    split_name(device ? device : "", wanted, instance);
    CupsDestination dest = named_destination(wanted, instance);
    if (!dest) {
        if (!server_answers(*c)) error = "The printer server is not running.";
        else if (wanted.empty()) error = "There is no default printer.";
        else error = "Queue " + wanted + " does not exist.";
        return nullptr;
    }
    name = listed_name(*dest);
    const char* accepting = c->GetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    if (accepting && std::string(accepting) == "false") {
        error = "Queue " + std::string(dest->name) + " is not accepting jobs.";
        return nullptr;
    }
    return dest;
}

// Whether the PDF file can be written: its folder is there and takes new files, and the file,
// if there is one, is a file that may be replaced.
bool writable_file(const char* output, std::string& error) {
    std::string path = output ? output : "";
    if (path.empty()) {
        error = "No PDF file was named.";
        return false;
    }
    std::string native = kernel::native_path(path);
    size_t slash = native.rfind('/');
    std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : native.substr(0, slash);
    struct stat st{};
    if (::stat(native.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            error = path + ": this is a folder.";
            return false;
        }
        if (::access(native.c_str(), W_OK) != 0) {
            error = path + ": the file is read-only.";
            return false;
        }
    }
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        error = path + ": the folder does not exist.";
        return false;
    }
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        error = path + ": the folder cannot be written.";
        return false;
    }
    return true;
}

HDC context_or_reason(const PrinterTarget& target, std::string& error) {
    HDC hdc = create_printer_dc(target);
    if (!hdc) error = "There is not enough memory to print.";
    return hdc;
}

}  // namespace

bool is_printer_driver(LPCSTR driver) {
    return driver && (std::strcmp(driver, cups_driver) == 0 || std::strcmp(driver, pdf_driver) == 0);
}

std::vector<PrinterDestination> cups_destinations() {
    std::vector<PrinterDestination> destinations;
    const CupsLibrary* c = cups();
    if (!c) return destinations;
    cups_dest_t* dests = nullptr;
    int count = c->GetDests2(CUPS_HTTP_DEFAULT, &dests);
    // The default as CUPS names it: lpoptions first, then the server's. The list's own marks
    // miss it once the user has saved options for some printer.
    CupsDestination named = named_destination("", "");
    std::string defaultName = named ? listed_name(*named) : "";
    bool anyDefault = false;
    for (int i = 0; i < count; ++i) {
        PrinterDestination d;
        d.name = listed_name(dests[i]);
        d.cups = true;
        d.is_default = !anyDefault && (defaultName.empty() ? dests[i].is_default != 0 : d.name == defaultName);
        anyDefault = anyDefault || d.is_default;
        destinations.push_back(d);
    }
    c->FreeDests(count, dests);
    return destinations;
}

PrinterPaper printer_paper(const PrinterDestination& destination, const DEVMODE* wanted) {
    CupsDestination dest;
    if (destination.cups) {
        std::string name, instance;
        split_name(destination.name, name, instance);
        dest = named_destination(name, instance);
    }
    return paper_on(destination.cups, chosen_media(destination.cups, dest.get(), asked_size(wanted)));
}

HDC create_printer_context(const PrinterDestination& destination, const PrinterPaper& paper,
                           const std::string& file) {
    return create_printer_dc(printer_target(destination.cups, destination.cups ? destination.name : file, paper.media));
}

HDC create_named_printer_context(LPCSTR driver, LPCSTR device, LPCSTR output, const DEVMODE* mode,
                                 std::string& error) {
    error.clear();
    PaperSize size = asked_size(mode);
    if (driver && std::strcmp(driver, cups_driver) == 0) {
        std::string name;
        CupsDestination dest = find_queue(device, name, error);
        if (!dest) return HDC();
        return context_or_reason(printer_target(true, name, chosen_media(true, dest.get(), size)), error);
    }
    if (!writable_file(output, error)) return HDC();
    return context_or_reason(printer_target(false, output, chosen_media(false, nullptr, size)), error);
}

int printer_copies(int asked) {
    PrinterDriver* driver = installed_printer_driver();
    return driver ? driver->copies(asked) : asked;
}

void set_last_printer_error(const std::string& reason) { last_error = reason; }
const std::string& last_printer_error() { return last_error; }

}  // namespace gdi
