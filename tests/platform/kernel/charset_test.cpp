// Windows-1252 against Unicode, UTF-8 and Latin-1, and the closest letter of what it lacks.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "kernel/charset/charset.h"

namespace {

using namespace kernel;

TEST(Charset, every_byte_survives_the_way_through_utf8) {
    std::string all;
    for (int byte = 1; byte < 256; ++byte) all += char(byte);
    Cp1252Text back = cp1252_from_utf8(utf8_from_cp1252(all));
    EXPECT_EQ(back.text, all);
    EXPECT_TRUE(back.complete());
}

TEST(Charset, converts_to_and_from_utf8) {
    struct Case {
        std::string cp1252;
        std::string utf8;
    } cases[] = {
        {"Zo\xEB", "Zo\xC3\xAB"},
        {"\x80 \x96 \x9F", "\xE2\x82\xAC \xE2\x80\x93 \xC5\xB8"},  // euro, en dash, Y diaeresis
        {"\x81\x8D\x8F\x90\x9D", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},  // undefined: the C1 controls
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8_from_cp1252(c.cp1252), c.utf8);
        EXPECT_EQ(cp1252_from_utf8(c.utf8).text, c.cp1252);
    }
    EXPECT_EQ(unicode_from_cp1252(0x8D), U'\x8D');
    EXPECT_EQ(cp1252_from_unicode(0x8D), 0x8D);
    EXPECT_EQ(cp1252_from_unicode(0x80), -1) << "U+0080 is not the euro sign's byte";
    EXPECT_EQ(cp1252_from_unicode(0x3C0), -1);
}

TEST(Charset, what_it_cannot_hold_is_replaced_and_reported) {
    struct Case {
        std::string utf8;
        std::string text;
        std::u32string unconvertible;
    } cases[] = {
        {"\xCF\x80 \xF0\x9F\x98\x80 x", "? ? x", U"\x3C0\x1F600"},  // pi, an emoji
        {"a\xC3", "a?", U"\xFFFD"},                                 // cut short
        {"\xC0\xAF", "??", U"\xFFFD\xFFFD"},                        // overlong slash
        {"\xED\xA0\x80", "???", U"\xFFFD\xFFFD\xFFFD"},             // a surrogate
        {"\xF4\x90\x80\x80", "????", U"\xFFFD\xFFFD\xFFFD\xFFFD"},  // past U+10FFFF
    };
    for (const Case& c : cases) {
        Cp1252Text converted = cp1252_from_utf8(c.utf8);
        EXPECT_EQ(converted.text, c.text);
        EXPECT_EQ(converted.unconvertible, c.unconvertible);
        EXPECT_FALSE(converted.complete());
    }
    EXPECT_EQ(cp1252_from_utf8("\xE2\x82\xAC\xFF", '_').text, "\x80_");
}

TEST(Charset, latin1_shares_all_but_the_typographic_row) {
    EXPECT_EQ(latin1_from_cp1252("Caf\xE9 \x80\x93\x81"), "Caf\xE9 ??\x81");
    EXPECT_EQ(cp1252_from_latin1("Caf\xE9 \x85\x9D"), "Caf\xE9 ?\x9D");
}

TEST(Charset, closest_letter_of_what_windows_1252_lacks) {
    struct Case {
        char32_t character;
        int byte;
    } cases[] = {
        {U'\x141', 'L'},  {U'\x17C', 'z'},  {U'\x151', 'o'},  {U'\x17B', 'Z'},  // Ł ż ő Ż
        {U'\x107', 'c'},  {U'\x1FB', 0xE5}, {U'\x111', 'd'},  {U'\x131', 'i'},  // ć ǻ đ ı
        {U'\x1EC7', 'e'}, {U'\xFF21', 'A'}, {U'\x2009', ' '}, {U'\x2011', '-'},  // ệ Ａ thin space, hyphen
        {U'\x20AC', 0x80}, {U'\x201C', 0x93}, {U'\xE9', 0xE9}, {U'a', 'a'},      // already there
        {U'\x3B1', -1},   {U'\x416', -1},   {U'\x2192', -1},  {U'\x1F600', -1},  // α Ж → emoji
        {U'\x2D8', -1},   {U'\xFFFD', -1},                                       // a lone breve
    };
    for (const Case& c : cases) EXPECT_EQ(closest_cp1252(c.character), c.byte) << std::hex << int(c.character);
}

TEST(Charset, text_from_outside_takes_closest_letters_and_lists_what_has_none) {
    Cp1252Text name = cp1252_closest_from_utf8("\xC5\x81ukasz \xC5\xBB\xC3\xB3\xC5\x82\xC4\x87");  // Łukasz Żółć
    EXPECT_EQ(name.text, "Lukasz Z\xF3lc");
    EXPECT_TRUE(name.complete());
    Cp1252Text mixed = cp1252_closest_from_utf8("\xCE\xB1=\xC5\x91\xE2\x82\xAC\xC3");  // α=ő€ and a cut-off byte
    EXPECT_EQ(mixed.text, "=o\x80");
    EXPECT_EQ(mixed.unconvertible, U"\x3B1\xFFFD");
}

int sign(int value) { return (value > 0) - (value < 0); }

void expect_same_order(const std::string& a, const std::string& b) {
    for (bool ignore_case : {false, true})
        ASSERT_EQ(sign(collate_cp1252(a, b, ignore_case)), sign(collate_cp1252_by_levels(a, b, ignore_case)))
            << '"' << a << "\" against \"" << b << "\"" << (ignore_case ? " ignoring case" : "");
}

// The single pass that decides at the first weight that differs gives the order of the levels:
// over texts that differ only in accents, case or weightless bytes, that hold letters counting
// twice, the five undefined bytes, or nothing; over every pair of single bytes; and over random
// texts made of such bytes.
TEST(Charset, the_quick_comparison_orders_as_the_levels_do) {
    const std::vector<std::string> texts = {
        "", "a", "A", "\xE1", "\xC1", "\xE0" "b", "ab", "Ab", "aB", "b",
        "Eddy", "\xC9mile", "\xE9mile", "EMILE", "Emile", "Fred", "Zoe", "\xDE\xF3r", "\xB5",
        "ae", "AE", "\xE6", "\xC6", "\xC6sop", "Aesop", "aesop", "Afton", "oe", "\x9C", "\x8C",
        "ss", "SS", "\xDF", "strasse", "stra\xDF" "e", "STRASSE", "strasser", "stra\xDF",
        "co-op", "coop", "CO-OP", "coop-", "-coop", "O'Brien", "OBrien", "o'brien", "Obrecht",
        "-", "'", "\xAD", "a\xAD" "b", "\x01", "\x7F", "\x81", "\x8D", "\x8F", "\x90", "\x9D",
        "a\x81", "\x81" "a", "a\x9D" "b", "\x90\x8F",
        " ", "\xA0", "a b", "a\xA0" "b", "Van Dyke", "Vance", "#5", "10 Main", "2nd", "\xB2nd",
        "1", "\xB9", "\xB3", "3", "Smith", "smith", "SMITH", "Smithson", "\xFF", "\x9F", "y",
        "\x8A", "\x9A", "\x8E", "\x9E", "M\xFCller", "M\xDCLLER", "Mueller", "Muller",
        "\xAA", "\xBA", "\xF0", "d", "\xF8", "o", "\x83", "f", "Nu\xF1" "ez", "Nunez", "NU\xD1" "EZ",
    };
    for (const std::string& a : texts)
        for (const std::string& b : texts) expect_same_order(a, b);
    for (int x = 1; x < 256; ++x)
        for (int y = 1; y < 256; ++y) expect_same_order(std::string(1, char(x)), std::string(1, char(y)));

    const std::string bytes = "aAeEsSoO-' \xAD\x81\x9D\xE6\xC6\xDF\x9C\xE9\xC9\xA0\x01" "1\xB9";
    std::mt19937 random(19);
    auto text = [&] {
        std::string t(random() % 6, ' ');
        for (char& c : t) c = bytes[random() % bytes.size()];
        return t;
    };
    for (int i = 0; i < 100000; ++i) {
        std::string a = text(), b = random() % 2 ? a : text();
        if (!b.empty() && random() % 2) b[random() % b.size()] = bytes[random() % bytes.size()];
        expect_same_order(a, b);
    }
}

}  // namespace
