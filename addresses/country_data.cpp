// The address data of Debian's python3-google-i18n-address: a JSON file a country
// (i18naddress/data/de.json), its record under the country's code with the format ("fmt",
// "lfmt" where the country's own script is not Latin), the parts in capitals ("upper"), the
// postcode's pattern ("zip") and the name. A part it leaves out is that of its default record.
#include <dirent.h>
#include <translate.h>
#include <unistd.h>
#include <wholefile.h>

#include <cstring>
#include <set>

#include "addresses/address_text.h"
#include "addresses/countries.h"
#include "addresses/jansson_library.h"

const char DefaultAddressDataFolder[] = "/usr/lib/python3/dist-packages/i18naddress/data";

namespace {

// No country's file comes near this; a larger one is not the address data.
const long MaxCountryFile = 4L * 1024 * 1024;

std::string Folder = DefaultAddressDataFolder;
bool Scanned = false;                // the folder looked at since it was last set
bool Installed = false;              // the library is there and the folder has countries' files
std::set<std::string> Available;     // the codes of the countries' files in the folder
std::set<std::string> Tried;         // those read, well or not
bool AllRead = false;
CountryFormat Defaults;              // what a country's own record leaves out
std::map<std::string, CountryFormat> Countries;
int Failed = 0;
std::string FirstFailure;
std::string Message;

// The file read whole as every file of the program is: a regular file of at most
// MaxCountryFile bytes. FALSE with the system's reason, in the program's characters.
bool ReadCountryFile(const std::string& path, std::string* bytes, std::string* why) {
    UINT error = 0;
    if (ReadWholeFile(TextFromUtf8(path).c_str(), DWORD(MaxCountryFile), 0, bytes, &error)) return true;
    char text[200] = "";
    FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, text, sizeof text, nullptr);
    *why = text;
    if (!why->empty() && why->back() == '.') why->pop_back();
    return false;
}

// A member that must be a string when it is there (null counts as not there); FALSE for
// another type.
bool StringMember(const JanssonLibrary& j, json_t* record, const char* key, std::string* value) {
    json_t* member = j.ObjectGet(record, key);
    if (!member || json_is_null(member)) return true;
    if (!json_is_string(member)) return false;
    *value = j.StringValue(member);
    return true;
}

// The country's record, what it leaves out taken from `defaults`.
bool CountryFromJson(const JanssonLibrary& j, json_t* root, const std::string& code, const CountryFormat& defaults,
                     CountryFormat* country, std::string* why) {
    json_t* record = json_is_object(root) ? j.ObjectGet(root, code.c_str()) : nullptr;
    if (!json_is_object(record)) {
        *why = "no record of " + code;
        return false;
    }
    std::string name = defaults.name, format = defaults.format, latinFormat, upper = defaults.upper, postcode;
    if (!StringMember(j, record, "name", &name) || !StringMember(j, record, "fmt", &format) ||
        !StringMember(j, record, "lfmt", &latinFormat) || !StringMember(j, record, "upper", &upper) ||
        !StringMember(j, record, "zip", &postcode)) {
        *why = "a member of the wrong type";
        return false;
    }
    if (name.empty()) {
        *why = "no name";
        return false;
    }
    country->code = code;
    country->name = UpperText(TextFromUtf8(name));
    country->format = TextFromUtf8(latinFormat.empty() ? format : latinFormat);
    country->upper = upper;
    country->postcode = postcode;
    return true;
}

// One file's record; FALSE with the reason.
bool ReadCountry(const JanssonLibrary& j, const std::string& file, const std::string& code,
                 const CountryFormat& defaults, CountryFormat* country, std::string* why) {
    std::string bytes;
    if (!ReadCountryFile(Folder + "/" + file, &bytes, why)) return false;
    json_error_t error;
    json_t* root = j.LoadBytes(bytes.data(), bytes.size(), JSON_REJECT_DUPLICATES, &error);
    if (!root) {
        *why = "not JSON (" + TextFromUtf8(error.text) + ")";
        return false;
    }
    bool read = CountryFromJson(j, root, code, defaults, country, why);
    ReleaseJson(j, root);
    return read;
}

void NoteFailure(const std::string& file, const std::string& why) {
    if (Failed++ == 0) FirstFailure = file + ": " + why;
    // The failure's own words: the file's name, and the system's or the parser's reason.
    char text[512];
    wsprintf(text, _("The address data could not be read whole (%d of its files; %s): the program's own formats serve for them."),
             Failed, FirstFailure.substr(0, 300).c_str());
    Message = text;
}

// Which countries the folder has a file for, and the default record: each country's own is
// read when it is first asked for, so that an import reads the files of its countries only.
void Scan() {
    if (Scanned) return;
    Scanned = true;
    Installed = AllRead = false;
    Available.clear();
    Tried.clear();
    Countries.clear();
    Failed = 0;
    FirstFailure.clear();
    Message.clear();
    const JanssonLibrary* j = jansson();
    if (!j) {
        Message = _("The JSON library jansson (libjansson4) is not installed: the program's own address formats serve.");
        return;
    }
    if (DIR* dir = ::opendir(Folder.c_str())) {
        while (dirent* entry = ::readdir(dir)) {
            // "de.json": a country's own file ("all.json" holds them all again).
            const char* n = entry->d_name;
            if (std::strlen(n) == 7 && std::strcmp(n + 2, ".json") == 0 && n[0] >= 'a' && n[0] <= 'z' && n[1] >= 'a' &&
                n[1] <= 'z' && std::strcmp(n, "zz.json") != 0)
                Available.insert({char(n[0] - 'a' + 'A'), char(n[1] - 'a' + 'A')});
        }
        ::closedir(dir);
    }
    if (Available.empty()) {
        Message = _("The address formats (python3-google-i18n-address) are not installed: the program's own "
                    "formats of the common countries serve.");
        return;
    }
    Installed = true;
    // The default record has a name of its own only for being read.
    Defaults = CountryFormat{"ZZ", "ZZ", "%N%n%O%n%A%n%C", "C", ""};
    std::string why;
    if (!ReadCountry(*j, "zz.json", "ZZ", Defaults, &Defaults, &why)) {
        if (::access((Folder + "/zz.json").c_str(), F_OK) == 0) NoteFailure("zz.json", why);
        Defaults = CountryFormat{"ZZ", "ZZ", "%N%n%O%n%A%n%C", "C", ""};
    }
    Defaults.name.clear();  // every country has its own
}

}  // namespace

const CountryFormat* DataCountry(const std::string& code) {
    Scan();
    auto found = Countries.find(code);
    if (found != Countries.end()) return &found->second;
    if (!Installed || code.size() != 2 || !Available.count(code) || !Tried.insert(code).second) return nullptr;
    std::string file = {char(code[0] - 'A' + 'a'), char(code[1] - 'A' + 'a')};
    file += ".json";
    CountryFormat country;
    std::string why;
    if (!ReadCountry(*jansson(), file, code, Defaults, &country, &why)) {
        NoteFailure(file, why);
        return nullptr;
    }
    return &Countries.emplace(code, country).first->second;
}

const std::map<std::string, CountryFormat>& DataCountries() {
    Scan();
    if (Installed && !AllRead) {
        for (const std::string& code : Available) DataCountry(code);
        AllRead = true;
    }
    return Countries;
}

void SetAddressDataFolder(const std::string& folder) {
    Folder = folder;
    Scanned = false;
}

const std::string& AddressDataMessage() {
    Scan();
    return Message;
}
