// A small test window that hosts controls and records what they tell it.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "robot/robot.h"

namespace harness {

// Hosts controls in a plain window and records what they report to it. start() empties the
// records, stores the callback that makes the children and runs a program whose window calls it on
// WM_CREATE. From then on the window procedure adds an entry for each WM_COMMAND and WM_DRAWITEM.
// Tests read copies of these shared lists through notes_of and draws_of, which let the program go
// idle first.
struct Note {
    int id;
    int code;
};

// Says only whether a DC was given, since the DC itself is of no use once the message has been
// handled.
struct DrawNote {
    UINT type;
    UINT id;
    UINT action;
    UINT state;
    bool has_dc;
    RECT rect;
};

inline std::vector<Note> notes;
inline std::vector<DrawNote> draws;
// Must be set before the window is created, because WM_CREATE is what reads it.
inline std::function<void(HWND)> make_children;

inline LRESULT host_procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        if (make_children) make_children(hwnd);
        return 0;
    // The id is in wParam and the code in the high word of lParam. The code is read as signed, so
    // 0xFFFE is kept as -2.
    case WM_COMMAND: notes.push_back({int(wParam), int(int16_t(HIWORD(lParam)))}); return 0;
    case WM_DRAWITEM: {
        auto* d = LPARAM_PTR(DRAWITEMSTRUCT*, lParam);
        draws.push_back({d->CtlType, d->CtlID, d->itemAction, d->itemState, bool(d->hDC), d->rcItem});
        HBRUSH b = CreateSolidBrush((d->itemState & ODS_SELECTED) ? RGB(0, 0, 0) : RGB(200, 200, 200));
        FillRect(d->hDC, &d->rcItem, b);
        DeleteObject(b);
        return TRUE;
    }
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

// Starts a program with a 400x300 host window whose WM_CREATE calls `children`.
inline HWND start(robot::Robot& robot, std::function<void(HWND)> children) {
    // The lists outlive a test, so notes from the one before are dropped here.
    notes.clear();
    draws.clear();
    make_children = std::move(children);
    robot.start([] {
        WNDCLASS wc{};
        wc.style = CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = host_procedure;
        wc.hInstance = robot::program_instance();
        wc.hbrBackground = HBRUSH(GetStockObject(WHITE_BRUSH));
        wc.lpszClassName = "ControlHost";
        RegisterClass(&wc);
        HWND main = CreateWindow("ControlHost", "Controls", WS_OVERLAPPEDWINDOW, 20, 20, 420, 340, HWND(),
                                 HMENU(), robot::program_instance(), nullptr);
        ShowWindow(main, SW_SHOWNORMAL);
        UpdateWindow(main);
        return robot::message_loop();
    });
    robot.idle();
    return robot.find_window("ControlHost");
}

inline HWND child(HWND parent, const char* cls, const char* text, DWORD style, int x, int y, int w, int h,
                  int id) {
    // For a child window the menu argument carries the control's id.
    return CreateWindow(cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent, HMENU(WORD(id)),
                        robot::program_instance(), nullptr);
}

inline std::vector<Note> notes_of(robot::Robot& robot) {
    robot.idle();
    return robot.run([] { return notes; });
}
inline void clear_notes(robot::Robot& robot) {
    robot.run([] {
        notes.clear();
        draws.clear();
        return 0;
    });
}
inline std::vector<DrawNote> draws_of(robot::Robot& robot) {
    robot.idle();
    return robot.run([] { return draws; });
}
// Tells only that such a note exists, not how often or in what order it came.
inline bool has_note(const std::vector<Note>& v, int id, int code) {
    for (const Note& n : v)
        if (n.id == id && n.code == code) return true;
    return false;
}

}  // namespace harness
