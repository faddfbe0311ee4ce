#include "hidpi.h"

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
        if (line.empty() || line.front() != ':') continue;
        line.remove_prefix(1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        // Desktops write whole numbers, sometimes with a fraction; the fraction does not matter.
        int dpi = 0;
        size_t digits = 0;
        while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9' && dpi < 100000) {
            dpi = dpi * 10 + (line[digits] - '0');
            ++digits;
        }
        return digits ? dpi : 0;
    }
    return 0;
}

int scale_for_dpi(int dpi) { return dpi >= 192 ? dpi / 96 : 1; }

}  // namespace display::x11
