#include "kernel/files/native_names.h"

#include <sys/stat.h>

#include <map>
#include <mutex>
#include <utility>

#include "kernel/charset/charset.h"

namespace kernel {

namespace {

// The names shown with replacement characters: (native folder, shown name) to the real name.
struct Spellings {
    std::mutex mutex;
    std::map<std::pair<std::string, std::string>, std::string> real;
};

Spellings& spellings() {
    static Spellings instance;
    return instance;
}

std::string joined(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return folder == "/" ? "/" + name : folder + "/" + name;
}

// Converts `path` part by part: `each` is given the input and the output up to the part (each
// "/" for an absolute path, empty for a relative one) and the part, and gives its conversion.
template <class Each>
std::string by_parts(const std::string& path, Each each) {
    std::string before = !path.empty() && path[0] == '/' ? "/" : "";
    std::string result = before;
    size_t start = before.size();
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string part = path.substr(start, end - start);
        std::string converted = part.empty() ? part : each(before, result, part);
        bool first = start == (path[0] == '/' ? 1u : 0u);
        if (!first) {
            if (before != "/") before += "/";
            if (result != "/") result += "/";
        }
        before += part;
        result += converted;
        start = end + 1;
    }
    return result;
}

}  // namespace

std::string native_path(const std::string& path) {
    return by_parts(path, [](const std::string&, const std::string& folder, const std::string& part) {
        std::string plain = utf8_from_cp1252(part);
        if (part.find(name_replacement) == std::string::npos) return plain;
        Spellings& s = spellings();
        std::lock_guard lock(s.mutex);
        auto found = s.real.find({folder, part});
        if (found == s.real.end()) return plain;
        struct stat status;
        if (::lstat(joined(folder, plain).c_str(), &status) == 0) return plain;
        return found->second;
    });
}

std::string program_name(const std::string& native_folder, const std::string& name) {
    Cp1252Text shown = cp1252_from_utf8(name, name_replacement);
    if (!shown.complete()) {
        Spellings& s = spellings();
        std::lock_guard lock(s.mutex);
        s.real[{native_folder, shown.text}] = name;
    }
    return shown.text;
}

std::string program_path(const std::string& native) {
    return by_parts(native, [](const std::string& folder, const std::string&, const std::string& part) {
        return program_name(folder, part);
    });
}

}  // namespace kernel
