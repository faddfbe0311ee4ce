#include "font_choices.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "cache_files.h"
#include "kernel/files/file_contents.h"

namespace gdi {

namespace {

// The number counts the ways of choosing: a file written under an earlier one is not read.
constexpr const char* header = "quorvane font choices 2";

// The pieces between separators (streams would cost their locale's set-up at start).
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1)
        fields.push_back(text.substr(start, at - start));
    fields.push_back(text.substr(start));
    return fields;
}

bool to_number(const std::string& text, long long& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtoll(text.c_str(), &end, 10);
    return errno == 0 && end && *end == '\0';
}

bool to_flag(const std::string& text, bool& value) {
    if (text != "0" && text != "1") return false;
    value = text == "1";
    return true;
}

// Tabs and line ends separate the file's fields and lines: a name holding one is not kept.
bool storable(const std::string& text) { return text.find_first_of("\t\n\r") == std::string::npos; }

}  // namespace

std::string FontChoices::key_of(const FontRequest& request) {
    std::string face;
    for (char c : request.face) face += char(std::tolower((unsigned char)c));
    return face + '\t' + char('0' + request.bold) + char('0' + request.italic) + char('0' + request.fixed_pitch) +
           std::to_string(request.family);
}

void FontChoices::load(const std::string& path) {
    path_ = path;
    choices_.clear();
    changed_ = false;
    std::optional<std::string> text = kernel::read_whole(path);
    if (!text) return;
    std::vector<std::string> lines = split(*text, '\n');
    if (lines.empty() || lines[0] != header) return;
    for (size_t i = 1; i < lines.size(); ++i) {
        std::vector<std::string> f = split(lines[i], '\t');
        if (f.size() != 13) continue;
        Choice c;
        long long family, index, fileFamily;
        c.request.face = f[0];
        c.file.path = f[5];
        bool read = to_flag(f[1], c.request.bold) && to_flag(f[2], c.request.italic) &&
                    to_flag(f[3], c.request.fixed_pitch) && to_number(f[4], family) && !c.file.path.empty() &&
                    to_number(f[6], index) && to_flag(f[7], c.file.bold) && to_flag(f[8], c.file.italic) &&
                    to_flag(f[9], c.file.monospaced) && to_number(f[10], fileFamily) &&
                    to_number(f[11], c.size) && to_number(f[12], c.modified_ns);
        if (!read || family < 0 || family > 0xFF || fileFamily < 0 || fileFamily > 0xFF || index < 0 ||
            index > 0xFFFF)
            continue;
        c.request.family = BYTE(family);
        c.file.index = int(index);
        c.file.family = BYTE(fileFamily);
        choices_[key_of(c.request)] = c;
    }
}

bool FontChoices::save() {
    if (!changed_) return true;
    if (path_.empty()) return false;
    std::string text = std::string(header) + '\n';
    for (const auto& [key, c] : choices_) {
        const FontRequest& r = c.request;
        const FontFile& f = c.file;
        text += r.face + '\t' + char('0' + r.bold) + '\t' + char('0' + r.italic) + '\t' + char('0' + r.fixed_pitch) +
                '\t' + std::to_string(r.family) + '\t' + f.path + '\t' + std::to_string(f.index) + '\t' +
                char('0' + f.bold) + '\t' + char('0' + f.italic) + '\t' + char('0' + f.monospaced) + '\t' +
                std::to_string(f.family) + '\t' + std::to_string(c.size) + '\t' + std::to_string(c.modified_ns) + '\n';
    }
    if (!write_cache_file(path_, text)) return false;
    changed_ = false;
    return true;
}

std::optional<FontFile> FontChoices::recall(const FontRequest& request) const {
    auto it = choices_.find(key_of(request));
    if (it == choices_.end()) return std::nullopt;
    std::optional<FileIdentity> now = identity_of(it->second.file.path);
    if (!now || now->size != it->second.size || now->modified_ns != it->second.modified_ns) return std::nullopt;
    return it->second.file;
}

void FontChoices::learn(const FontRequest& request, const FontFile& file) {
    std::string key = key_of(request);
    std::optional<FileIdentity> identity = identity_of(file.path);
    if (!identity || !storable(request.face) || !storable(file.path)) {
        changed_ |= choices_.erase(key) > 0;
        return;
    }
    Choice c{request, file, identity->size, identity->modified_ns};
    auto it = choices_.find(key);
    if (it != choices_.end() && it->second.file == file && it->second.size == c.size &&
        it->second.modified_ns == c.modified_ns)
        return;
    choices_[key] = c;
    changed_ = true;
}

std::vector<FontRequest> FontChoices::requests() const {
    std::vector<FontRequest> all;
    for (const auto& [key, c] : choices_) all.push_back(c.request);
    return all;
}

std::string font_choices_path() {
    std::string folder = cache_folder();
    return folder.empty() ? folder : folder + "/font-choices";
}

}  // namespace gdi
