#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct CaseMapping {
    uint8_t character;
    uint8_t upper;
    uint8_t lower;
};

// Boundaries of each run of letters, the letters outside the runs, and the look-alikes that
// must stay as they are.
const CaseMapping mappings[] = {
    {'a', 'A', 'a'},   {'z', 'Z', 'z'},   {'A', 'A', 'a'},   {'Z', 'Z', 'z'},   {'@', '@', '@'},
    {'[', '[', '['},   {'`', '`', '`'},   {'{', '{', '{'},   {'5', '5', '5'},   {0xE0, 0xC0, 0xE0},
    {0xE9, 0xC9, 0xE9}, {0xFE, 0xDE, 0xFE}, {0xC0, 0xC0, 0xE0}, {0xDE, 0xDE, 0xFE}, {0xF7, 0xF7, 0xF7},
    {0xD7, 0xD7, 0xD7}, {0x9A, 0x8A, 0x9A}, {0x8A, 0x8A, 0x9A}, {0x9C, 0x8C, 0x9C}, {0x8C, 0x8C, 0x9C},
    {0x9E, 0x8E, 0x9E}, {0x8E, 0x8E, 0x9E}, {0xFF, 0x9F, 0xFF}, {0x9F, 0x9F, 0xFF}, {0xDF, 0xDF, 0xDF},
    {0xB5, 0xB5, 0xB5}, {0xBF, 0xBF, 0xBF}, {0xDF, 0xDF, 0xDF}, {0x80, 0x80, 0x80}, {0xA0, 0xA0, 0xA0},
};

TEST(Strings, ansi_upper_and_lower_follow_windows_1252) {
    for (const CaseMapping& m : mappings) {
        SCOPED_TRACE(int(m.character));
        char text[] = {char(m.character), char(m.character), '\0'};
        EXPECT_EQ(AnsiUpper(text), text);
        EXPECT_EQ(uint8_t(text[0]), m.upper);
        EXPECT_EQ(uint8_t(text[1]), m.upper);
        text[0] = text[1] = char(m.character);
        EXPECT_EQ(AnsiLower(text), text);
        EXPECT_EQ(uint8_t(text[0]), m.lower);
    }
}

TEST(Strings, every_character_converts_the_same_in_a_string_and_alone) {
    char all[256];
    for (int c = 1; c < 256; ++c) all[c - 1] = char(c);
    all[255] = '\0';
    AnsiUpper(all);
    for (int c = 1; c < 256; ++c) {
        auto alone = uint8_t(reinterpret_cast<uintptr_t>(AnsiUpper(reinterpret_cast<LPSTR>(uintptr_t(c)))));
        ASSERT_EQ(uint8_t(all[c - 1]), alone) << c;
        // Upper-casing an upper-case text changes nothing.
        char again[] = {all[c - 1], '\0'};
        ASSERT_EQ(uint8_t(AnsiUpper(again)[0]), uint8_t(all[c - 1])) << c;
    }
    EXPECT_EQ(AnsiUpper(nullptr), nullptr);
}

TEST(Strings, path_upper_cased_as_a_title) {
    char title[] = "/home/anne/adresses/\xE9tiquettes.dat";
    EXPECT_STREQ(AnsiUpper(title), "/HOME/ANNE/ADRESSES/\xC9TIQUETTES.DAT");
}

TEST(Strings, comparisons) {
    EXPECT_EQ(lstrcmp("Smith", "Smith"), 0);
    EXPECT_LT(lstrcmp("Smith", "Smithson"), 0);
    EXPECT_LT(lstrcmp("smith", "Smith"), 0);         // case counts, small letters first
    EXPECT_LT(lstrcmp("\xE9", "z"), 0);              // é sorts as an e
    EXPECT_LT(lstrcmp(nullptr, "a"), 0);             // a null text reads as empty
    EXPECT_EQ(lstrcmp(nullptr, ""), 0);
    EXPECT_EQ(lstrcmpi("M\xFCller", "M\xDCLLER"), 0);  // ü and Ü
    EXPECT_EQ(lstrcmpi("\xFF", "\x9F"), 0);
    EXPECT_NE(lstrcmpi("stra\xDF" "e", "STRASSE"), 0);
    EXPECT_LT(lstrcmpi("abc", "ABD"), 0);
    EXPECT_GT(lstrcmpi("abcd", "ABC"), 0);
}

// Each list is in order for both comparisons; a text compares equal only with itself, and with
// lstrcmpi also with its other-case forms.
TEST(Strings, comparisons_follow_the_order_of_words) {
    const std::vector<std::vector<std::string>> orders = {
        {"Eddy", "\xC9mile", "Fred", "Zoe"},                             // Émile beside E
        {"a", "\xE0", "\xE1", "\xE2", "\xE4", "\xE5", "b"},                  // unaccented, then à á â ä å
        {"Aesop", "\xC6sop", "Afton"},                                    // Æ as "ae"
        {"Obrecht", "O'Brien", "Ocean"},                                  // the apostrophe weighs nothing
        {"co-op", "coop", "cop"},                                         // the hyphen only breaks the tie
        {"strasse", "stra\xDF" "e", "strasser"},                          // ß as "ss"
        {"Van Dyke", "Vance"},                                            // the space before letters
        {"#5", "10 Main", "2nd", "\xB2nd", "Apt"},                        // symbols, digits, letters
        {"Zoe", "\xDE\xF3r", "\xB5"},                                     // þ and µ after z
        {"Nu\xF1" "ez", "Nunez2", "Nu\xF1" "ez3"},                           // ñ with n
        {"", "\x01", "'", "-", "a"},                                      // weightless texts by bytes
    };
    for (const auto& order : orders) {
        for (size_t i = 0; i + 1 < order.size(); ++i) {
            const char* a = order[i].c_str();
            const char* b = order[i + 1].c_str();
            EXPECT_LT(lstrcmp(a, b), 0) << a << " < " << b;
            EXPECT_GT(lstrcmp(b, a), 0) << b << " > " << a;
            EXPECT_LT(lstrcmpi(a, b), 0) << a << " < " << b;
            EXPECT_GT(lstrcmpi(b, a), 0) << b << " > " << a;
        }
    }
    // Case: only the last word for lstrcmp, none for lstrcmpi.
    const char* cases[] = {"a", "A", "\xE1", "\xC1", "b"};
    for (size_t i = 0; i + 1 < std::size(cases); ++i) EXPECT_LT(lstrcmp(cases[i], cases[i + 1]), 0) << i;
    EXPECT_EQ(lstrcmpi("\xC9MILE", "\xE9mile"), 0);
    EXPECT_EQ(lstrcmpi("\x8A\x8C\x8E", "\x9A\x9C\x9E"), 0);   // Š Œ Ž
    EXPECT_LT(lstrcmpi("Eddy", "\xE9mile"), 0);
    EXPECT_NE(lstrcmp("\xC9mile", "\xE9mile"), 0);
}

TEST(Strings, copies_and_lengths) {
    char buffer[16];
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(lstrcpy(buffer, "label"), buffer);
    EXPECT_STREQ(buffer, "label");
    EXPECT_EQ(lstrcat(buffer, " one"), buffer);
    EXPECT_STREQ(buffer, "label one");
    EXPECT_EQ(lstrlen(buffer), 9);
    EXPECT_EQ(lstrlen(nullptr), 0);

    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_STREQ(lstrcpyn(buffer, "abcdefgh", 5), "abcd");
    EXPECT_EQ(buffer[5], 'x');  // nothing written past the limit
    EXPECT_STREQ(lstrcpyn(buffer, "abc", 10), "abc");
    EXPECT_STREQ(lstrcpyn(buffer, "abc", 1), "");
    buffer[0] = 'q';
    lstrcpyn(buffer, "abc", 0);
    EXPECT_EQ(buffer[0], 'q');
}

TEST(Strings, letters_and_digits_in_windows_1252) {
    for (int c : {int('a'), int('Z'), 0xE9, 0xC9, 0xDF, 0xFF, 0x9F, 0x8A, 0xB5, 0xAA})
        EXPECT_TRUE(IsCharAlpha(char(c))) << c;
    for (int c : {int('0'), int('@'), int('['), int(' '), 0xD7, 0xF7, 0xA9, 0x80, 0xBF})
        EXPECT_FALSE(IsCharAlpha(char(c))) << c;
    EXPECT_TRUE(IsCharAlphaNumeric('7'));
    EXPECT_TRUE(IsCharAlphaNumeric(char(0xE0)));
    EXPECT_FALSE(IsCharAlphaNumeric('-'));
    EXPECT_FALSE(IsCharAlphaNumeric(char(0xD7)));
}

}  // namespace
