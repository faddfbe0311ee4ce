// The orders labels print in: the label list's, and the post's. The list sorts its items by
// their text, case aside, each after those it equals, and an item finds its record by that
// text alone.
#include <algorithm>

#include "addresses/addresses.h"
#include "mainwnd/mainwnd.h"
#include "stock/stock_print.h"

// The n-th item of a text is the n-th record with that first line.
std::vector<const LabelRecord*> LabelsInListOrder() {
    std::vector<const LabelRecord*> labels;
    int count = int(SendMessage(hwndList, LB_GETCOUNT, 0, 0));
    for (int item = 0; item < count; ++item) {
        char text[40] = "";
        if (SendMessage(hwndList, LB_GETTEXTLEN, WPARAM(item), 0) >= LPARAM(sizeof text)) continue;
        SendMessage(hwndList, LB_GETTEXT, WPARAM(item), PTR_LPARAM(text));
        int before = 0;
        for (int earlier = 0; earlier < item; ++earlier) {
            char other[40] = "";
            if (SendMessage(hwndList, LB_GETTEXTLEN, WPARAM(earlier), 0) >= LPARAM(sizeof other)) continue;
            SendMessage(hwndList, LB_GETTEXT, WPARAM(earlier), PTR_LPARAM(other));
            if (lstrcmp(other, text) == 0) ++before;
        }
        for (int16_t i = 0; i < nRecords; ++i)
            if (lstrcmp(lpRecords[i].Line[0], text) == 0 && before-- == 0) {
                labels.push_back(&lpRecords[i]);
                break;
            }
    }
    return labels;
}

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
