/*
 * Reads a dpi number out of resource text and turns a dpi into a whole or 3/2 scale that leaves
 * the program enough room. The two functions share no state, but their ranges fit together: the 0
 * returned for a missing value lies below 144 and so leads to the default scale.
 */
#include "hidpi.h"

#include <algorithm>
#include <string_view>

namespace display::x11 {

int dpi_from_resources(const char* resources) {
    if (!resources) return 0;
    std::string_view text(resources);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        constexpr std::string_view name = "Xft.dpi";
        if (line.substr(0, name.size()) != name) continue;
        line.remove_prefix(name.size());
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        // The colon must follow directly or after blanks, so a longer name that merely begins with
        // Xft.dpi is passed over.
        if (line.empty() || line.front() != ':') continue;
        line.remove_prefix(1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        // Desktops write whole numbers, sometimes with a fraction; the fraction does not matter.
        int dpi = 0;
        size_t digits = 0;
        // An absurd number stops at 100000, which scale_for_dpi bounds by the screen.
        while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9') {
            // Capping at each digit also keeps the product within int, however many digits follow.
            dpi = std::min(100000, dpi * 10 + (line[digits] - '0'));
            ++digits;
        }
        return digits ? dpi : 0;
    }
    return 0;
}

Scale scale_for_dpi(int dpi, int screenWidth, int screenHeight) {
    Scale wanted = dpi >= 192 ? Scale{dpi / 96, 1} : dpi >= 144 ? Scale{3, 2} : Scale{};
    // With 288 dpi on 1920 x 1080, scale 3 would leave 640 x 360 and fail on height; the loop then
    // settles on 2, which leaves 960 x 540.
    auto fits = [&](const Scale& s) { return s.logical(screenWidth) >= 640 && s.logical(screenHeight) >= 480; };
    if (fits(wanted)) return wanted;
    // The largest whole scale that fits, or 3/2, or none.
    for (int whole = std::min(wanted.numerator / wanted.denominator, screenWidth / 640); whole >= 2; --whole)
        if (fits(Scale{whole, 1})) return Scale{whole, 1};
    return fits(Scale{3, 2}) ? Scale{3, 2} : Scale{};
}

}  // namespace display::x11
