// The program's commands, one record each: where the menu shows it and with what text, the key
// that gives it, its help line in the status bar, its help box, the tool bar button that sends
// it, and what it does. The menu, the accelerator table, the help lines, the tool bar and the
// dispatcher are all made from this one table.
#pragma once

#include <windows.h>

#include <span>

// The popups of the menu bar, in their order; NO_MENU for a command only a button or a key sends.
enum MenuPopup { NO_MENU = -1, FILE_MENU, EDIT_MENU, HELP_MENU, MENU_POPUPS };

// A popup of the menu bar: its title and the help line shown while it is highlighted. No
// message names a popup by its id; an item of that id would show the popup's help line.
struct MenuBarPopup {
    WORD id;
    LPCSTR title;
    LPCSTR help;
};
extern const MenuBarPopup MenuBar[MENU_POPUPS];

// A key of the accelerator table: FVIRTKEY with FCONTROL, FSHIFT and FALT, and a virtual key.
struct Shortcut {
    BYTE flags;
    WORD key;
    constexpr bool operator==(const Shortcut&) const = default;
};

// A tool bar button: its place in ToolButtons, its control id, and its x, which is
// xChars * cxChar + xPixels so that the groups move with the display font and never with the
// width of the bar.
struct ToolButtonPlace {
    int slot = -1;  // none
    WORD controlId = 0;
    int xChars = 0;
    int xPixels = 0;
};

struct Command;
using CommandHandler = void (*)(HWND hwnd, const Command& command);

struct Command {
    UINT id;
    MenuPopup popup;
    // What the menu shows (and a screen reader calls the command's button): after a tab, the
    // shortcut's name, which is the accelerator. Marked for translation, as the menu shows it.
    LPCSTR text;
    bool separatorBefore = false;
    LPCSTR statusHelp = nullptr;  // none: the help pane is left empty
    LPCSTR helpCaption = nullptr;  // the help box of a help command
    LPCSTR helpBody = nullptr;
    ToolButtonPlace button = {};
    // The button disabled while the command runs, so that a second press cannot start it again;
    // -1 for none. The dispatcher enables it again afterwards, unless the handler does so itself
    // at the point the command needs it.
    int busyButton = -1;
    bool handlerEnablesBusyButton = false;
    CommandHandler handler = nullptr;
};

std::span<const Command> Commands();
const Command* FindCommand(UINT id);
const Command* FindToolCommand(WORD controlId);
const Command* FindToolSlot(int slot);

// The key a menu text names after its tab ("Save...\tCtrl+S"): Ctrl+, Shift+ and Alt+ in any
// order, then a letter, a digit or F1 to F12. No key: flags 0. A name this reader does not
// know: UNKNOWN_KEY, which the table refuses when it is compiled.
inline constexpr BYTE UNKNOWN_KEY = 0xFF;
constexpr Shortcut ShortcutOf(LPCSTR text) {
    auto skip = [](LPCSTR& s, LPCSTR prefix) {
        LPCSTR p = s;
        for (; *prefix; ++p, ++prefix)
            if (*p != *prefix) return false;
        s = p;
        return true;
    };
    if (!text) return {0, 0};
    while (*text && *text != '\t') ++text;
    if (!*text++) return {0, 0};
    BYTE flags = FVIRTKEY;
    for (;;) {
        if (skip(text, "Ctrl+")) flags |= FCONTROL;
        else if (skip(text, "Shift+")) flags |= FSHIFT;
        else if (skip(text, "Alt+")) flags |= FALT;
        else break;
    }
    char c = text[0];
    if (((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) && !text[1]) return {flags, WORD(c)};
    if (c == 'F') {
        int n = 0;
        LPCSTR d = text + 1;
        for (; *d >= '0' && *d <= '9' && n <= 12; ++d) n = n * 10 + (*d - '0');
        if (d > text + 1 && !*d && n >= 1 && n <= 12) return {flags, WORD(VK_F1 + n - 1)};
    }
    return {UNKNOWN_KEY, 0};
}

// The help box of a help command.
void ShowHelp(HWND hwnd, const Command& command);
