// The user's language. Every text the user reads is written in English and marked: _() where
// it is used, N_() where it stands in a table that is translated where it is shown (the
// resources, the menus' help lines). Where the environment asks for a language whose catalogue
// is installed, a marked text reads in that language, in Windows-1252; otherwise it is the
// English text itself.
#pragma once

#include <string>

#include "windows.h"

LPCSTR Translate(LPCSTR english);

// The program's text (Windows-1252) as a terminal and the error output read it: UTF-8.
std::string TerminalText(LPCSTR text);

#define _(english) Translate(english)
#define N_(english) english
