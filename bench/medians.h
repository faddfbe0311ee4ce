// What the benchmarks that take turns report: the median of each one's runs, and the load
// average of the machine beside it.
#pragma once

#include <algorithm>
#include <cstdio>
#include <vector>

inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The load average over the last minute.
inline double load_average() {
    double load = 0;
    if (FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf", &load) != 1) load = 0;
        std::fclose(f);
    }
    return load;
}
