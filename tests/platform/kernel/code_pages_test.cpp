// MultiByteToWideChar and WideCharToMultiByte between UTF-16, UTF-8 and Windows-1252.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

// The first call has no buffer and only measures, and the second must fill exactly that many
// units. The length is passed explicitly, so no NUL is converted or counted.
std::u16string Wide(UINT codePage, const std::string& text, DWORD flags = 0) {
    int n = MultiByteToWideChar(codePage, flags, text.data(), int(text.size()), nullptr, 0);
    std::u16string wide(size_t(n), u'\0');
    EXPECT_EQ(MultiByteToWideChar(codePage, flags, text.data(), int(text.size()), wide.data(), n), n);
    return wide;
}

struct Narrow {
    std::string text;
    BOOL usedDefault;
};
Narrow Bytes(UINT codePage, const std::u16string& wide, DWORD flags = 0) {
    Narrow n{std::string(16, '\0'), FALSE};
    // Win32 wants a null pointer here for CP_UTF8, so usedDefault then keeps its initial FALSE.
    BOOL* used = codePage == CP_UTF8 ? nullptr : &n.usedDefault;
    // The call writes into the 16 bytes first, then the text is cut to the count it returned.
    // Expected output must therefore fit 16 bytes; the longest here is 9.
    n.text.resize(size_t(WideCharToMultiByte(codePage, flags, wide.data(), int(wide.size()), n.text.data(), 16, nullptr, used)));
    return n;
}

TEST(CodePages, utf8_and_windows_1252_pass_through_utf16) {
    EXPECT_EQ(Wide(CP_UTF8, "M\xC3\xBCller \xE2\x82\xAC \xF0\x9F\x98\x80"), u"M\u00FCller \u20AC \U0001F600");
    EXPECT_EQ(Wide(1252, "M\xFC \x80 \x81"), u"M\u00FC \u20AC \u0081");
    EXPECT_EQ(Bytes(CP_UTF8, u"\u00FC\u20AC\U0001F600").text, "\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80");
    EXPECT_EQ(Bytes(CP_ACP, u"\u00FC\u20AC\u201C").text, "\xFC\x80\x93");
}

TEST(CodePages, malformed_utf8_fails_only_when_asked_to) {
    // Only the lone lead byte is replaced; the 'z' after it is kept.
    EXPECT_EQ(Wide(CP_UTF8, "a\xC3z"), u"a\uFFFDz");
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, "a\xC3z", 3, nullptr, 0), 0);
    // A properly encoded U+FFFD is valid input, so finding that character in the result is no
    // proof of malformed text.
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, "\xEF\xBF\xBD", 3, nullptr, 0), 1);
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "abc", -1, nullptr, 0), 4) << "the NUL counts";
    WCHAR small[2];
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "abc", 3, small, 2), 0) << "too small a buffer";
    EXPECT_EQ(MultiByteToWideChar(437, 0, "abc", 3, nullptr, 0), 0) << "an unknown code page";
}

TEST(CodePages, characters_windows_1252_lacks_become_the_closest_letter_or_the_default) {
    struct Case {
        std::u16string wide;
        DWORD flags;
        std::string text;
        BOOL usedDefault;
    };
    // "L\xF3" "dz" is split because a hex escape would take the 'd' as another digit. A surrogate
    // pair gives one '?', not two, and a lone surrogate gives one as well.
    for (const Case& c : {Case{u"\u0141\u00F3d\u017A", 0, "L\xF3" "dz", FALSE},
                          Case{u"\u0141", WC_NO_BEST_FIT_CHARS, "?", TRUE},
                          Case{u"\u6771", 0, "?", TRUE},
                          Case{u"\U0001F600", 0, "?", TRUE},
                          Case{std::u16string(1, char16_t(0xD800)), 0, "?", TRUE}}) {
        Narrow n = Bytes(1252, c.wide, c.flags);
        EXPECT_EQ(n.text, c.text);
        EXPECT_EQ(n.usedDefault, c.usedDefault);
    }
}

}  // namespace
