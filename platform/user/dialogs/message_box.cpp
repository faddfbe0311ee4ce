// MessageBox: the caption, the text with its line breaks, an icon, and a centred row of buttons;
// modal, with the owner disabled until a button is pressed.
#include "message_box.h"

#include <algorithm>

#include <translate.h>

#include "user/icons.h"
#include "user/metrics.h"

namespace user {

namespace {

struct ButtonSpec {
    const char* text;
    int id;
};

// The order here is the order on screen and the one the default-button index counts in. The list
// is never empty, since unknown types fall back to OK; the size() - 1 in the callers relies on
// that.
std::vector<ButtonSpec> buttons_for(UINT style) {
    switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{_("OK"), IDOK}, {_("Cancel"), IDCANCEL}};
    case MB_ABORTRETRYIGNORE: return {{_("&Abort"), IDABORT}, {_("&Retry"), IDRETRY}, {_("&Ignore"), IDIGNORE}};
    case MB_YESNOCANCEL: return {{_("&Yes"), IDYES}, {_("&No"), IDNO}, {_("Cancel"), IDCANCEL}};
    case MB_YESNO: return {{_("&Yes"), IDYES}, {_("&No"), IDNO}};
    case MB_RETRYCANCEL: return {{_("&Retry"), IDRETRY}, {_("Cancel"), IDCANCEL}};
    default: return {{_("OK"), IDOK}};
    }
}

// 0 means that the box has no icon, and the layout then reserves neither icon nor gap.
WORD icon_id(UINT style) {
    switch (style & MB_ICONMASK) {
    case MB_ICONHAND: return 32513;
    case MB_ICONQUESTION: return 32514;
    case MB_ICONEXCLAMATION: return 32515;
    case MB_ICONASTERISK: return 32516;
    default: return 0;
    }
}

bool has_button(UINT style, int id) {
    for (const ButtonSpec& b : buttons_for(style))
        if (b.id == id) return true;
    return false;
}

BOOL message_box_procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    MessageBoxExtension* box = message_box_of(hwnd);
    // FALSE hands the message on to the default dialog handling.
    if (!box) return FALSE;
    switch (message) {
    case WM_INITDIALOG: {
        std::vector<ButtonSpec> buttons = buttons_for(box->style);
        // The default-button bits shifted down give an index: the third button is 2, cut to 1 in a
        // Yes/No box. MessageBox computes the same index for BS_DEFPUSHBUTTON, and the two must
        // agree so that the focused button is also the one drawn as default.
        size_t index = std::min<size_t>((box->style & MB_DEFMASK) >> 8, buttons.size() - 1);
        set_dialog_focus(hwnd, GetDlgItem(hwnd, buttons[index].id));
        return FALSE;  // the focus is where it belongs already
    }
    case WM_COMMAND: {
        int id = int(wParam);
        // Esc cancels; a box without Cancel takes it as OK when OK is all it has.
        if (id == IDCANCEL && !has_button(box->style, IDCANCEL)) {
            // WM_CLOSE arrives here as IDCANCEL too, through the default handling. A Yes/No or
            // Abort/Retry/Ignore box therefore stays open until one of its own buttons is chosen.
            if ((box->style & MB_TYPEMASK) == MB_OK) EndDialog(hwnd, IDOK);
            return TRUE;
        }
        if (has_button(box->style, id)) EndDialog(hwnd, id);
        return TRUE;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // BeginPaint and EndPaint are needed even without an icon: they validate the window, which
        // would otherwise keep getting WM_PAINT.
        HDC hdc = BeginPaint(hwnd, &ps);
        if (box->icon) DrawIcon(hdc, box->icon_rect.left, box->icon_rect.top, box->icon);
        EndPaint(hwnd, &ps);
        return TRUE;
    }
    default: return FALSE;
    }
}

}  // namespace

MessageBoxExtension* message_box_of(HWND hwnd) {
    Window* w = window_from_handle(hwnd);
    return w ? dynamic_cast<MessageBoxExtension*>(w->extension.get()) : nullptr;
}

}  // namespace user

using namespace user;

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
    if (owner && !IsWindow(owner)) owner = HWND();
    // A child given as owner is replaced by its top-level window, so that the whole window is
    // disabled and the box is centred over it.
    if (Window* o = window_from_handle(owner)) owner = top_level_of(o)->handle;
    auto box = std::make_unique<MessageBoxExtension>();
    box->style = style;
    box->text = text ? text : "";
    // Only a null caption becomes the translated "Error"; an empty one stays empty.
    box->caption = caption ? caption : _("Error");
    box->icon = icon_id(style) ? system_icon(icon_id(style)) : HICON();
    // Measured as the static control that shows it draws it.
    box->text_format = DT_LEFT | DT_NOPREFIX | DT_WORDBREAK | DT_EXPANDTABS;

    // The system font sets the measures, as it does for the text.
    HDC ic = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
    TEXTMETRIC tm{};
    GetTextMetrics(ic, &tm);
    // At least 1, so that no measure built on these collapses to zero.
    int cw = std::max<int>(tm.tmAveCharWidth, 1), ch = std::max<int>(tm.tmHeight, 1);
    int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    int margin = 2 * cw;
    int iconSize = box->icon ? GetSystemMetrics(SM_CXICON) : 0;
    int iconGap = box->icon ? 2 * cw : 0;
    // Text wraps at five eighths of the screen less margins and icon. With a 640 pixel screen, cw
    // 8 and a 32 pixel icon that is 400 - 32 - 32 - 16 = 320; it never drops below 20 characters.
    int maxTextWidth = std::max(screenWidth * 5 / 8 - 2 * margin - iconSize - iconGap, 20 * cw);
    RECT measured{0, 0, int16_t(maxTextWidth), 0};
    // DT_CALCRECT draws nothing and only fits the rectangle to the text. Empty text is measured as
    // a space, so that it still takes up a line.
    DrawText(ic, box->text.empty() ? " " : box->text.c_str(), -1, &measured,
             box->text_format | DT_CALCRECT);
    std::vector<ButtonSpec> buttons = buttons_for(style);
    int buttonWidth = 10 * cw, buttonHeight = ch + ch / 2 + 2, buttonGap = 2 * cw;
    // All buttons get the width of the widest label. The '&' is left out of the measuring because
    // it marks the access key and is not drawn.
    for (const ButtonSpec& b : buttons) {
        std::string shown;
        for (const char* p = b.text; *p; ++p)
            if (*p != '&') shown += *p;
        buttonWidth = std::max(buttonWidth, int(LOWORD(GetTextExtent(ic, shown.c_str(), int(shown.size())))) + 4 * cw);
    }
    DeleteDC(ic);

    int textWidth = measured.right - measured.left, textHeight = measured.bottom - measured.top;
    int rowWidth = int(buttons.size()) * buttonWidth + int(buttons.size() - 1) * buttonGap;
    int clientWidth = std::max(margin + iconSize + iconGap + textWidth + margin, rowWidth + 2 * margin);
    int upper = std::max(iconSize, textHeight);
    int clientHeight = margin + upper + margin + buttonHeight + margin;
    // The lower of icon and text is centred against the taller: with margin 16, icon 32 and text
    // 16, the icon starts at 16 and the text at 24.
    int textTop = margin + (upper - textHeight) / 2;
    box->icon_rect = {margin, margin + (upper - iconSize) / 2, margin + iconSize,
                      margin + (upper - iconSize) / 2 + iconSize};
    box->text_rect = {margin + iconSize + iconGap, textTop,
                      margin + iconSize + iconGap + textWidth + 1, textTop + textHeight};

    DialogLayout layout;
    layout.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE;
    layout.ex_style = WS_EX_DLGMODALFRAME;
    layout.caption = box->caption;
    layout.base_width = cw;
    layout.base_height = ch;
    DialogItemLayout label;
    label.class_name = "static";
    label.text = box->text;
    label.id = -1;
    label.rect = box->text_rect;
    label.style = SS_LEFT | SS_NOPREFIX;
    layout.items.push_back(label);
    int rowLeft = (clientWidth - rowWidth) / 2, rowTop = clientHeight - margin - buttonHeight;
    size_t defaultIndex = std::min<size_t>((style & MB_DEFMASK) >> 8, buttons.size() - 1);
    for (size_t i = 0; i < buttons.size(); ++i) {
        DialogItemLayout item;
        item.class_name = "button";
        item.text = buttons[i].text;
        item.id = buttons[i].id;
        int left = rowLeft + int(i) * (buttonWidth + buttonGap);
        item.rect = {left, rowTop, left + buttonWidth, rowTop + buttonHeight};
        // Only the first button starts a group, so the arrow keys move through the whole row.
        item.style = (i == defaultIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_TABSTOP |
                     (i == 0 ? WS_GROUP : 0);
        layout.items.push_back(item);
    }

    // The frame is added because dialog_position places the outer window, while the layout wants
    // the client area inside it.
    Decoration d = decoration_for(layout.style, layout.ex_style, false, false);
    int windowWidth = clientWidth + d.left + d.right, windowHeight = clientHeight + d.top + d.bottom;
    POINT at = dialog_position(owner, windowWidth, windowHeight);
    layout.client = {at.x + d.left, at.y + d.top, at.x + d.left + clientWidth, at.y + d.top + clientHeight};

    // Must be read before the owner is disabled below. An owner that was already disabled, say by
    // another modal dialog, must not be enabled when this box fails to open.
    bool ownerWasDisabled = owner && !IsWindowEnabled(owner);
    if (owner) EnableWindow(owner, FALSE);
    HINSTANCE instance;
    if (Window* o = window_from_handle(owner)) instance = o->instance;
    // The box's data moves into the dialog here, so `box` is empty afterwards; the layout holds
    // its own copies of the texts.
    HWND dialog = build_dialog(layout, owner, instance, message_box_procedure, 0, std::move(box));
    if (!dialog) {
        if (owner && !ownerWasDisabled) EnableWindow(owner, TRUE);
        // 0 tells the caller that no box was shown, as no button has that id.
        return 0;
    }
    if (style & MB_ICONMASK) MessageBeep(style & MB_ICONMASK);  // the sound of its kind
    return run_modal_dialog(dialog, owner, ownerWasDisabled);
}
