// The user's language: which catalogue the environment asks for, and the English texts kept
// whenever the catalogue is missing, damaged or of no language asked for.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "../../temp_folder.h"
#include "kernel/translations.h"

namespace {

// A catalogue as msgfmt writes one: the header, then each English text beside its translation,
// in order of the English texts.
std::string catalogue(const std::map<std::string, std::string>& texts, const std::string& charset = "CP1252") {
    // The copy lets the header join the texts as the translation of the empty text. A map keeps
    // its keys in byte order, so the header comes first and the rest follow sorted, as the format
    // requires.
    std::map<std::string, std::string> all = texts;
    all[""] = "Content-Type: text/plain; charset=" + charset + "\n";
    // Seven 4-byte words make the 28-byte header, then come two tables of 8 bytes per text. The
    // four German texts and the header entry give n = 5: originals at 28, translations at 68,
    // strings at 108.
    uint32_t n = uint32_t(all.size()), originals = 28, translations = originals + 8 * n, strings = translations + 8 * n;
    std::string tables, pool;
    // In order: the magic number, revision 0, the count, the two table offsets, and an empty hash
    // table.
    std::vector<uint32_t> words = {0x950412de, 0, n, originals, translations, 0, 0};
    std::vector<uint32_t> original, translated;
    // An entry is a length, which leaves out the closing NUL, and an offset counted from the start
    // of the file. The offset must be taken before the text joins the pool.
    for (const auto& [english, text] : all) {
        original.push_back(uint32_t(english.size()));
        original.push_back(strings + uint32_t(pool.size()));
        pool += english + '\0';
    }
    // A second pass, because all English texts stand in the pool before the first translation. The
    // file therefore ends with the NUL of the last translation.
    for (const auto& [english, text] : all) {
        translated.push_back(uint32_t(text.size()));
        translated.push_back(strings + uint32_t(pool.size()));
        pool += text + '\0';
    }
    words.insert(words.end(), original.begin(), original.end());
    words.insert(words.end(), translated.begin(), translated.end());
    // The words keep the byte order of the machine running the test, while the texts are plain
    // bytes.
    std::string bytes(reinterpret_cast<const char*>(words.data()), words.size() * 4);
    return bytes + pool;
}

// Overwrites four bytes in place, so offset + 4 must lie within `bytes`.
void put_word(std::string& bytes, size_t offset, uint32_t value) { std::memcpy(bytes.data() + offset, &value, 4); }

// The environment and the loaded catalogue belong to the whole process, so each test starts and
// ends with no catalogue and starts with no language set.
class Translations : public testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(name);
        kernel::unload_translations();
    }
    // Runs before the members are destroyed, so the catalogue is let go while its folder still
    // stands.
    void TearDown() override { kernel::unload_translations(); }

    // Installs `bytes` as the catalogue of `language`.
    void install(const std::string& language, const std::string& bytes) {
        // The gettext layout, language/LC_MESSAGES/domain.mo. The file name must match the domain
        // given in load().
        std::filesystem::create_directories(folder.at(language + "/LC_MESSAGES"));
        folder.file(language + "/LC_MESSAGES/quorvane.mo", bytes);
    }
    // Gives the name of the language whose catalogue was taken, or an empty string if none was.
    std::string load() { return kernel::load_translations(folder.path, "quorvane"); }

    TempFolder folder{"quorvane-translations"};
    // The number of texts matters: with the header they are five, and the offsets worked out in
    // the tests below count on that. "Untranslated" sorts last and has an empty translation, so
    // the file's last byte is that translation's NUL.
    const std::map<std::string, std::string> german = {{"File", "Datei"}, {"Save the new labels?", "Die neuen Etiketten speichern?"},
                                                        {"Erase %s?", "%s l\xF6schen?"}, {"Untranslated", ""}};
};

TEST_F(Translations, the_environment_names_the_languages_in_order_of_preference) {
    struct Case {
        std::map<std::string, std::string> environment;
        std::vector<std::string> wanted;
    };
    // LANGUAGE outranks LC_ALL, then LC_MESSAGES, then LANG, and an empty LANGUAGE counts as
    // unset. Each name loses its charset and widens step by step, de_AT to de. English ends the
    // list: "de::en:fr" skips the gap, keeps de and never reaches fr.
    const Case cases[] = {
        {{}, {}},
        {{{"LANG", "C"}}, {}},
        {{{"LANG", "C.UTF-8"}}, {}},
        {{{"LANG", "POSIX"}}, {}},
        {{{"LANG", "en_GB.UTF-8"}}, {}},
        {{{"LANG", "de_AT.UTF-8"}}, {"de_AT", "de"}},
        {{{"LANG", "de_DE.UTF-8@euro"}}, {"de_DE@euro", "de_DE", "de@euro", "de"}},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}}, {"fr_FR", "fr"}},
        {{{"LC_MESSAGES", "fr_FR.UTF-8"}, {"LC_ALL", "es_ES.UTF-8"}}, {"es_ES", "es"}},
        {{{"LC_ALL", "C"}, {"LANGUAGE", "de"}}, {"de"}},  // no locale of the system is needed
        {{{"LANGUAGE", "fr_CA:es:de"}}, {"fr_CA", "fr", "es", "de"}},
        {{{"LANGUAGE", "en:de"}}, {}},  // English first: the program's own texts
        {{{"LANGUAGE", "de::en:fr"}}, {"de"}},
        {{{"LANGUAGE", ""}, {"LANG", "es_ES"}}, {"es_ES", "es"}},
        {{{"LANGUAGE", "../../etc:de"}}, {"de"}},  // a name that would leave the folder is no language
    };
    for (const Case& c : cases) {
        // A case lists only the variables it sets, so those of the case before must go first.
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(name);
        std::string described;
        for (const auto& [name, value] : c.environment) {
            setenv(name.c_str(), value.c_str(), 1);
            described += name + "=" + value + " ";
        }
        EXPECT_EQ(kernel::wanted_languages(), c.wanted) << described;
    }
}

TEST_F(Translations, a_sound_catalogue_translates_its_texts_and_leaves_the_rest_english) {
    install("de", catalogue(german));
    // No de_CH is installed, so the search has to move on to de, and load() reports the folder it
    // found.
    setenv("LANGUAGE", "de_CH:de", 1);
    EXPECT_EQ(load(), "de");
    EXPECT_TRUE(kernel::translations_active());
    EXPECT_STREQ(kernel::translate("File"), "Datei");
    EXPECT_STREQ(kernel::translate("Erase %s?"), "%s l\xF6schen?");
    EXPECT_STREQ(kernel::translate("Save the new labels?"), "Die neuen Etiketten speichern?");
    // Compared as pointers: an unknown text comes back as the caller's own, not as a copy.
    const char* english = "Not in the catalogue";
    EXPECT_EQ(kernel::translate(english), english);
    EXPECT_STREQ(kernel::translate("Untranslated"), "Untranslated");
    EXPECT_STREQ(kernel::translate(""), "");  // never the catalogue's header
    EXPECT_EQ(kernel::translate(nullptr), nullptr);
    kernel::unload_translations();
    EXPECT_STREQ(kernel::translate("File"), "File");
}

TEST_F(Translations, a_catalogue_written_on_a_machine_of_the_other_byte_order_reads_the_same) {
    std::string bytes = catalogue(german);
    // The header and both tables, 28 + 16 * 5 = 108 bytes or 27 words, are swapped. The texts
    // after them have no byte order and stay.
    for (size_t offset = 0; offset < 28 + 16 * 5; offset += 4) {
        uint32_t w;
        std::memcpy(&w, bytes.data() + offset, 4);
        put_word(bytes, offset, __builtin_bswap32(w));
    }
    install("de", bytes);
    setenv("LANGUAGE", "de", 1);
    EXPECT_EQ(load(), "de");
    EXPECT_STREQ(kernel::translate("File"), "Datei");
}

TEST_F(Translations, english_or_no_language_reads_no_catalogue) {
    install("de", catalogue(german));
    setenv("LANG", "en_US.UTF-8", 1);
    EXPECT_EQ(load(), "");
    EXPECT_FALSE(kernel::translations_active());
    EXPECT_STREQ(kernel::translate("File"), "File");
}

// Every one is passed over: the program starts in English, or in the next language asked for.
TEST_F(Translations, a_missing_or_damaged_catalogue_leaves_the_english_texts) {
    const std::string sound = catalogue(german);
    // Changes one word in a fresh copy, so each case has a single fault.
    auto with_word = [&](size_t offset, uint32_t value) {
        std::string b = sound;
        put_word(b, offset, value);
        return b;
    };
    const uint32_t originals = 28, translations = 28 + 8 * 5;
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string unterminated = sound;
    // Overwrites the NUL of the last translation. One bad text is enough to refuse the whole
    // catalogue, "File" included.
    unterminated.back() = 'x';
    // The entries of "Erase %s?" and "File" are swapped in the English table only. Every length
    // and offset still lies within the file, so the order alone is wrong.
    std::string unsorted = sound;
    // The second and third English texts' entries change places.
    unsorted.replace(originals + 8, 16, sound.substr(originals + 16, 8) + sound.substr(originals + 8, 8));
    // Some values are picked to wrap in 32 bits: 0x10000000 texts at 16 bytes for both tables come
    // to 2^32, and 0xFFFFFFF0 plus a table of 40 bytes comes to 24. A bounds check on such sums
    // would pass them.
    const Case cases[] = {
        {"empty", ""},
        {"shorter than its header", sound.substr(0, 20)},
        {"cut short", sound.substr(0, sound.size() / 2)},
        {"not a catalogue", std::string(400, 'x')},
        {"of a later revision", with_word(4, 0x00020000)},
        {"no texts", with_word(8, 0)},
        {"more texts than it holds", with_word(8, 0x10000000)},
        {"its table outside the file", with_word(12, 0xFFFFFFF0)},
        {"a text outside the file", with_word(originals + 12, 0x7FFFFFFF)},
        {"a text longer than the file", with_word(translations + 8, 0xFFFFFFFF)},
        {"a text without its end", unterminated},
        {"out of order", unsorted},
        {"in UTF-8", catalogue(german, "UTF-8")},
    };
    for (const Case& c : cases) {
        install("de", c.bytes);
        setenv("LANGUAGE", "de", 1);
        EXPECT_EQ(load(), "") << c.what;
        EXPECT_STREQ(kernel::translate("File"), "File") << c.what;
    }
    // A damaged catalogue does not end the search: the next language in the list is still tried.
    install("de", unterminated);
    install("fr", catalogue({{"File", "Fichier"}}));
    setenv("LANGUAGE", "de:fr", 1);
    EXPECT_EQ(load(), "fr");
    EXPECT_STREQ(kernel::translate("File"), "Fichier");
}

TEST_F(Translations, a_language_named_in_the_environment_but_not_installed_leaves_the_english_texts) {
    setenv("LANGUAGE", "xx:tlh", 1);
    EXPECT_EQ(load(), "");
    EXPECT_EQ(kernel::translations_folder().empty(), false);
    // LANGUAGE still names xx and tlh here, so a missing folder is looked into and gives the same
    // plain "none".
    EXPECT_EQ(kernel::load_translations("/nonexistent", "quorvane"), "");
    EXPECT_STREQ(kernel::translate("File"), "File");
}

// The start must not wait on a pipe or a device that stands where the catalogue would.
TEST_F(Translations, a_pipe_or_a_folder_in_the_catalogues_place_is_passed_over_without_waiting) {
    std::filesystem::create_directories(folder.at("de/LC_MESSAGES"));
    // Opening a pipe for reading normally blocks until a writer comes, and none ever does here, so
    // a plain open would hang the test.
    ASSERT_EQ(mkfifo(folder.at("de/LC_MESSAGES/quorvane.mo").c_str(), 0600), 0);
    // This makes a folder named quorvane.mo. Unlike the pipe it can be opened for reading at once,
    // so its type has to be looked at.
    std::filesystem::create_directories(folder.at("fr/LC_MESSAGES/quorvane.mo"));
    setenv("LANGUAGE", "de:fr", 1);
    EXPECT_EQ(load(), "");
    EXPECT_FALSE(kernel::translations_active());
}

}  // namespace
