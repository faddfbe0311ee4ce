// Windows-1252 against the desktop's UTF-8 and Latin-1.
#include <gtest/gtest.h>

#include "display/x11/cp1252.h"

namespace {

using namespace display::x11;

// Converts strings between Windows-1252, UTF-8 and Latin-1 and compares the bytes, first for a
// full round trip and then for text that the target cannot hold. The converters keep no visible
// state, so the tests can run in any order.
TEST(Cp1252, EveryByteSurvivesTheWayThroughUtf8) {
    std::string all;
    for (int byte = 1; byte < 256; ++byte) all += char(byte);
    EXPECT_EQ(cp1252_from_utf8(utf8_from_cp1252(all)), all);
}

TEST(Cp1252, ConvertsToAndFromUtf8) {
    struct Case {
        std::string cp1252;
        std::string utf8;
    } cases[] = {
        {"Zo\xEB", "Zo\xC3\xAB"},
        {"\x80 \x96 \x9F", "\xE2\x82\xAC \xE2\x80\x93 \xC5\xB8"},  // euro, en dash, Y diaeresis
        {"\x81", "\xC2\x81"},                                      // unassigned: the C1 control
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8_from_cp1252(c.cp1252), c.utf8);
        EXPECT_EQ(cp1252_from_utf8(c.utf8), c.cp1252);
    }
}

TEST(Cp1252, WhatItCannotHoldBecomesTheReplacement) {
    EXPECT_EQ(cp1252_from_utf8("\xCF\x80 \xF0\x9F\x98\x80 x"), "? ? x");          // pi, an emoji
    // A valid sequence costs one replacement however long it is, as the emoji above shows, while
    // in the malformed ones below each byte gets its own.
    EXPECT_EQ(cp1252_from_utf8("a\xC3"), "a?");                                   // cut short
    EXPECT_EQ(cp1252_from_utf8("\xC0\xAF"), "??");                                // overlong slash
    EXPECT_EQ(cp1252_from_utf8("\xED\xA0\x80"), "???");                           // a surrogate
    EXPECT_EQ(cp1252_from_utf8("\xE2\x82\xAC\xFF", '_'), "\x80_");
    EXPECT_EQ(cp1252_from_code_point(0x3C0), -1);
    EXPECT_EQ(cp1252_from_code_point(0x80), -1) << "U+0080 is not the euro sign's byte";
}

TEST(Cp1252, Latin1SharesAllButTheTypographicRow) {
    EXPECT_EQ(latin1_from_cp1252("Caf\xE9 \x80\x93"), "Caf\xE9 ??");
    // In Latin-1 this byte is a control character, while Windows-1252 uses it for the ellipsis, so
    // it is replaced.
    EXPECT_EQ(cp1252_from_latin1("Caf\xE9 \x85"), "Caf\xE9 ?");
}

}  // namespace
