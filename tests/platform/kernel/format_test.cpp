/*
 * Compares the text that wvsprintf and wsprintf produce with the exact strings expected. Most
 * cases go through format(), which gathers its arguments as a caller of wsprintf would and also
 * checks the returned length. The limit cases call wsprintf directly on a larger buffer, because
 * they must see the bytes beyond the point where output stops.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

std::string format(LPCSTR pattern, ...) {
    // Large enough for any pattern, since output stops at 1024 bytes with the NUL, as the last
    // test checks.
    char buffer[1024];
    va_list args;
    va_start(args, pattern);
    int length = wvsprintf(buffer, pattern, args);
    va_end(args);
    // The returned length leaves out the NUL.
    EXPECT_EQ(size_t(length), std::strlen(buffer));
    return buffer;
}

TEST(Wsprintf, the_programs_own_lines) {
    // The ellipsis promotes 16-bit values to int, which is what %d reads; LONG values need %ld.
    int16_t major = 3, minor = 10, records = 0, resources = 87;
    LONG below = 488, above = 1234567;
    EXPECT_EQ(format("Windows Version:          %d.%d", major, minor),
              "Windows Version:          3.10");
    EXPECT_EQ(format("%d records", records), "0 records");
    EXPECT_EQ(format("System Resources:        %d%%", resources), "System Resources:        87%");
    EXPECT_EQ(format("Memory free: %ld K below, %ld K above", below, above),
              "Memory free: 488 K below, 1234567 K above");
    EXPECT_EQ(format("Memory free:                  %ld K", below), "Memory free:                  488 K");
    EXPECT_EQ(format("Erase %s?", "SMITH, JOHN"), "Erase SMITH, JOHN?");
}

TEST(Wsprintf, numbers) {
    int16_t negative = -5;
    UINT word = 0xFFFF;
    DWORD big = 4000000000u;
    EXPECT_EQ(format("%d", negative), "-5");
    EXPECT_EQ(format("%i", 42), "42");
    EXPECT_EQ(format("%u", word), "65535");
    EXPECT_EQ(format("%lu", big), "4000000000");
    EXPECT_EQ(format("%ld", LONG(INT32_MIN)), "-2147483648");
    EXPECT_EQ(format("%ld", LONG(INT32_MAX)), "2147483647");
    EXPECT_EQ(format("%x", 255), "ff");
    EXPECT_EQ(format("%X", 0xBEEF), "BEEF");
    EXPECT_EQ(format("%lx", DWORD(0xDEADBEEF)), "deadbeef");
    EXPECT_EQ(format("%d", 0), "0");
}

TEST(Wsprintf, width_alignment_and_zero_padding) {
    EXPECT_EQ(format("[%5d]", 42), "[   42]");
    EXPECT_EQ(format("[%-5d]", 42), "[42   ]");
    EXPECT_EQ(format("[%05d]", 42), "[00042]");
    // The sign counts towards the width and the zeros go between it and the digits: one sign, two
    // zeros and two digits make five.
    EXPECT_EQ(format("[%05d]", -42), "[-0042]");
    EXPECT_EQ(format("[%-05d]", 42), "[42   ]");  // left alignment wins over zeros
    EXPECT_EQ(format("[%04X]", 0xAB), "[00AB]");
    EXPECT_EQ(format("[%2d]", 12345), "[12345]");  // a width never cuts
    // For a number the precision is a minimum count of digits, whereas for text it is a maximum.
    EXPECT_EQ(format("[%.3d]", 7), "[007]");
    EXPECT_EQ(format("[%6s]", "abc"), "[   abc]");
    EXPECT_EQ(format("[%-6s]", "abc"), "[abc   ]");
    EXPECT_EQ(format("[%.3s]", "abcdef"), "[abc]");
    // The precision cuts first, to "ab", and the width then pads that with three spaces.
    EXPECT_EQ(format("[%5.2s]", "abcdef"), "[   ab]");
    EXPECT_EQ(format("[%3c]", 'Q'), "[  Q]");
}

TEST(Wsprintf, text_characters_and_odd_formats) {
    EXPECT_EQ(format("%s", static_cast<const char*>(nullptr)), "(null)");
    EXPECT_EQ(format("%c%c", 'o', 'k'), "ok");
    EXPECT_EQ(format("100%%"), "100%");
    EXPECT_EQ(format("50%"), "50");     // a lone '%' at the end prints nothing
    EXPECT_EQ(format("%q"), "q");       // an unknown conversion prints its letter
    EXPECT_EQ(format(""), "");
    char precision_limited[] = {'a', 'b', 'c'};  // no NUL: a precision must not read past it
    EXPECT_EQ(format("%.3s", precision_limited), "abc");
}

TEST(Wsprintf, output_stops_at_1024_bytes_with_the_nul) {
    std::string long_text(3000, 'y');
    char buffer[1100];
    // The filler shows any byte written past the limit.
    std::memset(buffer, 'Z', sizeof buffer);
    // 1023 characters take places 0 to 1022 and the NUL takes 1023, so byte 1024 must still hold
    // its filler. The text after the long string is dropped.
    EXPECT_EQ(wsprintf(buffer, "%s and more %d", long_text.c_str(), 5), 1023);
    EXPECT_EQ(buffer[1022], 'y');
    EXPECT_EQ(buffer[1023], '\0');
    EXPECT_EQ(buffer[1024], 'Z');

    std::memset(buffer, 'Z', sizeof buffer);
    EXPECT_EQ(wsprintf(buffer, "[%2000d]", 1), 1023);  // a huge width stops at the limit too
    EXPECT_EQ(buffer[1023], '\0');
    EXPECT_EQ(buffer[1024], 'Z');

    // Plain pattern text is held to the same limit as converted arguments.
    std::string literal(1500, 'l');
    std::memset(buffer, 'Z', sizeof buffer);
    EXPECT_EQ(wsprintf(buffer, literal.c_str()), 1023);
    EXPECT_EQ(buffer[1024], 'Z');
}

}  // namespace
