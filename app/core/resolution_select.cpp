#include "app/core/resolution_select.h"

#include <cstdio>
#include <cstring>

#include "app/common/control_rows.h"
#include "app/common/dialog_background.h"
#include "app/common/foot_buttons.h"
#include "app/common/labelled_controls.h"
#include "app/common/layout.h"
#include "app/common/message_box.h"
#include "app/common/modal_dialog.h"
#include "app/common/window_state.h"
#include "app/common/window_tail.h"
#include "app/core/display_state.h"
#include "app/core/live_view.h"
#include "app/core/live_view_popups.h"
#include "base/display_model.h"
#include "base/format_check.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/static.h"
#include "ov/dc.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/msgbox.h"
#include "ov/paint.h"
#include "ov/preview.h"
#include "ov/resource.h"
#include "ov/timer.h"
#include "ov/window.h"
#include "sim/device.h"

namespace {

constexpr DWORD kShown = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kCombo = kShown | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
constexpr DWORD kButton = kShown | BUTTON_TYPE_PUSH | BUTTON_STYLE_AUTOSIZE;
constexpr int kTextMax = 127;
constexpr int kResolutionExtraCalls = 3;

saved_resolution g_saved{};
output_config g_opened{};
HWND g_selection = HWND_INVALID;
// What the selection was opened over: the display's live view.
HWND g_selection_owner = HWND_INVALID;
HWND g_restore = HWND_INVALID;
int g_seconds = 0;

// The restore countdown's own: its title picture.
struct restore_state {
    Bitmap title{};
};

void PaintRestore(HWND dialog, HDC dc, const RECT* rc) {
    const restore_state* s = window_state<restore_state>(dialog);
    paint_titled_dialog_background(dialog, dc, rc, s ? &s->title : nullptr, TipLayout::kMain);
}

constexpr window_tail kSelectionTail{window_kind::modal_dialog, paint_small_dialog_background};
constexpr window_tail kRestoreTail{window_kind::modal_dialog, PaintRestore};

constexpr control_row kSelectionFoot[] = {
    foot_button("guide_nextstep", kResolutionNextId),
    foot_button("guide_cancel", kResolutionExitId),
};
constexpr control_row kRestoreRows[] = {
    {"ok", BUTTON_CLASS_NAME, kRestoreKeepId, kButton},
    {"cancel", BUTTON_CLASS_NAME, kRestoreRevertId, kButton},
    {"resolution_hint", STATIC_CLASS_NAME, 0, kShown | STATIC_TYPE_LEFT, WEXSTYLE_TRANSPARENT},
    {.key = "resolution_restore",
     .class_name = STATIC_CLASS_NAME,
     .id = kRestoreTextId,
     .style = kShown | STATIC_TYPE_LEFT,
     .text = ""},
};

// What the capability record says of the main outputs.
struct outputs {
    bool both;     // the HDMI and the VGA output, each with its own resolution...
    bool combined; // ...unless one resolution serves both
};

outputs Outputs() {
    const dev_ability* a = g_dev_ability;
    outputs o{};
    o.both = a && a->hdmi_out != 0 && a->vga_out != 0;
    o.combined = o.both && (a->display_features & 1u) != 0;
    return o;
}

// Which of the two bytes belong to the main display's output.
struct bytes_in_use {
    bool vga;
    bool hdmi;
};

bytes_in_use MainBytes() {
    const outputs o = Outputs();
    if (!o.both) return {MainDisplayIndex == kVgaDisplay, false};
    if (o.combined) return {true, true};
    return {MainDisplayIndex == kVgaDisplay, MainDisplayIndex == kHdmiDisplay};
}

output_config ReadConfig() {
    output_config config{};
    sim_get_output_config(0, &config);
    return config;
}

// ---- The selection.

// Fills a combo with the output's modes; each item's value is its position
// in the list, the value the configuration keeps.
void FillModes(HWND combo, bool hdmi) {
    SendMessage(combo, COMBO_RESET_CONTENT, 0, 0);
    mode_list_entry list[SIM_MODE_LIST_ENTRIES];
    for (mode_list_entry& row : list) {
        row.id = -1;
        row.text[0] = '\0';
    }
    const int got = hdmi ? sim_get_hdmi_display_modes(list, 1) : sim_get_vga_display_modes(list, 2);
    if (got == -1) return;
    for (int i = 0; i < SIM_MODE_LIST_ENTRIES; ++i) {
        if (list[i].id == -1) continue;
        char text[SIM_MODE_TEXT_SIZE + 1] = {};
        snprintf(text, sizeof text, "%.*s", SIM_MODE_TEXT_SIZE, list[i].text);
        SendMessage(combo, COMBO_ADD_STRING, static_cast<WPARAM>(i),
                    reinterpret_cast<LPARAM>(text));
    }
}

HWND CreateCombo(HWND dialog, const char* key, intptr_t id, DWORD exStyle, int dy) {
    const ControlResource* r = layout_record(kResolutionSelSection, key);
    if (!r) return HWND_INVALID;
    return create_labelled_control(COMBOBOX_CLASS_NAME, r->caption, kCombo, exStyle, id, r->x,
                                   r->y + dy, r->w, r->h, dialog, 0);
}

void CreateSelectionControls(HWND dialog) {
    const outputs o = Outputs();
    constexpr DWORD kTop = WEXSTYLE_CORNER_TOP_RIGHT, kBottom = WEXSTYLE_CORNER_BOTTOM_RIGHT;
    if (o.combined) {
        CreateCombo(dialog, "resolution", kResolutionFirstId, kTop | kBottom, 0);
    } else if (o.both) {
        CreateCombo(dialog, "resolution_vga", kResolutionFirstId, kTop, 0);
        // The HDMI row sits right below the VGA row.
        const ControlResource* vga = layout_record(kResolutionSelSection, "resolution_vga");
        CreateCombo(dialog, "resolution_hdmi", kResolutionHdmiId, kBottom, vga ? vga->h : 0);
    } else {
        CreateCombo(dialog, "resolution_vga", kResolutionFirstId, kTop | kBottom, 0);
    }
    create_rows(dialog, row_table_of(kResolutionSelSection, kSelectionFoot));
}

void OnSelectionInit(HWND dialog) {
    g_selection = dialog;
    set_preview_mode(CurrentDisplayIndex, PREVIEW_MODE_START_UP);
    // The start-up road has begun: the output switch and the output key may act from now on.
    OutputSwitchReady = 1;
    refresh_display_context(CurrentDisplayIndex);
    live_view_values().resolution_restore_requested = 0;
    g_opened = ReadConfig();
    const outputs o = Outputs();
    g_saved.vga = g_opened.vga_resolution;
    g_saved.hdmi = o.both ? g_opened.hdmi_resolution : g_opened.vga_resolution;
    CreateSelectionControls(dialog);
    const HWND first = GetDlgItem(dialog, kResolutionFirstId);
    const HWND hdmi = GetDlgItem(dialog, kResolutionHdmiId);
    // The first row lists the VGA modes, also when it stands for both outputs.
    FillModes(first, false);
    if (IsWindow(hdmi)) FillModes(hdmi, true);
    WPARAM firstAt = g_opened.vga_resolution;
    if (o.combined && MainDisplayIndex != kVgaDisplay) firstAt = g_opened.hdmi_resolution;
    SendMessage(first, COMBO_SET_CUR_INDEX, firstAt, 0);
    if (IsWindow(hdmi)) SendMessage(hdmi, COMBO_SET_CUR_INDEX, g_opened.hdmi_resolution, 0);
    SetFocusChild(GetDlgItem(dialog, kResolutionNextId));
}

// The chosen position of a combo (-1: none, or no such combo).
int Chosen(HWND dialog, intptr_t id) {
    const HWND combo = GetDlgItem(dialog, id);
    return IsWindow(combo) ? static_cast<int>(SendMessage(combo, COMBO_GET_CUR_INDEX, 0, 0)) : -1;
}

// 0 when the choice was written; -1 when it was refused and the dialog stays.
int OnNext(HWND dialog) {
    output_config copy = ReadConfig();
    const outputs o = Outputs();
    const int first = Chosen(dialog, kResolutionFirstId);
    const int hdmi = Chosen(dialog, kResolutionHdmiId);
    // The VGA output of an auxiliary display that shows something else
    // keeps its resolution.
    if (o.both && !o.combined && AuxDisplayIndex == kVgaDisplay &&
        get_preview_mode(AuxDisplayIndex) != PREVIEW_MODE_LIVE && first != copy.vga_resolution) {
        show_msg_box(dialog, kResolutionSelSection, "resolution_vga_hint", MSGBOX_ICON_SYS3);
        SendDlgItemMessage(dialog, kResolutionFirstId, COMBO_SET_CUR_INDEX, copy.vga_resolution, 0);
        return -1;
    }
    // The positions go where the recorder keeps them; none chosen keeps the old.
    if (o.combined) {
        if (first >= 0) copy.vga_resolution = copy.hdmi_resolution = static_cast<uint8_t>(first);
    } else {
        if (first >= 0) copy.vga_resolution = static_cast<uint8_t>(first);
        if (hdmi >= 0) copy.hdmi_resolution = static_cast<uint8_t>(hdmi);
    }
    refresh_display_context(CurrentDisplayIndex);
    sim_set_output_config(0, &copy);
    return 0;
}

bool MainResolutionChanged() {
    const output_config now = ReadConfig();
    const bytes_in_use b = MainBytes();
    return (b.vga && now.vga_resolution != g_opened.vga_resolution) ||
           (b.hdmi && now.hdmi_resolution != g_opened.hdmi_resolution);
}

void OnSelectionClose(HWND dialog) {
    g_selection = HWND_INVALID;
    EndDialog(dialog, 0);
    refresh_display_context(CurrentDisplayIndex);
    live_view_shared& v = live_view_values();
    if (MainResolutionChanged()) {
        v.resolution_restore_requested = 1;
        close_all_windows_and_repaint();
    }
    if (v.resolution_restore_requested && MainDisplayIndex != 1)
        resolution_restore_open(g_selection_owner);
    v.resolution_restore_requested = 0;
}

// ---- The restore countdown.

void SetSwitching(int allowed) {
    OutputSwitchAllowed = allowed;
    EnableSwitchDispDev(allowed);
}

void CreateRestoreControls(HWND dialog) {
    create_rows(dialog, row_table_of(kResolutionSection, kRestoreRows));
    // The countdown line shows only once it counts.
    if (const HWND h = GetDlgItem(dialog, kRestoreTextId); IsWindow(h)) {
        SendMessage(h, WMSG_SET_BK_COLOR, 0, static_cast<LPARAM>(SystemInfo.menu_bkcolor));
        ShowWindow(h, SW_HIDE);
    }
}

void OnRestoreInit(HWND dialog) {
    g_restore = dialog;
    // No output switch and no idle time-out while the new resolution is on trial.
    SetSwitching(0);
    set_preview_mode(MainDisplayIndex, PREVIEW_MODE_START_UP);
    set_idle_close_allowed(MainDisplayIndex, 0);
    g_seconds = 0;
    if (restore_state* s = window_state<restore_state>(dialog))
        load_dialog_title(&s->title, TipLayout::kMain);
    SetTimer(dialog, kRestoreTimer, kRestoreTimerSteps);
    CreateRestoreControls(dialog);
    SetFocusChild(GetDlgItem(dialog, kRestoreRevertId));
}

// Copies the saved resolutions into config (to), or config's into the saved
// ones (from), for the main display's output.
void WriteSaved(output_config* config) {
    const bytes_in_use b = MainBytes();
    if (b.vga) config->vga_resolution = static_cast<uint8_t>(g_saved.vga);
    if (b.hdmi) config->hdmi_resolution = static_cast<uint8_t>(g_saved.hdmi);
}

void TakeSaved(const output_config& config) {
    const bytes_in_use b = MainBytes();
    if (b.vga) g_saved.vga = config.vga_resolution;
    if (b.hdmi) g_saved.hdmi = config.hdmi_resolution;
}

void Revert(HWND dialog) {
    KillTimer(dialog, kRestoreTimer);
    g_seconds = 0;
    output_config config = ReadConfig();
    WriteSaved(&config);
    refresh_display_context(MainDisplayIndex);
    sim_set_output_config(0, &config);
    SendMessage(__ov_hwnd_desktop, WMSG_REPAINT_LIVE_VIEW, 0, 0);
    SendMessage(dialog, WMSG_CLOSE, 0, 0);
}

void Keep(HWND dialog) {
    KillTimer(dialog, kRestoreTimer);
    g_seconds = 0;
    refresh_display_context(MainDisplayIndex);
    TakeSaved(ReadConfig());
    // Boards of this kind take the resolution in three more calls, each on a
    // fresh context; the simulated recorder has none of them.
    if (g_dev_ability && (g_dev_ability->features3 & SIM_FEATURE3_RESOLUTION_CALLS))
        for (int i = 0; i < kResolutionExtraCalls; ++i)
            refresh_display_context(MainDisplayIndex);
    SendMessage(dialog, WMSG_CLOSE, 0, 0);
}

void Tick(HWND dialog) {
    if (g_seconds >= kRestoreSeconds) {
        Revert(dialog);
        return;
    }
    const HWND line = GetDlgItem(dialog, kRestoreTextId);
    ShowWindow(line, SW_SHOWNORMAL);
    if (const ControlResource* r = layout_record(kResolutionSection, "resolution_restore")) {
        char text[kTextMax + 1] = {};
        FormatChecked(text, sizeof text, r->caption, "d", kRestoreSeconds - g_seconds);
        SetWindowText(line, text);
    }
    // Counted apart from the text: without it the resolution still comes back.
    ++g_seconds;
}

void OnRestoreClose(HWND dialog) {
    KillTimer(dialog, kRestoreTimer);
    set_preview_mode(MainDisplayIndex, PREVIEW_MODE_LIVE);
    SetSwitching(1);
    set_idle_close_allowed(MainDisplayIndex, 1);
    g_restore = HWND_INVALID;
    EndDialog(dialog, 0);
}

int RunCentred(HWND owner, const modal_dialog& dialog, int display, void* state) {
    // Without its layout the dialog would be a window nobody can see to leave;
    // without its live view there is no output to guard.
    if (!layout_record(dialog.section, dialog.key) || !IsWindow(owner)) return 0;
    run_modal_dialog(dialog, owner, state, display);
    return 0;
}

} // namespace

saved_resolution get_saved_resolution() {
    return g_saved;
}

void set_saved_resolution(saved_resolution saved) {
    g_saved = saved;
}

HWND resolutionsel_window() {
    return g_selection;
}

HWND resolution_restore_window() {
    return g_restore;
}

int resolution_restore_seconds() {
    return g_seconds;
}

extern "C" {

int resolutionsel_create(HWND owner) {
    g_selection_owner = owner;
    constexpr modal_dialog kDialog{kResolutionSelSection, "win_resolutionsel", resolutionsel_proc};
    return RunCentred(owner, kDialog, CurrentDisplayIndex, nullptr);
}

LRESULT resolutionsel_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_NC_LBUTTON_DBLCLK:
            return 0;
        case WMSG_INIT_DIALOG:
            OnSelectionInit(dialog);
            return 0;
        case WMSG_COMMAND:
            if (LOWORD(wParam) == kResolutionExitId) {
                SendMessage(dialog, WMSG_CLOSE, 0, 0);
                return 0;
            }
            if (LOWORD(wParam) == kResolutionNextId && OnNext(dialog) == 0)
                SendMessage(dialog, WMSG_CLOSE, 0, 0);
            break;
        case WMSG_CLOSE:
            OnSelectionClose(dialog);
            return 0;
        default:
            break;
    }
    return window_tail_proc(kSelectionTail, dialog, message, wParam, lParam);
}

int resolution_restore_open(HWND owner) {
    constexpr modal_dialog kDialog{kResolutionSection, "resolutionmenu_rect",
                                   resolution_restore_proc};
    restore_state state;
    return RunCentred(owner, kDialog, MainDisplayIndex, &state);
}

LRESULT resolution_restore_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_RBUTTON_UP:
        case WMSG_NC_LBUTTON_DBLCLK:
            return 0;
        case WMSG_INIT_DIALOG:
            OnRestoreInit(dialog);
            return 0;
        case WMSG_COMMAND:
            if (LOWORD(wParam) == kRestoreRevertId) {
                Revert(dialog);
                return 0;
            }
            if (LOWORD(wParam) == kRestoreKeepId) Keep(dialog);
            break;
        case WMSG_TIMER:
            if (static_cast<int>(wParam) == kRestoreTimer) Tick(dialog);
            break;
        case WMSG_CLOSE:
            OnRestoreClose(dialog);
            return 0;
        default:
            break;
    }
    return window_tail_proc(kRestoreTail, dialog, message, wParam, lParam);
}

} // extern "C"
