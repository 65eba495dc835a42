/*
 * Looks up a result code in a caller's table and shows the box its row describes, then moves the
 * focus. report_result ties the steps together and falls back to a general box with the code when
 * no row fits.
 */
#include "app/common/result_rows.h"

#include "app/common/message_box.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/window.h"

// An exact match wins wherever the any-other row stands. Null rows give null.
const save_result_row* find_result_row(const save_result_row* rows, size_t count, int code) {
    const save_result_row* other = nullptr;
    for (size_t i = 0; rows && i < count; ++i) {
        if (rows[i].code == code) return &rows[i];
        if (rows[i].code == kAnyOtherResult) other = &rows[i];
    }
    return other;
}

void show_result_row(HWND window, const save_result_row& row) {
    switch (row.box) {
        case save_box::error:
            show_msg_box(window, row.section, row.key, kMsgBoxError);
            break;
        case save_box::name_hint:
            show_name_hint_box(window, row.section, row.key);
            break;
        case save_box::information:
            show_msg_box(window, row.section, row.key, kMsgBoxInfo);
            break;
        case save_box::warning:
            show_msg_box(window, row.section, row.key, kMsgBoxWarning);
            break;
        case save_box::valid_wanted:
            show_valid_wanted_box(window, row.section, row.key);
            break;
        case save_box::range: {
            uint32_t minimum = row.minimum, maximum = row.maximum;
            // The locals start with the row's fixed bounds, so a bound the callback leaves alone
            // keeps that value.
            if (row.bounds) row.bounds(&minimum, &maximum);
            show_range_error_box(window, row.section, row.key, minimum, maximum);
            break;
        }
        // Shows nothing, but the focus step below still runs.
        case save_box::none:
            break;
    }
    if (!row.focus) return;
    const HWND focus = GetDlgItem(window, row.focus);
    if (focus == HWND_INVALID || !IsWindow(focus)) return;
    if (row.empty_focus) SetWindowText(focus, "");
    SetFocusChild(focus);
}

void report_result(HWND window, const save_result_row* rows, size_t count, int code) {
    // Checked before the lookup, or an any-other row would report success as a failure.
    if (code == 0) return;
    if (const save_result_row* row = find_result_row(rows, count, code)) {
        show_result_row(window, *row);
        return;
    }
    show_code_msg_box(window, "commons", "savefailed_code", code);
}
