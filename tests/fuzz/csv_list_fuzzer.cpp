// Address lists of any bytes read as CSV (the reader finds the separator, the header and the
// character set itself): the labels made from them are sound, and exported as CSV or vCards
// they import back the same.
#include "list_round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ListReadResult result;
    std::vector<LabelRecord> labels =
        fuzz::imported_labels(std::string_view(reinterpret_cast<const char*>(data), size), &result);
    fuzz::check_labels("csv_list_fuzzer", labels);
    fuzz::check_round_trip("csv_list_fuzzer", labels);
    return 0;
}
