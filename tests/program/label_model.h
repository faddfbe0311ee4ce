// A reference model of the label table, small enough to be right by reading it: the records in
// table order as the 152-byte slots the program keeps, the selection, the current file, the
// label list as a sorted multiset of first lines, the form's four lines and the files on disk.
// Random use drives the program and the model side by side and compares them after each step.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

class LabelModel {
public:
    static constexpr int kRecordSize = 152;
    static constexpr int kLineSize = 38;
    static constexpr int kMaxRecords = 430;

    // Slots in table order, each exactly 152 bytes.
    std::vector<std::string> records;
    bool selected = false;
    int current = 0;           // nCurrent: the selected record, or records.size()
    std::string selectedText;  // szSelected while selected
    bool fileOpen = false;
    std::string filePath;      // the file that Save writes and the title names
    std::array<std::string, 4> form;
    // The table holds changes that no file has.
    bool unsaved = false;
    // GlobalSize(hRecords) is (records + 1) slots except after New, which keeps the block.
    bool blockSizeKnown = true;
    // Every file of the test folder with the bytes it must hold.
    std::map<std::string, std::string> disk;

    // Line `line` of a slot, up to its NUL.
    static std::string line(const std::string& slot, int line);
    // A slot as the program stores the form: each line at most 37 characters, zero-padded.
    static std::string slot_from_lines(const std::array<std::string, 4>& lines);
    // The records a file opens as: whole records up to the table's limit, each line that
    // fills its 38 bytes cut to 37 characters. `held` gets the number of whole records.
    static std::vector<std::string> records_of_file(const std::string& bytes, long* held);

    // The label list's items, sorted bytewise (compare with the program's items sorted alike).
    std::vector<std::string> list_items() const;
    // The first record in table order with this first line, or -1.
    int first_with(const std::string& firstLine) const;
    // Empty when the invariant of the table holds, else what is wrong.
    std::string invariant_violation() const;
    std::string table_bytes() const;
    // The form holds text that no record has: a label not stored, or a selected one changed.
    bool form_unstored() const;

    enum class StoreResult { Nothing, Stored, Full };
    // Enter or the Label-form button.
    StoreResult store();
    // A double click on an item showing `item`.
    void select(const std::string& item);
    // A confirmed erase of the selected record; the open file is rewritten.
    void erase();
    void new_table();
    // A successful open of `path`; true when the file held more records than the table keeps.
    bool open(const std::string& path);
    // A successful save to `path` (the current file when one is open).
    void save(const std::string& path);
    void clear_form();
};
