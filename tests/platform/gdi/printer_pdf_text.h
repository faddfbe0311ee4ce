// Reading a PDF's text back with its positions, as pdftotext -bbox finds it: the words of each
// page, and the lines they make (words of one page at one height, left to right).
#pragma once

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace pdf_text {

struct Word {
    double x = 0, y = 0;  // top-left, points
    std::string text;
    double height = 0;    // of its box, which the text's size sets
    double width = 0;
};

struct Line {
    double x = 0, y = 0;
    std::string text;  // words joined by one blank
};

struct Page {
    double width = 0, height = 0;
    std::vector<Word> words;
    std::vector<Line> lines() const {
        std::map<long, Line> byRow;  // keyed by the top in hundredths of a point
        for (const Word& w : words) {
            long key = std::lround(w.y * 100);
            auto found = byRow.find(key);
            if (found == byRow.end()) {
                byRow[key] = Line{w.x, w.y, w.text};
            } else {
                found->second.text += " " + w.text;
            }
        }
        std::vector<Line> result;
        for (auto& [key, line] : byRow) result.push_back(line);
        return result;
    }
};

inline double attribute(const std::string& tag, const char* name) {
    std::string key = std::string(name) + "=\"";
    size_t at = tag.find(key);
    return at == std::string::npos ? 0 : std::atof(tag.c_str() + at + key.size());
}

inline std::string unescape(std::string s) {
    const std::pair<const char*, const char*> entities[] = {{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}};
    for (auto [from, to] : entities)
        for (size_t at; (at = s.find(from)) != std::string::npos;) s.replace(at, std::strlen(from), to);
    return s;
}

// The pages of the PDF file at `path`; empty when pdftotext fails.
inline std::vector<Page> read(const std::string& path) {
    std::string out = path + ".bbox.html";
    const char* argv[] = {"pdftotext", "-q", "-bbox", path.c_str(), out.c_str(), nullptr};
    pid_t pid;
    if (posix_spawnp(&pid, "pdftotext", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) return {};
    int status = 0;
    waitpid(pid, &status, 0);
    std::ifstream in(out);
    std::stringstream all;
    all << in.rdbuf();
    std::remove(out.c_str());
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    std::string html = all.str();
    std::vector<Page> pages;
    for (size_t at = 0; (at = html.find('<', at)) != std::string::npos;) {
        size_t close = html.find('>', at);
        if (close == std::string::npos) break;
        std::string tag = html.substr(at, close - at + 1);
        if (tag.rfind("<page ", 0) == 0) {
            pages.push_back(Page{attribute(tag, "width"), attribute(tag, "height"), {}});
        } else if (tag.rfind("<word ", 0) == 0 && !pages.empty()) {
            size_t end = html.find("</word>", close);
            pages.back().words.push_back(
                Word{attribute(tag, "xMin"), attribute(tag, "yMin"), unescape(html.substr(close + 1, end - close - 1)),
                     attribute(tag, "yMax") - attribute(tag, "yMin"), attribute(tag, "xMax") - attribute(tag, "xMin")});
        }
        at = close + 1;
    }
    return pages;
}

inline std::string temporary_folder() {
    std::string folder = std::string(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") + "/quorvane-test-XXXXXX";
    return mkdtemp(folder.data()) ? folder : std::string();
}

}  // namespace pdf_text
