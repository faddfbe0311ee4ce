#include "kernel/translations.h"

#include "kernel/charset/charset.h"

#include <translate.h>

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace kernel {

namespace {

// A catalogue larger than this is not one of ours.
constexpr off_t largestCatalogue = 4 << 20;

// A gettext catalogue read whole: its English texts in order, each beside its translation.
struct Catalogue {
    std::string bytes;
    uint32_t count = 0;
    uint32_t originals = 0;     // the offset of the table of English texts
    uint32_t translations = 0;  // the offset of the table of their translations
    bool swapped = false;       // written on a machine of the other byte order
};

Catalogue* active = nullptr;

uint32_t word_at(const Catalogue& c, uint32_t offset) {
    uint32_t w;
    std::memcpy(&w, c.bytes.data() + offset, 4);
    return c.swapped ? __builtin_bswap32(w) : w;
}

// The text of entry `i` of the table at `table`.
const char* text_at(const Catalogue& c, uint32_t table, uint32_t i) {
    return c.bytes.data() + word_at(c, table + 8 * i + 4);
}
uint32_t length_at(const Catalogue& c, uint32_t table, uint32_t i) { return word_at(c, table + 8 * i); }

// Every offset and length inside the file, every text ended by its NUL, the English texts in
// ascending order (the lookup halves them), and the texts in Windows-1252.
bool sound(Catalogue& c) {
    const size_t size = c.bytes.size();
    if (size < 28) return false;
    uint32_t magic;
    std::memcpy(&magic, c.bytes.data(), 4);
    if (magic == 0xde120495) c.swapped = true;
    else if (magic != 0x950412de) return false;
    if ((word_at(c, 4) >> 16) > 1) return false;  // a major revision we do not know
    c.count = word_at(c, 8);
    c.originals = word_at(c, 12);
    c.translations = word_at(c, 16);
    if (c.count == 0 || c.count > size / 16) return false;
    for (uint32_t table : {c.originals, c.translations}) {
        if (table > size || size - table < 8ull * c.count) return false;
        for (uint32_t i = 0; i < c.count; ++i) {
            uint64_t length = length_at(c, table, i), offset = word_at(c, table + 8 * i + 4);
            if (offset + length >= size || c.bytes[offset + length] != '\0') return false;
        }
    }
    for (uint32_t i = 1; i < c.count; ++i)
        if (std::strcmp(text_at(c, c.originals, i - 1), text_at(c, c.originals, i)) >= 0) return false;
    // The header is the translation of the empty text, the first in order.
    if (length_at(c, c.originals, 0) != 0) return false;
    const char* header = text_at(c, c.translations, 0);
    const char* charset = strcasestr(header, "charset=");
    return charset && (strncasecmp(charset + 8, "CP1252", 6) == 0 || strncasecmp(charset + 8, "windows-1252", 12) == 0);
}

// The file's bytes when it is a regular file of a catalogue's size; never waits on a pipe or
// a device that happens to bear the name.
bool read_catalogue(const std::string& path, std::string& bytes) {
    int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (descriptor < 0) return false;
    struct stat st;
    bool ok = ::fstat(descriptor, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= largestCatalogue;
    if (ok) {
        bytes.resize(size_t(st.st_size));
        size_t done = 0;
        while (done < bytes.size()) {
            ssize_t got = ::read(descriptor, bytes.data() + done, bytes.size() - done);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            done += size_t(got);
        }
        ok = done == bytes.size();
    }
    ::close(descriptor);
    return ok;
}

// A language's name as it may stand in a folder's name: letters, digits, '_', '@' and '-'.
bool plain_name(const std::string& name) {
    if (name.empty()) return false;
    for (char ch : name)
        if (!(std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '@' || ch == '-')) return false;
    return true;
}

bool english(const std::string& name) {
    return name == "C" || name == "POSIX" || name == "en" || name.compare(0, 3, "en_") == 0 ||
           name.compare(0, 3, "en@") == 0 || name.compare(0, 2, "C.") == 0;
}

// "de_AT.UTF-8@euro": "de_AT@euro", "de_AT", "de@euro", "de".
void add_forms(std::string name, std::vector<std::string>& forms) {
    std::string modifier;
    if (size_t at = name.find('@'); at != std::string::npos) {
        modifier = name.substr(at);
        name.erase(at);
    }
    if (size_t dot = name.find('.'); dot != std::string::npos) name.erase(dot);
    std::string language = name.substr(0, name.find('_'));
    for (const std::string& form : {name + modifier, name, language + modifier, language}) {
        if (!plain_name(form)) continue;
        bool known = false;
        for (const std::string& f : forms) known = known || f == form;
        if (!known) forms.push_back(form);
    }
}

const char* environment(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

}  // namespace

std::vector<std::string> wanted_languages() {
    std::vector<std::string> names;
    if (const char* list = environment("LANGUAGE")) {
        std::string all = list;
        for (size_t start = 0; start <= all.size();) {
            size_t colon = all.find(':', start);
            if (colon == std::string::npos) colon = all.size();
            if (colon > start) names.push_back(all.substr(start, colon - start));
            start = colon + 1;
        }
    } else {
        const char* locale = environment("LC_ALL");
        if (!locale) locale = environment("LC_MESSAGES");
        if (!locale) locale = environment("LANG");
        if (locale) names.push_back(locale);
    }
    std::vector<std::string> forms;
    for (const std::string& name : names) {
        if (english(name)) break;
        add_forms(name, forms);
    }
    return forms;
}

std::string load_translations(const std::string& folder, const char* domain) {
    unload_translations();
    for (const std::string& language : wanted_languages()) {
        auto catalogue = std::make_unique<Catalogue>();
        std::string path = folder + "/" + language + "/LC_MESSAGES/" + domain + ".mo";
        if (read_catalogue(path, catalogue->bytes) && sound(*catalogue)) {
            active = catalogue.release();
            return language;
        }
    }
    return "";
}

void unload_translations() {
    delete active;
    active = nullptr;
}

bool translations_active() { return active != nullptr; }

std::string translations_folder() {
    char program[4096];
    ssize_t length = ::readlink("/proc/self/exe", program, sizeof program - 1);
    if (length <= 0) return "/usr/share/locale";
    std::string folder(program, size_t(length));
    folder.erase(folder.rfind('/'));
    struct stat st;
    if (::stat((folder + "/locale").c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return folder + "/locale";
    return folder + "/../share/locale";
}

const char* translate(const char* english) {
    if (!active || !english || !*english) return english;
    const Catalogue& c = *active;
    uint32_t low = 0, high = c.count;
    while (low < high) {
        uint32_t middle = low + (high - low) / 2;
        int order = std::strcmp(english, text_at(c, c.originals, middle));
        if (order == 0) {
            // A text the catalogue leaves empty is not translated.
            return length_at(c, c.translations, middle) ? text_at(c, c.translations, middle) : english;
        }
        if (order < 0) high = middle;
        else low = middle + 1;
    }
    return english;
}

}  // namespace kernel

LPCSTR Translate(LPCSTR english) { return kernel::translate(english); }

std::string TerminalText(LPCSTR text) { return kernel::utf8_from_cp1252(text ? text : ""); }
