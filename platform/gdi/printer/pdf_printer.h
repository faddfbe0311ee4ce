// The PDF printer: its pages are drawn with cairo into a PDF, its default font set as real
// text, and the PDF handed to CUPS or written to a file when the job ends. Pages stream to the
// file's replacement or to a temporary file for CUPS (pdf_output.h), so a long job takes no
// more memory than a short one.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pdf_output.h"
#include "printer_device.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo_font_face cairo_font_face_t;

namespace gdi {

class PdfPrinter final : public PrinterDevice {
public:
    explicit PdfPrinter(const PrinterTarget& target);
    ~PdfPrinter() override;

    void fill(const display::IRect& r, uint32_t pixel) override;
    void combine(const display::IRect& r, uint8_t rop, uint32_t pattern) override;
    void blit(const display::IRect& r, const display::Pixmap& source, int sourceX, int sourceY, uint8_t rop,
              uint32_t pattern, const std::vector<bool>* mask) override;
    void blend(const display::IRect& r, const Coverage& glyph, uint32_t pixel) override;

private:
    int open_output(const std::string& document) override;
    bool end_page() override;
    bool deliver(std::string& error) override;
    void discard() override;
    void set_text(const DeviceContext& dc, int x, int y, const char* text, int count) override;
    bool set_text_in_font(const DeviceContext& dc, const TextFace& measured, int x, int y, const char* text,
                          int count) override;
    void set_color(uint32_t pixel);
    // Makes the printer's own font, or the context's font as text was measured in it, cairo's.
    void use_printer_font();
    void use_font(const DeviceContext& dc, const TextFace& measured);
    // The cairo face of the face file text was measured in; null when cairo cannot open it.
    cairo_font_face_t* face_of(const std::string& path, int index);
    // Notes that something other than the paper's white is in r on this page.
    void mark(const display::IRect& r);
    bool marked(const display::IRect& r) const;

    // A font as cairo sets text in it: a face file's face, or a family cairo finds by name.
    struct CairoFont {
        cairo_font_face_t* face = nullptr;
        std::string family;
        int slant = 0, weight = 0;
        int size = 0;           // device units
        int letters_width = 0;  // of a to z, as measured: what sets the horizontal scale
        bool operator==(const CairoFont&) const = default;
    };

    double font_size_ = 0;  // cairo's font size, device units
    std::optional<CairoFont> text_font_;  // what cairo sets text in now; none for the printer's font
    std::string utf8_;                    // the run being set, for cairo
    // Where the page is not bare paper: an opaque white box over bare paper is left out.
    std::vector<display::IRect> marked_;
    bool stream_failed_ = false;
    std::unique_ptr<PdfOutput> output_;  // while a PDF is open
    // Both null while no PDF is open, and always when the cairo library could not be loaded.
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cairo_ = nullptr;
    std::map<std::pair<std::string, int>, cairo_font_face_t*> faces_;  // the faces of this job
};

// The font the PDF printer sets its text in and its metrics at a cell height of
// printer_font_height device units: a monospaced face whose advance is a whole number of units.
struct PrinterFont {
    TEXTMETRIC metrics{};
    double size = 0;  // cairo font size in device units
};
const PrinterFont& printer_font();
inline constexpr const char* printer_font_family = "monospace";
inline constexpr int printer_font_height = 50;  // about 12 points

}  // namespace gdi
