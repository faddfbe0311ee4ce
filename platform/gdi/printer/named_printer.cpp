// CreateDC for a printer: the destination looked up as the print dialog lists it, its paper
// chosen as the dialog chooses it, and what would make the job fail found before it starts.
#include "named_printer.h"

#include <sys/stat.h>
#include <unistd.h>

#include "cups_library.h"
#include "kernel/files/native_names.h"

namespace gdi {

namespace {

std::string last_error;

// Hundredths of a millimetre to device units.
int device_units(int hundredths) { return int((long(hundredths) * printer_dpi + 1270) / 2540); }

bool server_answers(const CupsLibrary& c) {
    http_t* http = c.Connect(c.Server(), c.Port(), nullptr, AF_UNSPEC, HTTP_ENCRYPTION_IF_REQUESTED, 1, 5000, nullptr);
    if (http) c.Close(http);
    return http != nullptr;
}

// The destination's name as CUPS knows it ("" for its default), or why it cannot take a job.
bool find_queue(const char* device, std::string& name, std::string& error) {
    const CupsLibrary* c = cups();
    if (!c) {
        error = "The printing system (CUPS) is not installed.";
        return false;
    }
    std::string wanted = device ? device : "", instance;
    size_t slash = wanted.find('/');
    if (slash != std::string::npos) instance = wanted.substr(slash + 1), wanted.resize(slash);
    cups_dest_t* dest = c->GetNamedDest(CUPS_HTTP_DEFAULT, wanted.empty() ? nullptr : wanted.c_str(),
                                        instance.empty() ? nullptr : instance.c_str());
    if (!dest) {
        if (!server_answers(*c)) error = "The printer server is not running.";
        else if (wanted.empty()) error = "There is no default printer.";
        else error = "Queue " + wanted + " does not exist.";
        return false;
    }
    name = dest->name;
    if (dest->instance) name += std::string("/") + dest->instance;
    const char* accepting = c->GetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    bool refuses = accepting && std::string(accepting) == "false";
    c->FreeDests(1, dest);
    if (refuses) {
        error = "Queue " + name.substr(0, name.find('/')) + " is not accepting jobs.";
        return false;
    }
    return true;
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

}  // namespace

PrinterTarget printer_target(bool cups, const std::string& name, const PrinterMedia& media) {
    PrinterTarget target;
    target.kind = cups ? PrinterTarget::Kind::Cups : PrinterTarget::Kind::File;
    target.name = cups ? name.substr(0, name.find('/')) : name;
    target.media = media.name;
    target.page_width = device_units(media.width);
    target.page_height = device_units(media.length);
    target.margin_left = device_units(media.left);
    target.margin_top = device_units(media.top);
    target.margin_right = device_units(media.right);
    target.margin_bottom = device_units(media.bottom);
    if (media.turned) {
        // The page's top runs along the sheet's left edge, its left along the sheet's bottom.
        target.turned = true;
        target.page_width = device_units(media.length);
        target.page_height = device_units(media.width);
        target.margin_left = device_units(media.bottom);
        target.margin_top = device_units(media.left);
        target.margin_right = device_units(media.top);
        target.margin_bottom = device_units(media.right);
    }
    if (target.printable_width() <= 0 || target.printable_height() <= 0)
        target.margin_left = target.margin_top = target.margin_right = target.margin_bottom = 0;
    return target;
}

HDC create_named_printer_dc(const std::string& driver, const char* device, const char* output, int widthTenths,
                            int lengthTenths, std::string& error) {
    bool toCups = driver == cups_driver;
    std::string name;
    if (toCups ? !find_queue(device, name, error) : !writable_file(output, error)) return HDC();
    if (!toCups) name = output;
    PrinterMedia media = chosen_media(toCups, name, widthTenths * 10, lengthTenths * 10);
    HDC hdc = create_printer_dc(printer_target(toCups, name, media));
    if (!hdc) error = "There is not enough memory to print.";
    return hdc;
}

void set_last_printer_error(const std::string& reason) { last_error = reason; }
const std::string& last_printer_error() { return last_error; }

}  // namespace gdi
