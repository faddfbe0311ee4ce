// The whole-process floor of `quorvane --print-labels`: a program that reads a label file and
// draws its labels on sheets with cairo alone, the sheet's geometry given on its command line
// (it looks nothing up).
//   bench_label_sheets_floor FILE.LBL OUT.PDF PAGE_W PAGE_H LABEL_W LABEL_H MARGIN X0,Y0 [X,Y ...]
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cairo_label_sheets.h"

int main(int argc, char** argv) {
    if (argc < 9) {
        std::fprintf(stderr, "usage: %s FILE.LBL OUT.PDF PAGE_W PAGE_H LABEL_W LABEL_H MARGIN X,Y...\n", argv[0]);
        return 64;
    }
    FloorSheet sheet;
    sheet.page_width = std::atof(argv[3]), sheet.page_height = std::atof(argv[4]);
    sheet.label_width = std::atof(argv[5]), sheet.label_height = std::atof(argv[6]);
    sheet.margin = std::atof(argv[7]);
    for (int i = 8; i < argc; ++i) {
        double x = 0, y = 0;
        if (std::sscanf(argv[i], "%lf,%lf", &x, &y) == 2) sheet.cells.push_back({x, y});
    }
    std::FILE* in = std::fopen(argv[1], "rb");
    if (!in) return 66;
    std::vector<FloorLabel> labels;
    char record[152];
    while (std::fread(record, 1, sizeof record, in) == sizeof record) {
        FloorLabel label;
        for (int n = 0; n < 4; ++n) label[size_t(n)] = std::string(record + 38 * n, strnlen(record + 38 * n, 38));
        labels.push_back(label);
    }
    std::fclose(in);
    return cairo_label_sheets(sheet, labels, argv[2]) ? 0 : 73;
}
