// The wizard's last page: the two one-touch all-day recordings of every
// channel (by time, on motion) and Finish, which ends the wizard on the
// live view.
#include "app/common/dialog_background.h"
#include "app/common/labelled_controls.h"
#include "app/common/window_state.h"
#include "app/common/window_tail.h"
#include "app/core/record_hooks.h"
#include "app/wizard/wizard_pages.h"
#include "base/display_model.h"
#include "ov/control.h"
#include "ov/ctrl/static.h"
#include "ov/message.h"

namespace {

constexpr const char* kSection = "startrecord";
constexpr intptr_t kTimingId = 16482;
constexpr intptr_t kMotionId = 16483;
// STATIC_STYLE_NOTIFY is set, but the label carries its own id (the button's plus kLabelIdOffset),
// so OnCommand finds no case for it and ignores it.
constexpr DWORD kLabelStyle = kWizardShown | STATIC_STYLE_NOTIFY | STATIC_TYPE_FRAMED_TEXT;
constexpr DWORD kOneTouchStyle = kWizardShown | BUTTON_STYLE_EDIT_FRAME | BUTTON_TYPE_IMAGE;

const control_row kButtons[] = {
    foot_button("previous", kWizardPreviousId),
    foot_button("ok", DIALOG_ID_OK),
    foot_button("cancel", DIALOG_ID_CANCEL),
};
constexpr row_table kButtonTable = row_table_of(kSection, kButtons);

// The one-touch buttons' pictures, loaded on every opening.
struct startrecord_state {
    Bitmap handle{};
    Bitmap background{};
};

// HWND_INVALID whenever the page is not open: OnInit sets it, and Forget resets it through kTail.
HWND g_page = HWND_INVALID;

void Forget(HWND) {
    g_page = HWND_INVALID;
}

constexpr window_tail kTail{window_kind::modal_dialog, paint_small_dialog_background, Forget, true};
constexpr modal_dialog kDialog{kSection, "win_startrecord", startrecord_proc};

// A label, and the picture button beside it with the rest of the row.
void MakeOneTouch(HWND page, startrecord_state& s, const char* key, intptr_t id) {
    const ControlResource* r = layout_record(kSection, key);
    // Without a layout record neither the label nor the button is made, and the other one-touch
    // row is unaffected.
    if (!r) return;
    // The scale is the label's share in tenths: a row 500 wide with a scale of 4 gives a label of
    // 200 and leaves 300 for the button, which starts where the label ends.
    const int label = r->w * load_ctrl_scale() / 10;
    CreateWindowEx(STATIC_CLASS_NAME, r->caption ? r->caption : "", kLabelStyle,
                   WEXSTYLE_CORNER_TOP_LEFT | WEXSTYLE_CORNER_BOTTOM_LEFT, id + kLabelIdOffset,
                   r->x, r->y, label, r->h, page, 0);
    // When the picture did not load, the button gets 0 instead of a pointer to an empty bitmap; it
    // is still made and still starts the recording.
    const uintptr_t picture = s.handle.bits ? reinterpret_cast<uintptr_t>(&s.handle) : 0;
    const HWND button = CreateWindowEx(BUTTON_CLASS_NAME, "", kOneTouchStyle,
                                       WEXSTYLE_CORNER_TOP_RIGHT | WEXSTYLE_CORNER_BOTTOM_RIGHT, id,
                                       r->x + label, r->y, r->w - label, r->h, page, picture);
    // A background smaller than the picture is refused (and said) here.
    if (IsWindow(button) && s.handle.bits)
        SetWindowStateBitmaps(button, &s.handle, &s.background, 1);
}

void OnInit(HWND page, startrecord_state& s) {
    g_page = page;
    // Both pictures must be loaded before MakeOneTouch runs, since it tests handle.bits while it
    // creates each button.
    layout_bitmap(kSection, "handle_bmp", &s.handle);
    layout_bitmap(kSection, "handle_bg_bmp", &s.background);
    create_rows(page, kButtonTable, {.display = MainDisplayIndex});
    MakeOneTouch(page, s, "allday_time", kTimingId);
    MakeOneTouch(page, s, "allday_motion", kMotionId);
    SetFocusChild(GetDlgItem(page, kWizardPreviousId));
}

// Previous and cancel have no case here; the previous id reaches wizard_page_proc through kPage
// instead.
void OnCommand(HWND page, intptr_t id, int) {
    switch (id) {
        case kTimingId:
            area_record().start_all_day_timing(CurrentDisplayIndex, page);
            break;
        case kMotionId:
            area_record().start_all_day_motion(CurrentDisplayIndex, page);
            break;
        case DIALOG_ID_OK:
            finish_start_wizard(MainDisplayIndex);
            break;
        default:
            break;
    }
}

void Init(HWND page) {
    // With no state attached to the window nothing is built and g_page stays HWND_INVALID.
    if (startrecord_state* s = window_state<startrecord_state>(page)) OnInit(page, *s);
}

constexpr wizard_page_kind kPage{kTail, Init, OnCommand, kWizardPreviousId};

} // namespace

HWND startrecord_window() {
    return g_page;
}

int startrecord_create(HWND host) {
    // The buttons are handed addresses inside this local; it stays valid because the call below
    // returns only once the page has ended.
    startrecord_state state;
    return run_wizard_page(kDialog, wizard_page::record, host, state);
}

LRESULT startrecord_proc(HWND page, int message, WPARAM wParam, LPARAM lParam) {
    return wizard_page_proc(kPage, page, message, wParam, lParam);
}
