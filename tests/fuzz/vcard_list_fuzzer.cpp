// Files of vCards of any bytes after their first line (2.1 with quoted-printable, 3.0, 4.0,
// folded lines, groups, parameters): the labels made from them are sound, and exported as CSV
// or vCards they import back the same.
#include "list_round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text = "BEGIN:VCARD\r\n";
    text.append(reinterpret_cast<const char*>(data), size);
    ListReadResult result;
    std::vector<LabelRecord> labels = fuzz::imported_labels(text, &result);
    fuzz::check_labels("vcard_list_fuzzer", labels);
    fuzz::check_round_trip("vcard_list_fuzzer", labels);
    return 0;
}
