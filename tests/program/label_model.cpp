/*
 * Models a label table in memory: its records, the form, the selection, and a disk that maps paths
 * to bytes. Each record is one fixed-size string of four NUL-padded lines. Selecting an item
 * copies its record into the form; storing writes the form over that record, or appends it when
 * nothing is selected. Without a selection the current index equals the record count, the place of
 * the next append.
 */
#include "label_model.h"

#include <algorithm>
#include <cstring>

std::string LabelModel::line(const std::string& slot, int line) {
    const char* start = slot.data() + line * kLineSize;
    // The bound keeps a line without a NUL from running into the next one.
    return std::string(start, strnlen(start, kLineSize));
}

std::string LabelModel::slot_from_lines(const std::array<std::string, 4>& lines) {
    std::string slot(kRecordSize, '\0');
    for (int i = 0; i < 4; ++i) {
        // One byte stays NUL as terminator, so a 40-character line keeps its first 37.
        std::string text = lines[size_t(i)].substr(0, kLineSize - 1);
        slot.replace(size_t(i * kLineSize), text.size(), text);
    }
    return slot;
}

// A trailing partial record is ignored: 310 bytes hold 2 records. The count in held is taken
// before the cap, so the caller can tell that records were left out.
std::vector<std::string> LabelModel::records_of_file(const std::string& bytes, long* held) {
    *held = long(bytes.size() / kRecordSize);
    long count = std::min<long>(*held, kMaxRecords);
    std::vector<std::string> out;
    for (long i = 0; i < count; ++i) {
        std::string slot = bytes.substr(size_t(i * kRecordSize), kRecordSize);
        for (int l = 0; l < 4; ++l)
            if (!std::memchr(slot.data() + l * kLineSize, 0, kLineSize)) slot[size_t(l * kLineSize + 37)] = 0;
        out.push_back(slot);
    }
    return out;
}

std::vector<std::string> LabelModel::list_items() const {
    std::vector<std::string> items;
    for (const std::string& slot : records) items.push_back(line(slot, 0));
    std::sort(items.begin(), items.end());
    return items;
}

// Among records with equal first lines the lowest index wins; -1 means none matches.
int LabelModel::first_with(const std::string& firstLine) const {
    for (size_t i = 0; i < records.size(); ++i)
        if (line(records[i], 0) == firstLine) return int(i);
    return -1;
}

std::string LabelModel::invariant_violation() const {
    if (selected) {
        if (first_with(selectedText) != current) return "the selection names no first record of its text";
    } else if (current != int(records.size())) {
        return "nothing is selected but the current index is not the append position";
    }
    return "";
}

std::string LabelModel::table_bytes() const {
    std::string bytes;
    for (const std::string& slot : records) bytes += slot;
    return bytes;
}

bool LabelModel::form_unstored() const {
    bool typed = false;
    for (const std::string& l : form) typed = typed || !l.empty();
    if (!typed || !selected) return typed;
    // The form is cut as storing would cut it, so an overlong line already stored does not count
    // as a change.
    for (int i = 0; i < 4; ++i)
        if (form[size_t(i)].substr(0, kLineSize - 1) != line(records[size_t(current)], i)) return true;
    return false;
}

LabelModel::StoreResult LabelModel::store() {
    if (form[0].empty()) return StoreResult::Nothing;
    std::string slot = slot_from_lines(form);
    if (selected) {
        records[size_t(current)] = slot;
    } else {
        // Only an append can meet the limit; a full table still accepts replacements. The form is
        // kept on refusal.
        if (int(records.size()) >= kMaxRecords) return StoreResult::Full;
        records.push_back(slot);
        blockSizeKnown = true;
    }
    unsaved = true;
    selected = false;
    current = int(records.size());
    clear_form();
    return StoreResult::Stored;
}

// The item must match a record, since the index found is used unchecked.
void LabelModel::select(const std::string& item) {
    selected = true;
    selectedText = item;
    current = first_with(item);
    for (int i = 0; i < 4; ++i) form[size_t(i)] = line(records[size_t(current)], i);
}

// Needs current to index an existing record.
void LabelModel::erase() {
    records.erase(records.begin() + current);
    blockSizeKnown = true;
    // An open file is rewritten at once, so only a table without one is left unsaved.
    if (fileOpen) disk[filePath] = table_bytes();
    unsaved = !fileOpen;
    clear_form();
    selected = false;
    current = int(records.size());
}

void LabelModel::new_table() {
    records.clear();
    selected = false;
    current = 0;
    fileOpen = false;
    unsaved = false;
    blockSizeKnown = false;
    clear_form();
}

bool LabelModel::open(const std::string& path) {
    long held = 0;
    records = records_of_file(disk.at(path), &held);
    blockSizeKnown = true;
    selected = false;
    current = int(records.size());
    filePath = path;
    // A file cut at the limit does not count as open, so a later erase cannot overwrite it with
    // the shortened table.
    fileOpen = held <= kMaxRecords;
    unsaved = false;
    clear_form();
    return held > kMaxRecords;
}

void LabelModel::save(const std::string& path) {
    filePath = path;
    disk[path] = table_bytes();
    unsaved = false;
}

void LabelModel::clear_form() { form = {}; }
