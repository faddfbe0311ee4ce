/*
 * Gathers PDF bytes in a buffer and writes them to a descriptor that belongs either to a file's
 * replacement or to a temporary file. The first failure stays in error_ and turns away later
 * writes. The destructor does not flush, so finish() must come after the last write.
 */
#include "pdf_output.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "kernel/files/file_errors.h"

namespace gdi {

namespace {

// Large enough that a page of labels goes out in a write or two.
constexpr size_t buffer_size = 256 * 1024;

std::string temporary_folder() {
    const char* folder = getenv("TMPDIR");
    return folder && *folder ? folder : "/tmp";
}

}  // namespace

std::unique_ptr<PdfOutput> PdfOutput::to_file(const std::string& path) {
    std::unique_ptr<PdfOutput> output(new PdfOutput);
    output->replacement_ = kernel::Replacement::begin(path, nullptr, 0666, output->error_);
    if (output->replacement_) output->descriptor_ = output->replacement_->descriptor();
    output->buffer_.reserve(buffer_size);
    return output;
}

std::unique_ptr<PdfOutput> PdfOutput::to_temporary_file() {
    std::unique_ptr<PdfOutput> output(new PdfOutput);
    output->temporary_ = temporary_folder() + "/quorvane-print-XXXXXX";
    output->descriptor_ = mkostemp(output->temporary_.data(), O_CLOEXEC);
    if (output->descriptor_ < 0) return nullptr;
    output->buffer_.reserve(buffer_size);
    return output;
}

PdfOutput::~PdfOutput() {
    if (!temporary_.empty()) {
        // Only a temporary file's descriptor is closed here; the other kind was borrowed from
        // replacement_.
        if (descriptor_ >= 0) ::close(descriptor_);
        ::unlink(temporary_.c_str());
    }
}

bool PdfOutput::flush() {
    const unsigned char* data = buffer_.data();
    size_t left = buffer_.size();
    while (left > 0 && !error_) {
        ssize_t written = ::write(descriptor_, data, left);
        if (written < 0 && errno == EINTR) continue;
        // A write of zero bytes sets no errno, so it is reported as a full disk instead of being
        // retried forever.
        if (written <= 0) error_ = kernel::file_error_code(written == 0 ? ENOSPC : errno);
        else data += written, left -= size_t(written);
    }
    buffer_.clear();
    return !error_;
}

bool PdfOutput::write(const unsigned char* data, unsigned int length) {
    if (error_ || descriptor_ < 0) return false;
    if (buffer_.size() + length > buffer_size && !flush()) return false;
    // Nothing pending is overwritten: with even one byte buffered, a piece this long exceeded the
    // limit above and was flushed first.
    if (length >= buffer_size) {
        buffer_.assign(data, data + length);
        return flush();
    }
    buffer_.insert(buffer_.end(), data, data + length);
    return true;
}

bool PdfOutput::finish() {
    if (!error_ && descriptor_ >= 0) flush();
    if (!error_ && replacement_) {
        if (replacement_->finish() == kernel::Replacement::Result::Failed) error_ = replacement_->error();
        // Dropping the replacement keeps a second finish() from putting the file in place again.
        replacement_.reset();
    }
    return !error_;
}

}  // namespace gdi
