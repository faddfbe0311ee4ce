// The order of Windows-1252 text for lstrcmp, lstrcmpi and the sorted list box, as people
// sort words rather than as the bytes fall: Eddy, Émile, Fred, Zoe.
//
// Texts compare level by level, each over the whole text, and the first difference decides:
//  1. Letters by their base letter, accents and case aside: a, á, A and Å weigh the same. Æ, Œ
//     and ß count as the two letters ae, oe and ss; ð counts as d, ø as o, ƒ as f, ª as a and º
//     as o; þ and µ come after z. Before the letters come the digits (¹, ² and ³ with 1, 2 and
//     3), and before those the spaces, punctuation and symbols, in the order of their bytes
//     (the no-break space with the space). The hyphen and the apostrophe, as in "Jean-Luc" and
//     "O'Brien", the soft hyphen and the control characters weigh nothing here.
//  2. Accents: the unaccented letter first, then the accented ones in the order of their
//     Windows-1252 bytes (à, á, â, ã, ä, å).
//  3. Case, for lstrcmp only: small letters before capitals.
//  4. The bytes themselves (upper-cased for lstrcmpi), so that only equal texts compare equal
//     and the order is total: "co-op" and "coop" differ only here.
//
// Most texts differ on the first level, where the first weight that differs decides.
// collate_cp1252 therefore walks both texts once, byte against byte, and decides at that
// weight; only texts equal on the first level, or that reach an Æ, Œ or ß before they differ,
// go through the levels one after the other.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "kernel/charset/charset.h"

namespace kernel {

namespace {

struct Element {
    uint16_t primary = 0;  // 0: the byte weighs nothing before the last level
    uint8_t secondary = 0;
    uint8_t tertiary = 0;
};

struct Weights {
    Element first;
    Element second;  // the second letter of Æ, Œ and ß; primary 0 for every other byte
};

constexpr uint16_t symbol_weight = 0x100;
constexpr uint16_t digit_weight = 0x200;
constexpr uint16_t letter_weight = 0x300;

constexpr uint16_t letter(char base) { return uint16_t(letter_weight + (base - 'a')); }

// The base letter of every letter of the set (0 for those that have none of their own).
char base_letter(unsigned char lower) {
    if (lower >= 'a' && lower <= 'z') return char(lower);
    switch (lower) {
        case 0xE0: case 0xE1: case 0xE2: case 0xE3: case 0xE4: case 0xE5: case 0xAA: return 'a';
        case 0xE7: return 'c';
        case 0xF0: return 'd';
        case 0xE8: case 0xE9: case 0xEA: case 0xEB: return 'e';
        case 0x83: return 'f';
        case 0xEC: case 0xED: case 0xEE: case 0xEF: return 'i';
        case 0xF1: return 'n';
        case 0xF2: case 0xF3: case 0xF4: case 0xF5: case 0xF6: case 0xF8: case 0xBA: return 'o';
        case 0x9A: return 's';
        case 0xF9: case 0xFA: case 0xFB: case 0xFC: return 'u';
        case 0xFD: case 0xFF: return 'y';
        case 0x9E: return 'z';
        default: return 0;
    }
}

bool weighs_nothing(unsigned char c) { return is_control(c) || c == '-' || c == '\'' || c == 0xAD; }

Weights one(int primary, int secondary, int tertiary) {
    return {{uint16_t(primary), uint8_t(secondary), uint8_t(tertiary)}, {}};
}

Weights weights_of(unsigned char c) {
    if (weighs_nothing(c)) return {};
    unsigned char lower = lower_char(c);
    uint8_t tertiary = lower != c ? 1 : 0;
    auto two_letters = [&](char first, char second) {
        return Weights{{letter(first), lower, tertiary}, {letter(second), 0, tertiary}};
    };
    if (lower == 0xE6) return two_letters('a', 'e');
    if (lower == 0x9C) return two_letters('o', 'e');
    if (lower == 0xDF) return two_letters('s', 's');
    if (lower == 0xFE) return one(letter('z') + 1, 0, tertiary);
    if (lower == 0xB5) return one(letter('z') + 2, 0, 0);
    if (char base = base_letter(lower)) return one(letter(base), base == char(lower) ? 0 : lower, tertiary);
    if (c >= '0' && c <= '9') return one(digit_weight + (c - '0'), 0, 0);
    if (c == 0xB9) return one(digit_weight + 1, c, 0);
    if (c == 0xB2 || c == 0xB3) return one(digit_weight + (c - 0xB0), c, 0);
    if (c == 0xA0) return one(symbol_weight + ' ', c, 0);
    return one(symbol_weight + c, 0, 0);
}

// In `letters`, a byte that counts as two letters: the single-letter walk stops there.
constexpr uint16_t counts_twice = 0xFFFF;

struct WeightTable {
    Weights of[256];
    // The one first-level weight of each byte, 0 for those that weigh nothing there.
    uint16_t letters[256];
    WeightTable() {
        for (int c = 0; c < 256; ++c) {
            of[c] = weights_of(static_cast<unsigned char>(c));
            letters[c] = of[c].second.primary != 0 ? counts_twice : of[c].first.primary;
        }
    }
};

const WeightTable& table() {
    static const WeightTable weights;
    return weights;
}

const Weights& weights(char c) { return table().of[static_cast<unsigned char>(c)]; }

// The elements of a text that weigh something, one after the other.
class Elements {
public:
    explicit Elements(std::string_view text) : text_(text) {}

    bool next(Element& element) {
        if (second_) {
            element = *second_;
            second_ = nullptr;
            return true;
        }
        while (at_ < text_.size()) {
            const Weights& w = weights(text_[at_++]);
            if (w.first.primary == 0) continue;
            element = w.first;
            if (w.second.primary != 0) second_ = &w.second;
            return true;
        }
        return false;
    }

private:
    std::string_view text_;
    size_t at_ = 0;
    const Element* second_ = nullptr;
};

int sign(int value) { return (value > 0) - (value < 0); }

template <class Level>
int compare_level(std::string_view a, std::string_view b, Level level) {
    Elements x(a), y(b);
    Element ex, ey;
    for (;;) {
        bool more_x = x.next(ex), more_y = y.next(ey);
        if (!more_x || !more_y) return int(more_x) - int(more_y);
        if (int difference = int(level(ex)) - int(level(ey))) return sign(difference);
    }
}

template <class Map>
int compare_bytes(std::string_view a, std::string_view b, Map map) {
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (int difference = int(map(static_cast<unsigned char>(a[i]))) - int(map(static_cast<unsigned char>(b[i]))))
            return sign(difference);
    return sign(int(a.size() > b.size()) - int(a.size() < b.size()));
}

// How many bytes `a` and `b` begin with alike, found eight at a time.
size_t common_prefix(std::string_view a, std::string_view b) {
    size_t length = std::min(a.size(), b.size()), at = 0;
    for (; at + 8 <= length; at += 8) {
        uint64_t x, y;
        std::memcpy(&x, a.data() + at, 8);
        std::memcpy(&y, b.data() + at, 8);
        if (uint64_t differ = x ^ y) {
            int bits = std::endian::native == std::endian::little ? std::countr_zero(differ) : std::countl_zero(differ);
            return at + size_t(bits / 8);
        }
    }
    while (at < length && a[at] == b[at]) ++at;
    return at;
}

}  // namespace

int collate_cp1252(std::string_view a, std::string_view b, bool ignore_case) {
    static const uint16_t* const letters = table().letters;
    auto weight = [](std::string_view text, size_t at) {
        return letters[static_cast<unsigned char>(text[at])];
    };
    // The bytes both texts begin with weigh the same on every level.
    size_t i = common_prefix(a, b), j = i;
    for (;;) {
        while (i < a.size() && weight(a, i) == 0) ++i;
        while (j < b.size() && weight(b, j) == 0) ++j;
        bool a_ended = i == a.size(), b_ended = j == b.size();
        if (a_ended && b_ended) {
            if (a == b) return 0;
            break;
        }
        // The first level: the text with fewer letters comes first.
        if (a_ended || b_ended) return a_ended ? -1 : 1;
        if (a[i] == b[j]) {
            ++i, ++j;
            continue;
        }
        uint16_t x = weight(a, i), y = weight(b, j);
        if (x == counts_twice || y == counts_twice) break;
        if (x != y) return x < y ? -1 : 1;
        ++i, ++j;
    }
    return collate_cp1252_by_levels(a, b, ignore_case);
}

int collate_cp1252_by_levels(std::string_view a, std::string_view b, bool ignore_case) {
    if (int order = compare_level(a, b, [](const Element& e) { return e.primary; })) return order;
    if (int order = compare_level(a, b, [](const Element& e) { return e.secondary; })) return order;
    if (ignore_case) return compare_bytes(a, b, upper_char);
    if (int order = compare_level(a, b, [](const Element& e) { return e.tertiary; })) return order;
    return compare_bytes(a, b, [](unsigned char c) { return c; });
}

}  // namespace kernel
