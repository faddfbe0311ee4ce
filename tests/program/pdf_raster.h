// A PDF page as pixels, as pdftoppm renders it: grey levels at a resolution of the test's
// choosing, for checks of what was drawn rather than written.
#pragma once

#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace pdf_raster {

struct Page {
    int width = 0, height = 0;
    std::vector<unsigned char> grey;  // row by row, 0 black, 255 white
    int at(int x, int y) const { return x < 0 || y < 0 || x >= width || y >= height ? 255 : grey[size_t(y) * width + x]; }
};

// Page `number` (from 1) of the PDF at `path`, `dpi` pixels to the inch; empty when pdftoppm
// fails.
inline Page render(const std::string& path, int number, int dpi) {
    std::string prefix = path + ".raster", resolution = std::to_string(dpi), page = std::to_string(number);
    const char* argv[] = {"pdftoppm", "-q", "-gray", "-aa", "no", "-aaVector", "no", "-r", resolution.c_str(), "-f",
                          page.c_str(), "-l", page.c_str(), "-singlefile", path.c_str(), prefix.c_str(), nullptr};
    pid_t pid;
    Page result;
    if (posix_spawnp(&pid, "pdftoppm", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) return result;
    int status = 0;
    waitpid(pid, &status, 0);
    std::string file = prefix + ".pgm";
    std::ifstream in(file, std::ios::binary);
    std::string magic;
    int maximum = 0;
    in >> magic >> result.width >> result.height >> maximum;
    in.get();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || magic != "P5" || maximum != 255) return Page();
    result.grey.resize(size_t(result.width) * result.height);
    in.read(reinterpret_cast<char*>(result.grey.data()), std::streamsize(result.grey.size()));
    std::remove(file.c_str());
    if (!in) return Page();
    return result;
}

}  // namespace pdf_raster
