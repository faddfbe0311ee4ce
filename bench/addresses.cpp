// Addresses: the address data of every country read when an import first needs it, beside its
// floor (the same files read and parsed by jansson alone, nothing taken from them); 430
// addresses of ten countries laid out; 430 labels read back for postcode order.
#include <benchmark/benchmark.h>
#include <dirent.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "addresses/addresses.h"
#include "addresses/countries.h"
#include "addresses/jansson_library.h"
#include "bench_main.h"

namespace {

// Collects the paths in the order readdir gives them. A name must be two characters and ".json", 2
// + 5 = 7 in all; the length is tested first, so that d_name + 2 stays inside the name. A folder
// that cannot be opened gives an empty list, which the caller reports as a failure.
std::vector<std::string> CountryFiles() {
    std::vector<std::string> files;
    if (DIR* dir = opendir(DefaultAddressDataFolder)) {
        while (dirent* e = readdir(dir))
            if (std::strlen(e->d_name) == 7 && std::strcmp(e->d_name + 2, ".json") == 0)
                files.push_back(std::string(DefaultAddressDataFolder) + "/" + e->d_name);
        closedir(dir);
    }
    return files;
}

void BM_ReadEveryCountrysFormat(benchmark::State& state) {
    for (auto _ : state) {
        // The folder is set in every round, inside the timing, since a round is to measure a first
        // read and not data already held.
        SetAddressDataFolder(DefaultAddressDataFolder);
        benchmark::DoNotOptimize(DataCountries().size());
        if (!AddressDataMessage().empty()) return bench::fail(state, AddressDataMessage());
    }
}
BENCHMARK(BM_ReadEveryCountrysFormat)->Unit(benchmark::kMillisecond);

// The floor: each file read whole and parsed, the tree dropped.
void BM_ReadAndParseTheSameFilesAlone(benchmark::State& state) {
    // The library is loaded and the folder listed before the loop, so the floor holds neither
    // cost.
    const JanssonLibrary* j = jansson();
    std::vector<std::string> files = CountryFiles();
    if (!j || files.empty()) return bench::fail(state, "no jansson or no address data");
    for (auto _ : state) {
        for (const std::string& file : files) {
            std::ifstream in(file, std::ios::binary);
            std::string bytes(std::istreambuf_iterator<char>(in), {});
            json_error_t error;
            // The length goes with the bytes, so they need no terminator. A file that does not
            // parse gives null, which ReleaseJson passes over.
            ReleaseJson(*j, j->LoadBytes(bytes.data(), bytes.size(), 0, &error));
        }
    }
}
BENCHMARK(BM_ReadAndParseTheSameFilesAlone)->Unit(benchmark::kMillisecond);

std::vector<AddressFields> Addresses() {
    // Each row holds its strings in the order of the address parts and needs at least
    // ADDRESS_PARTS of them, empty ones included. Accented letters are single bytes; "Montr\xE9"
    // ends its literal there because the "a" after it would be read as one more hex digit.
    const std::vector<std::vector<std::string>> sample = {
        {"Ann Archer", "", "1204 Main Street", "", "Cedar Falls", "IA", "50613", "USA"},
        {"Bob Brown", "Acme Ltd", "10 Pall Mall", "Flat 2", "London", "", "SW1Y 4JH", "United Kingdom"},
        {"Carl Christ", "", "Marienplatz 8", "", "M\xFCnchen", "Bayern", "80331", "Deutschland"},
        {"Dora Dupont", "", "12 rue de Rivoli", "", "Paris", "", "75001", "France"},
        {"Eva de Vries", "", "Damrak 1", "", "Amsterdam", "", "1012 LG", "Nederland"},
        {"Fritz Frei", "", "Bahnhofstrasse 1", "", "Z\xFCrich", "", "8001", "Schweiz"},
        {"Gina Rossi", "", "Via Roma 1", "", "Roma", "RM", "00184", "Italia"},
        {"Hugh Smith", "", "1 George St", "", "Sydney", "NSW", "2000", "Australia"},
        {"Ichiro Sato", "", "1-1 Chiyoda", "", "Chiyoda-ku", "Tokyo", "100-0001", "Japan"},
        {"Claire Roy", "", "350 Rue Sherbrooke", "", "Montr\xE9" "al", "QC", "H3A 1B9", "Canada"},
    };
    std::vector<AddressFields> addresses;
    for (int i = 0; i < 430; ++i) {
        AddressFields fields;
        // The ten rows repeat in turn: address 0 takes row 0, address 10 row 0 again and address
        // 429 row 9, so each row is used 43 times.
        for (int p = 0; p < ADDRESS_PARTS; ++p) fields.part[p] = sample[size_t(i) % sample.size()][size_t(p)];
        addresses.push_back(fields);
    }
    return addresses;
}

void BM_Lay430AddressesOut(benchmark::State& state) {
    std::vector<AddressFields> addresses = Addresses();
    SetAddressDataFolder(DefaultAddressDataFolder);
    FindCountry("DE");  // the data read once, as an import's first label reads it
    for (auto _ : state)
        for (const AddressFields& fields : addresses) benchmark::DoNotOptimize(FormatAddress(fields, "DE"));
}
BENCHMARK(BM_Lay430AddressesOut)->Unit(benchmark::kMillisecond);

// The labels are laid out before the loop, so only reading them back is timed.
void BM_Read430LabelsForPostcodeOrder(benchmark::State& state) {
    std::vector<std::vector<std::string>> labels;
    for (const AddressFields& fields : Addresses()) labels.push_back(FormatAddress(fields, "DE").lines);
    for (auto _ : state)
        for (std::vector<std::string>& label : labels) {
            // DestinationOfLabel reads exactly four lines. Shorter labels are filled up with empty
            // strings, which it skips from the bottom. From the second round on this changes
            // nothing.
            label.resize(4);
            // These pointers reach into the label's own strings, so they are taken after the
            // resize, which may move them.
            const char* lines[4] = {label[0].c_str(), label[1].c_str(), label[2].c_str(), label[3].c_str()};
            benchmark::DoNotOptimize(DestinationOfLabel(lines, "DE"));
        }
}
BENCHMARK(BM_Read430LabelsForPostcodeOrder)->Unit(benchmark::kMillisecond);

}  // namespace

// Stands outside the namespace because it defines main.
QUORVANE_BENCHMARK_MAIN()
