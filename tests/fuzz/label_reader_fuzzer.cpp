// Reads label files of any bytes with the program's reader alone, over the kernel's real file
// and memory calls and without any window, so that millions of inputs fit in a run. Each input
// is written to a file and read into a table that holds one record before; whatever the bytes,
// the table must come out as the file's whole records up to the table's limit, its lines cut to
// 37 characters, in a block of nRecords + 1 slots whose spare slot is empty. A read the disk
// breaks off, a refused allocation or a file that will not open must be reported and leave the
// table as it was. No input may keep a file open or a block allocated that the table does not
// hold.
//
// A quarter of the inputs meet such a failure (label_file_faults.h).
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz_checks.h"
#include "label_file_faults.h"
#include "kernel/files/files.h"
#include "kernel/global_memory.h"
#include "labels/labels.h"
#include "tests/program/label_model.h"

namespace {

std::string folder;
std::string filePath;

const char* kFuzzer = "label_reader_fuzzer";

[[noreturn]] void fail(const std::string& what) { fuzz::fail(kFuzzer, what); }
void expect(bool condition, const std::string& what) { fuzz::expect(kFuzzer, condition, what); }

void write_input(const uint8_t* data, size_t size) {
    int file = ::open(filePath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (file < 0) fail("cannot write the input file");
    for (size_t done = 0; done < size;) {
        ssize_t moved = ::write(file, data + done, size - done);
        if (moved <= 0) fail("cannot write the input file");
        done += size_t(moved);
    }
    ::close(file);
}

// The table every input is read into: one record, the spare slot after it.
void set_up_table() {
    if (hRecords) {
        GlobalUnlock(hRecords);
        GlobalFree(hRecords);
    }
    hRecords = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 2 * sizeof(LabelRecord));
    lpRecords = static_cast<LabelRecord*>(GlobalLock(hRecords));
    if (!lpRecords) fail("no memory for the table");
    lstrcpy(lpRecords[0].Line[0], "Held before");
    nRecords = 1;
}

std::string table_bytes() {
    return std::string(reinterpret_cast<const char*>(lpRecords), size_t(nRecords + 1) * sizeof(LabelRecord));
}

void remove_folder() { std::filesystem::remove_all(folder); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // In memory where there is such a file system: a disk's journal would cost more than the
    // reader.
    std::string pattern = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    pattern += "/quorvane-reader-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data())) fail("cannot make a folder for the inputs");
    folder = pattern;
    filePath = folder + "/input.lbl";
    atexit(remove_folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    write_input(data, size);
    std::string bytes(reinterpret_cast<const char*>(data), size);
    long held = 0;
    std::vector<std::string> expected = LabelModel::records_of_file(bytes, &held);

    fuzz::LabelFileFault fault = fuzz::label_file_fault(data, size);

    set_up_table();
    HGLOBAL blockBefore = hRecords;
    std::string before = table_bytes();
    size_t blocks = kernel::global_block_count();
    size_t files = kernel::open_file_count();

    fault.schedule();
    LONG heldRead = -1;
    OFSTRUCT of;
    ReadResult result = ReadLabelRecords(filePath.c_str(), &heldRead, &of);
    bool fails = fault.met();
    kernel::faults::reset();

    expect(kernel::open_file_count() == files, "the reader left the file open");
    expect(kernel::global_block_count() == blocks, "the reader left a block behind or freed one too many");
    expect(lpRecords == GlobalLock(hRecords), "the table's pointer is not its block's");
    GlobalUnlock(hRecords);
    expect(GlobalSize(hRecords) == DWORD(nRecords + 1) * sizeof(LabelRecord), "the block is not nRecords + 1 slots");
    for (int16_t i = 0; i < nRecords; ++i)
        for (int l = 0; l < 4; ++l)
            expect(std::memchr(lpRecords[i].Line[l], 0, 38), "a line without its NUL");

    if (fails) {
        expect(result == (fault.fault == fuzz::Fault::Allocate ? READ_NO_MEMORY : READ_FAILED), "a failed read reported as another outcome");
        expect(hRecords == blockBefore && table_bytes() == before && nRecords == 1, "a failed read changed the table");
    } else {
        std::string table;
        for (const std::string& record : expected) table += record;
        table += std::string(sizeof(LabelRecord), '\0');
        expect(result == READ_DONE, "a readable file was not read");
        expect(heldRead == held, "held is not the file's number of whole records");
        expect(nRecords == int16_t(std::min<long>(held, MAX_RECORDS)), "nRecords is not min(size / 152, 430)");
        expect(table_bytes() == table, "the table is not the file's records and an empty spare slot");
    }
    return 0;
}
