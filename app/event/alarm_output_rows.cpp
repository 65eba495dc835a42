/*
 * Shows the recorder's local alarm outputs as checkable rows and turns on the page's Apply button
 * when the user changes a check. exceptionset_fill_outputs reads each output's record through
 * event_settings() and takes the checks from a 32-bit mask. The list's callback finds the button
 * through the list's parent, so the list must be a direct child of the page that holds it.
 */
#include "app/event/alarm_output_rows.h"

#include <cstdio>
#include <cstring>

#include "app/common/app_ids.h"
#include "app/common/captions.h"
#include "app/core/display_state.h"
#include "app/event/alarm_page.h"
#include "app/event/event_sources.h"
#include "base/display_model.h"
#include "ov/ctrl/listview.h"
#include "ov/message.h"
#include "ov/sysres.h"
#include "ov/video.h"
#include "ov/window.h"

namespace {

// The output's name: the first field after the record's head, not always
// terminated.
constexpr size_t kOutputNameBytes = sizeof(alarm_out_record::name);

bool Valid(HWND w) {
    return w && w != HWND_INVALID && IsWindow(w);
}

// With a font 20 high a row is 30 on an auxiliary output and 40 elsewhere.
int RowHeight() {
    const int display = CurrentDisplayIndex;
    const int font = get_display_font_height(display);
    return IsAuxOutput(display) ? font * 3 / 2 : font * 2;
}

void SetCell(HWND list, LRESULT row, int column, const char* text) {
    ListViewSubItemRecord cell{};
    cell.column = column;
    cell.text = const_cast<char*>(text);
    cell.textColor = SysPixelIndex[SYSPIXEL_WHITE];
    SendMessage(list, LISTVIEW_SET_SUBITEM, static_cast<WPARAM>(row),
                reinterpret_cast<LPARAM>(&cell));
}

} // namespace

extern "C" {

void exceptionset_fill_outputs(HWND list, uint32_t local_outputs) {
    if (!Valid(list)) return;
    SendMessage(list, LISTVIEW_DELETE_ALL, 0, 0);
    const int outputs = g_dev_ability ? g_dev_ability->alarm_outputs : 0;
    const char* local = find_caption("commons", "local");
    bool all = true;
    for (int i = 0; i < outputs; ++i) {
        uint8_t record[SIM_ALARM_OUT_CONFIG_SIZE] = {};
        event_settings().read_alarm_out(i, record);
        ListViewItemRecord item{};
        item.value = i;
        item.height = RowHeight();
        item.flags = LISTVIEW_ROW_CHECK_ZONE;
        const LRESULT row =
            SendMessage(list, LISTVIEW_ADD_ITEM, 0, reinterpret_cast<LPARAM>(&item));
        // A row that was not added is left out before all is updated, so it does not count for the
        // header box.
        if (row == -1 || row == 0) continue;
        char port[64] = "";
        if (local) snprintf(port, sizeof port, "%s->%d", local, i + 1);
        // One zeroed byte more than the field, so a name that fills it is still terminated.
        char name[kOutputNameBytes + 1] = {};
        memcpy(name, record + SIM_ALARM_OUT_NAME_OFFSET, kOutputNameBytes);
        SetCell(list, row, 0, port);
        SetCell(list, row, 1, name);
        // The test of i comes first because a shift by 32 or more is undefined; outputs from 32 on
        // stay unchecked. With local_outputs 5, rows 0 and 2 are checked, and row 1 clears the
        // header box.
        const bool checked = i < 32 && (local_outputs >> i & 1u);
        if (checked) SendMessage(list, LISTVIEW_CHECK_ITEM, 0, static_cast<LPARAM>(row));
        all = all && checked;
    }
    SendMessage(list, LISTVIEW_SET_HEADER_CHECK,
                all ? LISTVIEW_HEAD_CHECKED : LISTVIEW_HEAD_UNCHECKED, 0);
}

void exceptionset_enable_apply(HWND page) {
    const HWND apply = GetDlgItem(page, kPageApplyId);
    if (Valid(apply)) SendMessage(apply, WMSG_ENABLE, 1, 0);
}

int exceptionset_list_notify(HWND list, intptr_t, int code, uintptr_t) {
    if (code >= LISTVIEW_NOTE_CHECKED && code <= LISTVIEW_NOTE_ALL_UNCHECKED)
        exceptionset_enable_apply(GetParent(list));
    return 0;
}

} // extern "C"
