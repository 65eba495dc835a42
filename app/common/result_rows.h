// A table of the recorder's answers and how a page reports each: the box
// (section, key), its kind and the control that takes the focus afterwards.
// Settings pages list their save's codes in it (app/core/settings_page.h);
// a routine that reports outside that model walks a table the same way.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ov/msgbox.h"
#include "ov/types.h"

// How a result row shows its code.
enum class save_box : uint8_t {
    error,        // an error box of (section, key)
    name_hint,    // the name hint box with the caption of (section, key)
    information,  // an information box of (section, key)
    warning,      // a warning box of (section, key)
    valid_wanted, // "please enter a valid <caption of (section, key)>"
    range,        // the range box of (section, key) between minimum and maximum
    none,         // nothing: the code is no failure to tell
};

// A recorder's answer that the page reports its own way.
struct save_result_row {
    int code;
    const char* section;
    const char* key;
    save_box box = save_box::error;
    intptr_t focus = 0; // the control that takes the focus after the box; 0 none
    // The range box's bounds; bounds, when given, reads them at the time.
    uint32_t minimum = 0;
    uint32_t maximum = 0;
    void (*bounds)(uint32_t* minimum, uint32_t* maximum) = nullptr;
    // The focused control is emptied first (a password to type again).
    bool empty_focus = false;
};

// A warning box with an OK button.
constexpr int kMsgBoxWarning = static_cast<int>(MSGBOX_ICON_SYS3 | MSGBOX_OK);

// A row of this code stands for every code the table does not list (in
// place of ("commons", "savefailed_code")).
constexpr int kAnyOtherResult = INT32_MIN;

// The row of code in rows (the any-other row for a code not listed), or null.
const save_result_row* find_result_row(const save_result_row* rows, size_t count, int code);
// Shows row's box over window and moves the focus to its control (a control
// of window).
void show_result_row(HWND window, const save_result_row& row);
// Reports code through rows: its row's box and focus, else ("commons",
// "savefailed_code") with the code. Nothing for 0.
void report_result(HWND window, const save_result_row* rows, size_t count, int code);

template <size_t N> void report_result(HWND window, const save_result_row (&rows)[N], int code) {
    report_result(window, rows, N, code);
}
