// The user's language: the texts of the program and of the platform are written in English and
// looked up, where the environment asks for another language, in a gettext catalogue of it
// (`folder`/LANG/LC_MESSAGES/`domain`.mo), converted to Windows-1252 when it was built.
#pragma once

#include <string>
#include <vector>

namespace kernel {

// The languages the environment asks for, best first: LANGUAGE's list when it is set (also
// where the locale is "C": the program needs no locale of the system to speak a language),
// otherwise LC_ALL, LC_MESSAGES or LANG. Each name comes with its shorter forms ("de_AT.UTF-8"
// gives "de_AT", then "de"). The list ends at English, "C" or "POSIX": the program's own texts.
std::vector<std::string> wanted_languages();

// Reads the catalogue of the first wanted language that has a sound one in `folder`, and
// returns its language; "" when English is wanted or no catalogue is installed or sound (the
// texts stay English). Nothing is read when English is wanted.
std::string load_translations(const std::string& folder, const char* domain);

// Back to the English texts.
void unload_translations();

// Whether a catalogue is in use.
bool translations_active();

// Where the catalogues are: "locale" beside the program in its build folder, otherwise
// "../share/locale" from the folder of the installed program.
std::string translations_folder();

// A text in the user's language, or `english` itself. The empty text stays empty.
const char* translate(const char* english);

}  // namespace kernel
