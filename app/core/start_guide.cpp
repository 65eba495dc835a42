#include "app/core/start_guide.h"

#include <atomic>
#include <cstdlib>

#include "app/common/control_rows.h"
#include "app/common/dialog_background.h"
#include "app/common/foot_buttons.h"
#include "app/common/layout.h"
#include "app/common/message_box.h"
#include "app/common/modal_dialog.h"
#include "app/common/window_state.h"
#include "app/common/window_tail.h"
#include "app/core/display_state.h"
#include "app/core/live_view.h"
#include "app/core/login.h"
#include "app/core/popup_parts.h"
#include "app/core/wizard_hooks.h"
#include "base/display_model.h"
#include "ov/bitmap.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/dc.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/msgbox.h"
#include "ov/paint.h"
#include "ov/preview.h"
#include "ov/resource.h"
#include "ov/window.h"
#include "sim/device.h"

namespace {

constexpr DWORD kCheckStyle =
    WSTYLE_CHILD | WSTYLE_VISIBLE | BUTTON_STYLE_EDIT_FRAME | BUTTON_TYPE_AUTO_CHECKBOX;
constexpr DWORD kCheckExStyle = WEXSTYLE_CORNER_TOP_LEFT | WEXSTYLE_CORNER_BOTTOM_LEFT |
                                WEXSTYLE_CORNER_TOP_RIGHT | WEXSTYLE_CORNER_BOTTOM_RIGHT;

constexpr control_row kRows[] = {
    {"guide_static", BUTTON_CLASS_NAME, kStartGuideCheckId, kCheckStyle, kCheckExStyle},
    foot_button("guide_nextstep", kStartGuideNextId),
    foot_button("guide_cancel", kStartGuideExitId),
};
constexpr row_table kTable = row_table_of(kStartGuideSection, kRows);

std::atomic<int> g_override{-1};
// Read by any thread through startguide_window().
std::atomic<HWND> g_guide{HWND_INVALID};

// The open guide's own: the cloud picture some boards show on it.
struct guide_state {
    Bitmap cloud{};
};

void Forget(HWND) {
    g_guide = HWND_INVALID;
}

constexpr window_tail kTail{window_kind::modal_dialog, startguide_paint_background, Forget, true};
constexpr modal_dialog kDialog{kStartGuideSection, "win_startguide", startguide_proc};

void OnInit(HWND dialog) {
    g_guide = dialog;
    if (guide_state* s = window_state<guide_state>(dialog))
        layout_bitmap(kStartGuideSection, "nubra_bmp", &s->cloud);
    create_rows(dialog, kTable, {.display = MainDisplayIndex});
    refresh_display_context(MainDisplayIndex);
    // The start-up road has begun: the output switch and the output key may act from now on.
    OutputSwitchReady = 1;
    SendDlgItemMessage(dialog, kStartGuideCheckId, BUTTON_SET_CHECK, 1, 0);
    SetFocusChild(GetDlgItem(dialog, kStartGuideNextId));
}

void OnNext(HWND guide) {
    set_preview_mode(MainDisplayIndex, PREVIEW_MODE_START_UP);
    set_idle_close_allowed(MainDisplayIndex, 0);
    // Hidden without a repaint: the wizard's page covers the place at once.
    ExcludeWindowStyle(guide, WSTYLE_VISIBLE);
    const wizard_hooks& wizard = area_wizard();
    const int end = display_state_of(MainDisplayIndex).user_slot == 0
                        ? wizard.open_time_page(guide)
                        : wizard.open_password_page(guide);
    // The wizard ended the road: the close-all it sent closes the guide too.
    if (end == CLOSE_ALL_CODE) return;
    if (IsWindow(guide)) ShowWindow(guide, SW_SHOWNORMAL);
}

void OnExit(HWND guide) {
    if (ask_yes_no(guide, "commons", "guideexit") == MSGBOX_RESULT_YES) end_start_guide_road();
}

} // namespace

bool start_guide_wanted() {
    if (const int o = g_override.load(); o >= 0) return o != 0;
    char value[16] = {};
    if (sim_get_setting(kStartGuideSetting, value, sizeof value) != 0) return true;
    return atoi(value) != 0;
}

void set_start_guide_override(int show) {
    g_override = show < 0 ? -1 : (show ? 1 : 0);
}

HWND startguide_window() {
    return g_guide;
}

void end_start_guide_road() {
    revalidate_display_login(CurrentDisplayIndex, display_state_of(MainDisplayIndex).user_handle);
    set_preview_mode(MainDisplayIndex, PREVIEW_MODE_LIVE);
    set_idle_close_allowed(MainDisplayIndex, 1);
    SendMessage(__ov_hwnd_desktop, WMSG_CLOSE_ALL, 0, 0);
}

extern "C" {

int startguide_create(HWND owner) {
    // Without its layout the guide would be an invisible modal dialog that
    // nobody can leave: no guide then.
    if (!layout_record(kStartGuideSection, "win_startguide") || !start_guide_wanted()) {
        // A guide the simulator is set to leave out counts as one closed at
        // once: the start-up road has begun all the same, and the output
        // switch and the menu time-out may act.
        OutputSwitchReady = 1;
        return 0;
    }
    guide_state state;
    return run_modal_dialog(kDialog, owner, state, MainDisplayIndex);
}

LRESULT startguide_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_NC_LBUTTON_DBLCLK:
            return 0;
        case WMSG_INIT_DIALOG:
            OnInit(dialog);
            return 0;
        case WMSG_COMMAND:
            if (LOWORD(wParam) == kStartGuideExitId) {
                OnExit(dialog);
                return 0;
            }
            if (LOWORD(wParam) == kStartGuideNextId) OnNext(dialog);
            // The check box's state is read when it changes, but nothing
            // keeps it: the display page has the wizard's own switch.
            break;
        default:
            break;
    }
    return window_tail_proc(kTail, dialog, message, wParam, lParam);
}

void startguide_paint_background(HWND window, HDC dc, const RECT* rc) {
    paint_small_dialog_background(window, dc, rc);
    // The cloud picture, on the main outputs of a board that asks for it.
    if (!is_main_output(CurrentDisplayIndex) || zaduv_get_bsp_ability(nullptr) == 0) return;
    const guide_state* s = window_state<guide_state>(window);
    const ControlResource* r = layout_record(kStartGuideSection, "guide_nubra");
    if (!s || !r) return;
    const dialog_paint_dc paint(window, dc, rc);
    if (!paint.ok()) return;
    FillBoxWithBitmapEx(paint.dc(), r->x, r->y, static_cast<int>(s->cloud.width),
                        static_cast<int>(s->cloud.height), &s->cloud, 0);
}

} // extern "C"
