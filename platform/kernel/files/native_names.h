// File names between the program and the file system: the program spells them in
// Windows-1252, the file system in UTF-8. Every file call of the kernel and every listing of the
// file dialogs converts here.
#pragma once

#include <string>

namespace kernel {

// What stands for a character of a name that Windows-1252 cannot spell, and for each byte of a
// name that is not UTF-8.
constexpr char name_replacement = '?';

// The file system's form of a path the program spells. A part that program_name() gave out
// with replacement characters turns back into the name it stands for, unless a file of the
// plainly converted name is there too.
std::string native_path(const std::string& path);

// The program's spelling of the entry `name` (UTF-8, as a listing gives it) of the folder
// `native_folder`. A name Windows-1252 cannot spell whole is remembered, so that native_path()
// finds the entry again from what is shown.
std::string program_name(const std::string& native_folder, const std::string& name);

// The program's spelling of a whole path from the file system (the current folder).
std::string program_path(const std::string& native);

}  // namespace kernel
