// Every command of the program in one table; the menu's items are in its order. The blanks at
// the ends of some help lines belong to them.
#include "mainwnd/command_table.h"

#include <algorithm>

#include "dialogs/address_lists.h"
#include "dialogs/dialogs.h"
#include "dialogs/stock_dialog.h"
#include "mainwnd/mainwnd.h"
#include "mainwnd/table_commands.h"
#include "res/resource.h"
#include <translate.h>

namespace {

// Most commands are an operation on the main window and need nothing of their record.
template <auto Operation>
void Run(HWND hwnd, const Command&) {
    // The operation is a template argument, so each Run<...> is a plain function of its own and
    // its address fits CommandHandler. Whatever the operation returns is dropped.
    Operation(hwnd);
}

// StoreLabel takes no window, so it cannot go through Run, which passes one. The record names
// BTN_LABEL as its busy button and leaves handlerEnablesBusyButton false, so enabling it again is
// the dispatcher's work.
void Store(HWND, const Command&) { StoreLabel(); }

// NewTable enables the New button itself, before it moves the focus; a question answered
// with Cancel leaves the button to this handler.
void New(HWND hwnd, const Command&) {
    // The record sets handlerEnablesBusyButton, so the dispatcher leaves BTN_NEW alone and both
    // branches have to see to it. Without the else, a Cancel would leave the button disabled.
    if (QuerySaveChanges(hwnd)) NewTable(hwnd);
    else EnableWindow(ToolButtons[BTN_NEW], TRUE);
}

// BTN_PRINT is the busy button here and for the Print Labels command too, so either one holds off
// a press of the button while it runs. Both returns may leave it disabled, as the dispatcher
// enables it afterwards.
void Print(HWND hwnd, const Command&) {
    if (bSelected) {
        PrintSelectedLabel(hwnd);
        return;
    }
    MessageBox(hwnd, _("Open a file and/or double click\n on one of the labels in the listbox. "),
               _("Quorvane - No label selected to print"), MB_OK | MB_ICONINFORMATION);
}

// With changes that no file has, the question about them is the only one asked.
void Exit(HWND hwnd, const Command&) {
    // Only one of the two questions is put. The plain one gives a true value for OK alone; closing
    // its box with Esc counts as Cancel and the program stays open.
    BOOL quit = HasUnsavedWork() ? QuerySaveChanges(hwnd)
                                 : MessageBox(hwnd, _("Are you sure you want to quit?"), AppCaption, MB_OKCANCEL) == IDOK;
    if (quit) CloseMainWindow(hwnd);
}

// The edit control does the work; before any field was used there is nothing to act on.
template <UINT Message>
void ToActiveField(HWND, const Command&) {
    // The message is a template argument, which gives Cut, Copy, Paste and Delete a handler each
    // from this one body. These messages carry no parameters, hence the zeros; WM_CLEAR removes
    // the selection without touching the clipboard.
    if (hwndActiveField) SendMessage(hwndActiveField, Message, 0, 0);
}

void About(HWND hwnd, const Command&) {
    // DialogBox is modal and returns only when the dialog has ended, so the instance is still
    // there for each call of the dialog procedure and is released after the last one.
    FARPROC instance = MakeProcInstance((FARPROC)ABOUTDBPROC, hInst);
    DialogBox(hInst, "About", hwnd, instance);
    FreeProcInstance(instance);
}

// Being constexpr, the table can be read by the static_asserts below. Designated initialisers must
// keep the order in which Command declares its members, and a member left out takes its default:
// slot -1 for no button, busyButton -1 for none to disable. A button's place is {slot, control id,
// xChars, xPixels}; Cut's {.., .., 2, 126} puts it at 142 when cxChar is 8.
constexpr Command CommandTable[] = {
    {.id = IDM_FILE_NEW,
     .popup = FILE_MENU,
     .text = N_("New\tCtrl+N"),
     .statusHelp = N_("Create a new label file              "),
     .button = {BTN_NEW, IDC_TB_NEW, 1, 0},
     .busyButton = BTN_NEW,
     .handlerEnablesBusyButton = true,
     .handler = New},
    {.id = IDM_FILE_OPEN,
     .popup = FILE_MENU,
     .text = N_("Open...\tCtrl+O"),
     .statusHelp = N_("Open an existing label file         "),
     .button = {BTN_OPEN, IDC_TB_OPEN, 1, 24},
     .busyButton = BTN_OPEN,
     .handler = Run<OpenCommand>},
    // The Save command enables its button itself, on each of its paths.
    {.id = IDM_FILE_SAVE,
     .popup = FILE_MENU,
     .text = N_("Save...\tCtrl+S"),
     .statusHelp = N_("Save label file to disk             "),
     .button = {BTN_SAVE, IDC_TB_SAVE, 1, 48},
     .busyButton = BTN_SAVE,
     .handlerEnablesBusyButton = true,
     .handler = Run<SaveCommand>},
    {.id = IDM_FILE_SAVEAS,
     .popup = FILE_MENU,
     .text = N_("Save As...\tCtrl+Shift+S"),
     .statusHelp = N_("Save label file under a new name"),
     .handler = Run<SaveAsCommand>},
    {.id = IDM_FILE_PRINT,
     .popup = FILE_MENU,
     .text = N_("Print...\tCtrl+P"),
     .statusHelp = N_("Send current label to printer      "),
     .button = {BTN_PRINT, IDC_TB_PRINT, 1, 72},
     .busyButton = BTN_PRINT,
     .handler = Print},
    {.id = IDM_FILE_PRINT_LABELS,
     .popup = FILE_MENU,
     .text = N_("Print Labels..."),
     .statusHelp = N_("Print the labels on label stock"),
     .busyButton = BTN_PRINT,
     .handler = Run<PrintLabelsCommand>},
    {.id = IDM_FILE_IMPORT,
     .popup = FILE_MENU,
     .text = N_("Import..."),
     .statusHelp = N_("Add labels from a CSV or vCard file "),
     .handler = Run<ImportCommand>},
    {.id = IDM_FILE_EXPORT,
     .popup = FILE_MENU,
     .text = N_("Export..."),
     .statusHelp = N_("Write the labels to CSV or vCard    "),
     .handler = Run<ExportCommand>},
    {.id = IDM_FILE_EXIT,
     .popup = FILE_MENU,
     .text = N_("Exit\tCtrl+Q"),
     .statusHelp = N_("Exit to Windows                    "),
     .button = {BTN_EXIT, IDC_TB_EXIT, 1, 96},
     .handler = Exit},

    // The form fields keep Ctrl+C, Ctrl+X, Ctrl+V and Ctrl+Z for themselves.
    {.id = IDM_EDIT_CUT,
     .popup = EDIT_MENU,
     .text = N_("Cut"),
     .statusHelp = N_("Cut selected text to the clipboard  "),
     .button = {BTN_CUT, IDC_TB_CUT, 2, 126},
     .handler = ToActiveField<WM_CUT>},
    {.id = IDM_EDIT_COPY,
     .popup = EDIT_MENU,
     .text = N_("Copy"),
     .statusHelp = N_("Copy selected text to the clipboard "),
     .button = {BTN_COPY, IDC_TB_COPY, 2, 150},
     .handler = ToActiveField<WM_COPY>},
    {.id = IDM_EDIT_PASTE,
     .popup = EDIT_MENU,
     .text = N_("Paste"),
     .statusHelp = N_("Paste text to the active editbox   "),
     .button = {BTN_PASTE, IDC_TB_PASTE, 2, 174},
     .handler = ToActiveField<WM_PASTE>},
    {.id = IDM_EDIT_DELETE,
     .popup = EDIT_MENU,
     .text = N_("Delete"),
     .statusHelp = N_("Delete selected text              "),
     .handler = ToActiveField<WM_CLEAR>},
    {.id = IDM_EDIT_ERASE,
     .popup = EDIT_MENU,
     .text = N_("Erase Label..."),
     .separatorBefore = true,
     .handler = Run<EraseLabelCommand>},

    {.id = IDM_HELP_FORM,
     .popup = HELP_MENU,
     .text = N_("Using the form..."),
     .helpCaption = N_("HELP - Using the form"),
     .helpBody = N_("The top label is actually 4 text fields for entering label data.  Use the TAB or ENTER "
                    "keys to navigate between fields.  The bottom label is a listbox used to display the "
                    "first field of each label."),
     .handler = ShowHelp},
    {.id = IDM_HELP_SELECTING,
     .popup = HELP_MENU,
     .text = N_("Selecting records..."),
     .helpCaption = N_("HELP - Selecting records"),
     .helpBody = N_("Double-click on an item in the bottom label to select it."),
     .handler = ShowHelp},
    {.id = IDM_HELP_CREATING,
     .popup = HELP_MENU,
     .text = N_("Creating a Label...\tF1"),
     .statusHelp = N_("Help on Creating Labels"),
     .helpCaption = N_("HELP - Creating a Label"),
     .helpBody = N_("1.  Complete the Label Form.\n2.  Press the Label Form button.\n3.  The database is now updated."),
     .button = {BTN_HELP, IDC_TB_HELP, 1, 264},
     .handler = ShowHelp},
    {.id = IDM_HELP_EDITING,
     .popup = HELP_MENU,
     .text = N_("Editing a Label..."),
     .statusHelp = N_("Help on Editing Lablels"),
     .helpCaption = N_("HELP - Editing a Label"),
     .helpBody = N_("1.  Select a record.\n2.  The record appears in the form for editing."),
     .handler = ShowHelp},
    {.id = IDM_HELP_DELETING,
     .popup = HELP_MENU,
     .text = N_("Deleting a Label..."),
     .statusHelp = N_("Help on Deleting Labels"),
     .helpCaption = N_("HELP - Deleting a Label"),
     .helpBody = N_("1.  Select a record.\n2.  Press the trash can button."),
     .handler = ShowHelp},
    {.id = IDM_HELP_PRINTING,
     .popup = HELP_MENU,
     .text = N_("Priting a Label..."),
     .statusHelp = N_("Help on Printing Labels"),
     .helpCaption = N_("HELP - Printing a Label"),
     .helpBody = N_("1.  Select a record.\n2.  Press the print button."),
     .handler = ShowHelp},
    {.id = IDM_HELP_ABOUT,
     .popup = HELP_MENU,
     .text = N_("About Quorvane..."),
     .statusHelp = N_("Display information about the program"),
     .handler = About},

    // Sent by the Trash and Label-form buttons, and by Enter in a form field; their texts are
    // what a screen reader calls the buttons.
    {.id = IDM_TRASH_LABEL,
     .popup = NO_MENU,
     .text = N_("Trash"),
     .button = {BTN_TRASH, IDC_TB_TRASH, 1, 216},
     .handler = Run<TrashCommand>},
    {.id = IDM_STORE_LABEL,
     .popup = NO_MENU,
     .text = N_("Store Label"),
     .button = {BTN_LABEL, IDC_TB_LABEL, 1, 240},
     .busyButton = BTN_LABEL,
     .handler = Store},
};

// What the table promises, checked as it is compiled: one record an id, a key and a button at
// most once, each named key one the accelerator table can hold, and every button on the bar.
constexpr bool EachOnce() {
    for (const Command& a : CommandTable)
        for (const Command& b : CommandTable) {
            // Records are told apart by address, since each would otherwise clash with itself on
            // its id.
            if (&a == &b) continue;
            if (a.id == b.id) return false;
            // Commands without a key all yield {0, 0}, so flags 0 is passed over. Save (Ctrl+S)
            // and Save As (Ctrl+Shift+S) share the key 'S' but differ in FSHIFT, and so may stand
            // together.
            Shortcut key = ShortcutOf(a.text);
            if (key.flags && key == ShortcutOf(b.text)) return false;
            // Both records need a real button here: those without one share slot -1 and control id
            // 0.
            if (a.button.slot >= 0 && b.button.slot >= 0 &&
                (a.button.slot == b.button.slot || a.button.controlId == b.button.controlId))
                return false;
        }
    return true;
}
static_assert(EachOnce(), "an id, a key or a tool button is in the command table twice");
// "Ctrl+Del" or "F13" would end up as UNKNOWN_KEY and stop the build. Real flags cannot reach
// 0xFF, as the four that ShortcutOf combines do not fill the byte.
static_assert(std::ranges::none_of(CommandTable, [](const Command& c) { return ShortcutOf(c.text).flags == UNKNOWN_KEY; }),
              "a menu text names a key that the accelerator table cannot hold");
// With EachOnce ruling out a repeated slot and the next check keeping slots below TOOL_BUTTONS,
// this count means that each slot from 0 to TOOL_BUTTONS - 1 has exactly one command.
static_assert(std::ranges::count_if(CommandTable, [](const Command& c) { return c.button.slot >= 0; }) == TOOL_BUTTONS,
              "a tool bar button has no command");
static_assert(std::ranges::all_of(CommandTable, [](const Command& c) {
                  // A command outside the menu must have a button, and a help body needs a caption
                  // because ShowHelp passes both to the message box.
                  return c.text && (c.button.slot < TOOL_BUTTONS) && (c.busyButton < TOOL_BUTTONS) &&
                         (c.popup != NO_MENU || c.button.slot >= 0) && (!c.helpBody || c.helpCaption);
              }),
              "a command lacks its text, or names a button the bar does not have");

}  // namespace

// The entries follow MenuPopup, from FILE_MENU (0) to HELP_MENU (2). A popup added to the enum
// needs its entry at the same place; a list too short still compiles and leaves zeroed entries at
// the end.
const MenuBarPopup MenuBar[MENU_POPUPS] = {
    {IDM_FILE_POPUP, N_("File"), N_("Create, open, save, or quit           ")},
    {IDM_EDIT_POPUP, N_("Edit"), N_("Cut, copy, paste, or delete")},
    {IDM_HELP_POPUP, N_("Help"), N_("Display help information              ")},
};

// The table has static storage, so the span and the pointers returned below stay valid for the
// whole run.
std::span<const Command> Commands() { return CommandTable; }

// EachOnce makes ids unique, so the first match is the only one. An id without a record gives
// null.
const Command* FindCommand(UINT id) {
    for (const Command& c : CommandTable)
        if (c.id == id) return &c;
    return nullptr;
}

const Command* FindToolCommand(WORD controlId) {
    // The slot is tested first because records without a button have control id 0: a search for 0
    // would otherwise return Save As, the first of them.
    for (const Command& c : CommandTable)
        if (c.button.slot >= 0 && c.button.controlId == controlId) return &c;
    return nullptr;
}

// For 0 to TOOL_BUTTONS - 1 the checks above guarantee a result, and a higher slot gives null. Do
// not pass -1: it means "no button" and would match Save As.
const Command* FindToolSlot(int slot) {
    for (const Command& c : CommandTable)
        if (c.button.slot == slot) return &c;
    return nullptr;
}

void ShowHelp(HWND hwnd, const Command& command) {
    // The table holds the texts untranslated, since it is built at compile time; they are
    // translated here, each time the box is shown. A record that uses this handler must have both
    // helpBody and helpCaption.
    MessageBox(hwnd, _(command.helpBody), _(command.helpCaption), MB_OK | MB_ICONINFORMATION);
}
