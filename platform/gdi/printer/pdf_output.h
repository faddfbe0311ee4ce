// Where a PDF's bytes go while cairo writes it: through a buffer, so that cairo's many small
// pieces reach the disk in a few large writes, straight into the replacement of the file the
// user chose (replaced whole when the job ends, left as it was when the job fails or is
// cancelled), or into a temporary file for CUPS to print.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "kernel/files/replacement.h"

namespace gdi {

class PdfOutput {
public:
    // A PDF that becomes the file `path` (a native name) once finished. When the file cannot
    // be started, what is written goes nowhere and finish() says why.
    static std::unique_ptr<PdfOutput> to_file(const std::string& path);
    // A PDF in a temporary file of its own, for as long as the output lives. Null when no
    // temporary file can be made.
    static std::unique_ptr<PdfOutput> to_temporary_file();
    ~PdfOutput();  // an unfinished file is left as it was; a temporary file goes
    PdfOutput(const PdfOutput&) = delete;
    PdfOutput& operator=(const PdfOutput&) = delete;

    // Takes the next piece; false once the file cannot take what it is given.
    bool write(const unsigned char* data, unsigned int length);
    // Writes out what is buffered and, for a file, puts it in place with its flush; false when
    // anything failed.
    bool finish();
    // Why a write or finish() failed, or the file could not be started; 0 while nothing has.
    UINT error() const { return error_; }
    // The temporary file's name.
    const std::string& temporary_path() const { return temporary_; }

private:
    PdfOutput() = default;
    bool flush();

    std::unique_ptr<kernel::Replacement> replacement_;
    int descriptor_ = -1;
    std::string temporary_;
    std::vector<unsigned char> buffer_;
    UINT error_ = 0;
};

}  // namespace gdi
