// The orders labels print in: the label list's, and the post's. The list sorts its items by
// their text, case aside, each after those it equals.
#include <algorithm>

#include "addresses/addresses.h"
#include "stock/stock_print.h"

std::vector<const LabelRecord*> LabelsInListOrder(const LabelRecord* records, size_t count) {
    std::vector<const LabelRecord*> labels;
    for (size_t i = 0; i < count; ++i) labels.push_back(&records[i]);
    std::stable_sort(labels.begin(), labels.end(), [](const LabelRecord* a, const LabelRecord* b) {
        return lstrcmpi(a->Line[0], b->Line[0]) < 0;
    });
    return labels;
}

void PutInPostcodeOrder(std::vector<const LabelRecord*>& labels, const std::string& home) {
    struct Keyed {
        const LabelRecord* label;
        LabelDestination destination;
    };
    std::vector<Keyed> keyed;
    for (const LabelRecord* label : labels) {
        const char* lines[4] = {label->Line[0], label->Line[1], label->Line[2], label->Line[3]};
        keyed.push_back({label, DestinationOfLabel(lines, home)});
    }
    // The home country's mail first, then each country's by its code; within a country by
    // postcode, those without one after the rest; then by name.
    std::stable_sort(keyed.begin(), keyed.end(), [&](const Keyed& a, const Keyed& b) {
        const LabelDestination &x = a.destination, &y = b.destination;
        if (x.country != y.country) {
            if (x.country == home || y.country == home) return x.country == home;
            return x.country < y.country;
        }
        if (x.postcode.empty() != y.postcode.empty()) return y.postcode.empty();
        if (x.postcode != y.postcode) return x.postcode < y.postcode;
        return lstrcmpi(a.label->Line[0], b.label->Line[0]) < 0;
    });
    for (size_t i = 0; i < labels.size(); ++i) labels[i] = keyed[i].label;
}
