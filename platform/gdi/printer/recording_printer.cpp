// The recording printer: a printer device that only records, and the driver that makes it.
#include "recording_printer.h"

namespace gdi {

namespace {

// Stands in for a real printer with a device that draws nothing and reports success at each page
// end and delivery. The setup given to recording_printer_driver fixes the font metrics, the page
// size, the number of copies and the result of opening the output. The driver keeps that setup and
// passes it to each device it makes.
TEXTMETRIC recording_metrics(const RecordingPrinterSetup& setup) {
    PrinterFontSizes sizes;
    sizes.height = setup.font_height;
    // Multiplied before dividing, as 4 / 5 alone is 0 in whole numbers. A height of 16 gives 64 /
    // 5, cut to 12.
    sizes.ascent = setup.font_height * 4 / 5;
    sizes.external_leading = setup.external_leading;
    sizes.advance = setup.average_width;
    return printer_font_metrics(sizes);
}

class RecordingPrinter final : public PrinterDevice {
public:
    RecordingPrinter(const PrinterTarget& target, const RecordingPrinterSetup& setup)
        : PrinterDevice(target, recording_metrics(setup)), start_result_(setup.start_result) {}

    void fill(const display::IRect&, uint32_t) override {}
    void combine(const display::IRect&, uint8_t, uint32_t) override {}
    void blit(const display::IRect&, const display::Pixmap&, int, int, uint8_t, uint32_t,
              const std::vector<bool>*) override {}
    void blend(const display::IRect&, const Coverage&, uint32_t) override {}

private:
    // The setup picks this number, so a job's start can be made to come out as wanted.
    int open_output(const std::string&) override { return start_result_; }
    bool end_page() override { return true; }
    bool deliver(std::string&) override { return true; }
    void discard() override {}
    void set_text(const DeviceContext&, int, int, const char*, int) override {}
    bool keeps_jobs() const override { return true; }

    int start_result_;
};

class RecordingDriver final : public PrinterDriver {
public:
    explicit RecordingDriver(const RecordingPrinterSetup& setup) : setup_(setup) {}

    std::unique_ptr<PrinterDevice> make(const PrinterTarget& chosen) override {
        // Works on a copy, so the caller's target keeps its own name and page.
        PrinterTarget target = chosen;
        target.name = "Recording printer";
        target.page_width = setup_.page_width;
        target.page_height = setup_.page_height;
        // With no margins the whole page is printable.
        target.margin_left = target.margin_top = target.margin_right = target.margin_bottom = 0;
        return std::make_unique<RecordingPrinter>(target, setup_);
    }
    // A negative setting leaves the choice to the caller: -1 with 3 asked gives 3. A setting of 0
    // counts and gives 0.
    int copies(int asked) const override { return setup_.copies >= 0 ? setup_.copies : asked; }

private:
    // A copy, so the driver does not depend on how long the caller's setup lives.
    RecordingPrinterSetup setup_;
};

}  // namespace

std::unique_ptr<PrinterDriver> recording_printer_driver(const RecordingPrinterSetup& setup) {
    return std::make_unique<RecordingDriver>(setup);
}

}  // namespace gdi
