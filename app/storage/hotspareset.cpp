// The hot-spare dialog over the RAID page's chosen free disk: the disk
// becomes the spare of every array (global) or of one array, exactly one
// choice at a time.
#include <cstdio>

#include "app/common/control_rows.h"
#include "app/common/dialog_background.h"
#include "app/common/foot_buttons.h"
#include "app/common/layout.h"
#include "app/common/modal_dialog.h"
#include "app/common/page_background.h"
#include "app/common/raid_errors.h"
#include "app/common/window_state.h"
#include "app/common/window_tail.h"
#include "app/storage/raid.h"
#include "app/storage/raid_device.h"
#include "app/storage/raid_disk_boxes.h"
#include "base/display_model.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/static.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/window.h"

namespace {

// Runs a modal dialog that sends the adapter a hot-spare setting for one disk. Init reads the
// adapter's abilities, builds the controls from them and reads the disk. Each click on a choice
// goes through Choose, which leaves a single box ticked. The ticks themselves hold the choice
// until Ok turns them into a global flag and an array mask; spare_state keeps only what Init read.
constexpr const char* kSection = "hotspareset";
constexpr intptr_t kDiskId = 19936;
constexpr intptr_t kTypeId = 19937;
constexpr intptr_t kGlobalId = 19938;

constexpr DWORD kVisibleChild = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kValueStyle = kVisibleChild | STATIC_TYPE_EDIT_FRAMED_TEXT;
constexpr DWORD kChoiceStyle = kVisibleChild | BUTTON_STYLE_EDIT_FRAME | BUTTON_TYPE_RADIO;
constexpr DWORD kBottomCorners = WEXSTYLE_CORNER_BOTTOM_LEFT | WEXSTYLE_CORNER_BOTTOM_RIGHT;
constexpr int kTextSize = 32;
constexpr int kBoxesPerRow = 2;

constexpr control_row kRows[] = {
    {"pd", STATIC_CLASS_NAME, kDiskId, kValueStyle, 0, true},
    {"type", STATIC_CLASS_NAME, kTypeId, kValueStyle},
    foot_button("ok", DIALOG_ID_OK),
    foot_button("cancel", DIALOG_ID_CANCEL),
};
constexpr row_table kTable = row_table_of(kSection, kRows);
// Kept out of kRows because Init creates it only when the adapter's ability has the global spare
// bit.
constexpr control_row kGlobalRow{"global", BUTTON_CLASS_NAME, kGlobalId, kChoiceStyle,
                                 kBottomCorners};

struct spare_state {
    raid_ability ability{};
    // Set only after a successful read, so a negative value tells Ok that there is no disk to
    // send.
    int disk = -1;      // the disk's index on the adapter, -1 when unread
    int read_code = -1; // the adapter's answer to the disk's read
};

bool Global(const raid_ability& a) {
    return (a.hot_spare & SIM_RAID_SPARE_GLOBAL) != 0;
}

void Tick(HWND dialog, intptr_t id, bool on) {
    SendDlgItemMessage(dialog, id, BUTTON_SET_CHECK, on ? BUTTON_CHECKED : 0, 0);
}

bool Ticked(HWND dialog, intptr_t id) {
    return SendDlgItemMessage(dialog, id, BUTTON_GET_CHECK, 0, 0) == BUTTON_CHECKED;
}

// A box per array the adapter answers for, two abreast below the global
// choice, named as the array is.
void CreateArrayBoxes(HWND dialog, const spare_state& s) {
    const ControlResource* box = layout_record(kSection, "arraybox");
    if (!box) return;
    int made = 0;
    // The control id follows the array index i, while the position follows made, so a skipped
    // array leaves no hole. If arrays 0, 2 and 3 answer, their ids end in +0, +2 and +3, but they
    // sit at row 0 left, row 0 right and row 1 left.
    for (int i = 0; i < s.ability.max_arrays; ++i) {
        raid_array_record a{};
        if (raid_calls().array(i, &a) != 0) continue;
        char caption[kTextSize];
        // An empty name falls back to the array's number counted from 1. The precision in the
        // other branch stops the copy at the field's size, even if no terminator fits in it.
        if (a.name[0])
            snprintf(caption, sizeof caption, "%.*s", SIM_RAID_NAME_SIZE, a.name);
        else
            snprintf(caption, sizeof caption, "%d", i + 1);
        CreateWindowEx(BUTTON_CLASS_NAME, caption, kChoiceStyle, kBottomCorners,
                       kRaidDiskBoxBase + i, box->x + box->w * (made % kBoxesPerRow),
                       box->y + box->h * (made / kBoxesPerRow), box->w, box->h, dialog, 0);
        ++made;
    }
}

void Init(HWND dialog, spare_state* s) {
    // Must come first: the global row, the array boxes and the default tick all depend on it.
    s->ability = read_raid_ability();
    create_rows(dialog, kTable, {.display = MainDisplayIndex});
    if (Global(s->ability)) create_row(dialog, kTable, kGlobalRow);
    CreateArrayBoxes(dialog, *s);
    SetFocusChild(GetDlgItem(dialog, DIALOG_ID_CANCEL));
    raid_disk_record d{};
    // Read after the rows exist, since the number goes into one of them. On failure that field
    // stays unfilled and the code is kept for Ok.
    s->read_code = raid_calls().disk(raid_selected_row, &d);
    if (s->read_code == 0) {
        s->disk = d.index;
        char text[kTextSize];
        snprintf(text, sizeof text, "%d", d.index + 1);
        SetDlgItemText(dialog, kDiskId, text);
    }
    Tick(dialog, Global(s->ability) ? kGlobalId : kRaidDiskBoxBase, true);
}

// One choice at a time: the one just made.
void Choose(HWND dialog, const spare_state& s, intptr_t id) {
    Tick(dialog, kGlobalId, false);
    // Walks the whole index range, so it needs no record of which arrays were given a box.
    for (int i = 0; i < s.ability.max_arrays; ++i)
        Tick(dialog, kRaidDiskBoxBase + i, false);
    Tick(dialog, id, true);
}

// A disk that could not be read has no number to send: its read's answer
// is shown instead.
void Ok(HWND dialog, const spare_state& s) {
    if (s.disk < 0) {
        show_raid_error_box(dialog, s.read_code);
        return;
    }
    // Bit i stands for array i: a tick on array 2 alone sends 4, and the global choice sends 0
    // with the flag set to 1.
    uint32_t arrays = 0;
    for (int i = 0; i < s.ability.max_arrays; ++i)
        if (Ticked(dialog, kRaidDiskBoxBase + i)) arrays |= 1u << i;
    const int code = raid_calls().set_hot_spare(s.disk, Ticked(dialog, kGlobalId) ? 1 : 0, arrays);
    // A refusal leaves the dialog open with its ticks unchanged, so another choice can be tried.
    if (code != 0) {
        show_raid_error_box(dialog, code);
        return;
    }
    EndDialog(dialog, 0);
}

constexpr window_tail kTail{window_kind::modal_dialog, ipcadding_paint_background};

LRESULT hotspareset_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam) {
    spare_state* s = window_state<spare_state>(dialog);
    switch (message) {
        case WMSG_INIT_DIALOG:
            if (s) Init(dialog, s);
            return 0;
        case WMSG_COMMAND: {
            // Without state, commands go to the shared tail instead. Array ids are accepted from
            // the base up to, but not including, base plus max_arrays, the same range that Choose
            // and Ok walk.
            if (!s) break;
            const intptr_t id = LOWORD(wParam);
            if (id == DIALOG_ID_OK)
                Ok(dialog, *s);
            else if (id == DIALOG_ID_CANCEL)
                SendMessage(dialog, WMSG_CLOSE, 0, 0);
            else if (id == kGlobalId ||
                     (id >= kRaidDiskBoxBase && id < kRaidDiskBoxBase + s->ability.max_arrays))
                Choose(dialog, *s, id);
            return 0;
        }
        default:
            break;
    }
    return window_tail_proc(kTail, dialog, message, wParam, lParam);
}

constexpr modal_dialog kDialog{kSection, "win_hotspareset", hotspareset_proc};

} // namespace

extern "C" int hotspareset_create(HWND parent) {
    spare_state state;
    return run_modal_dialog(kDialog, parent, state, MainDisplayIndex);
}
