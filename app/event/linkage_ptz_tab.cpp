// The PTZ tab of the linkage dialog (alarm inputs only): the PTZ call a
// camera makes when the event happens, a preset, a patrol or a pattern. The
// tab keeps the source's PTZ tables as loaded and stores them back with OK
// and Apply; the calls exclude each other.
#include <algorithm>
#include <cstring>

#include "app/common/app_ids.h"
#include "app/common/channel_names.h"
#include "app/common/control_rows.h"
#include "app/common/foot_buttons.h"
#include "app/common/labelled_controls.h"
#include "app/common/page_helpers.h"
#include "app/event/linkage_dialog.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/window.h"
#include "sim/device.h"

namespace {

constexpr DWORD kShown = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kCameraStyle = kShown | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
constexpr DWORD kCallStyle = kShown | BUTTON_STYLE_EDIT_FRAME | BUTTON_TYPE_AUTO_CHECKBOX;
// The lists start disabled; OnCall enables one when its call box is checked.
constexpr DWORD kListStyle = kShown | WSTYLE_DISABLED | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
constexpr DWORD kTop = WEXSTYLE_CORNER_TOP_LEFT | WEXSTYLE_CORNER_TOP_RIGHT;
constexpr DWORD kBottom = WEXSTYLE_CORNER_BOTTOM_LEFT | WEXSTYLE_CORNER_BOTTOM_RIGHT;
// The channel kind of the camera combo.
constexpr int kAlarmInKind = kLinkageAlarmIn;

// Makes a combo box unless a class is given; the call rows pass the button class to become check
// boxes.
constexpr control_row Labelled(const char* key, intptr_t id, DWORD style, DWORD ex,
                               const char* cls = COMBOBOX_CLASS_NAME) {
    return control_row{key, cls, id, style, ex, true};
}

constexpr control_row kButtons[] = {
    foot_button("ptz_ok", DIALOG_ID_OK),
    foot_button("ptz_cancel", DIALOG_ID_CANCEL),
};
// The camera combo has rounded corners at top and bottom because it stands as a group of its own.
// The six rows after it form a second group, so only the first has the top corners and only the
// last the bottom ones.
constexpr control_row kRows[] = {
    Labelled("ptzcam", kLinkagePtzCameraId, kCameraStyle, COMBO_EX_FILTER | kTop | kBottom),
    Labelled("callpreset", kLinkageCallPresetId, kCallStyle, kTop, BUTTON_CLASS_NAME),
    Labelled("preset", kLinkagePresetId, kListStyle, 0),
    Labelled("callpatrol", kLinkageCallPatrolId, kCallStyle, 0, BUTTON_CLASS_NAME),
    Labelled("patrol", kLinkagePatrolId, kListStyle, 0),
    Labelled("callpattern", kLinkageCallPatternId, kCallStyle, 0, BUTTON_CLASS_NAME),
    Labelled("pattern", kLinkagePatternId, kListStyle, kBottom),
};
constexpr control_row kApply[] = {
    foot_button("ptz_apply", kPageApplyId, kFootButtonStyle | WSTYLE_DISABLED),
};

// Each call box and the list it enables.
struct ptz_call {
    intptr_t box;
    intptr_t list;
};
// Pairs each box with its list for the loops in OnCall, OnCommand and
// handleset_update_ptz_controls; a row added here is covered by all three.
constexpr ptz_call kCalls[] = {
    {kLinkageCallPresetId, kLinkagePresetId},
    {kLinkageCallPatrolId, kLinkagePatrolId},
    {kLinkageCallPatternId, kLinkagePatternId},
};

// Gives 0 without the device's abilities, and then load and store copy no bytes.
int Channels() {
    return g_dev_ability ? g_dev_ability->analog_channels + g_dev_ability->ip_channels : 0;
}

bool Checked(HWND tab, intptr_t id) {
    return SendDlgItemMessage(tab, id, BUTTON_GET_CHECK, 0, 0) == BUTTON_CHECKED;
}

// The source's tables into the working ones (zeros for another kind).
void handleset_load_ptz(linkage_dialog_state& s) {
    // Clears everything first, so the entries past the channel count, and all tables of a source
    // without PTZ tables, are zero.
    std::memset(s.ptz, 0, sizeof s.ptz);
    if (s.kind != kLinkageAlarmIn || !s.parts.ptz_tables) return;
    // One byte per channel, limited to the table size so the copy stays inside both tables. With
    // 16 analog and 8 IP channels, 24 bytes of each table are copied if the table holds that many.
    const int channels = std::min(Channels(), kLinkagePtzTableSize);
    // Working table t belongs to source table kLinkagePtzSourceTable[t]: t = 2 reads source table
    // 5. Source tables 2, 3 and 4 are not loaded.
    for (int t = 0; t < kLinkagePtzWorkTables; ++t)
        std::memcpy(s.ptz[t], s.parts.ptz_tables[kLinkagePtzSourceTable[t]],
                    static_cast<size_t>(channels));
}

// The reverse of handleset_load_ptz, with the same conditions, limit and table mapping. Source
// tables that were not loaded, and entries past the channel count, therefore keep their values
// instead of being overwritten with the working copy's zeros.
void handleset_store_ptz(linkage_dialog_state& s) {
    if (s.kind != kLinkageAlarmIn || !s.parts.ptz_tables) return;
    const int channels = std::min(Channels(), kLinkagePtzTableSize);
    for (int t = 0; t < kLinkagePtzWorkTables; ++t)
        std::memcpy(s.parts.ptz_tables[kLinkagePtzSourceTable[t]], s.ptz[t],
                    static_cast<size_t>(channels));
}

// The calls of a camera: none is offered here (the camera's presets,
// patrols and patterns are not listed), so they stay disabled.
void handleset_update_ptz_controls(HWND tab, int channel) {
    const int ip = g_dev_ability ? g_dev_ability->ip_channels : 0;
    // With 8 IP channels the numbers 1 to 72 pass; any other number leaves the controls as they
    // are.
    if (channel < 1 || channel > ip + 64) return;
    for (const ptz_call& c : kCalls) {
        enable_labelled_control(tab, c.box, 0);
        enable_labelled_control(tab, c.list, 0);
    }
}

// Must run before handleset_init_ptz_tab, which fills and selects in the camera combo created
// here.
void handleset_build_ptz_tab(HWND tab) {
    create_rows(tab, row_table_of(kLinkageSection, kButtons));
    create_rows(tab, row_table_of(kLinkageSection, kRows));
    create_rows(tab, row_table_of(kLinkageSection, kApply));
}

// The value from fill_channel_combo is used both as the combo's index and as the camera's channel
// number, so the two must agree. It is kept as the camera OnCamera compares the next choice with.
void handleset_init_ptz_tab(HWND tab, linkage_dialog_state& s) {
    s.ptz_camera = fill_channel_combo(tab, kLinkagePtzCameraId, kAlarmInKind);
    SendDlgItemMessage(tab, kLinkagePtzCameraId, COMBO_SET_CUR_INDEX,
                       static_cast<WPARAM>(s.ptz_camera), 0);
    handleset_update_ptz_controls(tab, s.ptz_camera);
}

void OnCamera(HWND tab, linkage_dialog_state& s) {
    const HWND combo = GetDlgItem(tab, kLinkagePtzCameraId);
    const int chosen =
        IsWindow(combo) ? static_cast<int>(SendMessage(combo, COMBO_GET_CUR_INDEX, 0, 0)) : -1;
    // The check gets the choice and the camera shown before. When it refuses, the function returns
    // before ptz_camera changes and before Apply is enabled.
    if (!check_channel_supported(tab, kLinkagePtzCameraId, chosen, s.ptz_camera, kAlarmInKind))
        return;
    if (chosen != s.ptz_camera) {
        s.ptz_camera = chosen;
        handleset_update_ptz_controls(tab, chosen);
    }
    // Reached also when the same camera is picked again, so Apply is enabled even without a
    // change.
    enable_apply_button(tab);
}

// A call box: checked, its list is enabled and the other calls are cleared
// and their lists disabled; cleared, its list is disabled.
void OnCall(HWND tab, const ptz_call& call) {
    // The box toggles itself, so this reads its new state. Checking patrol while preset is checked
    // enables the patrol list, clears the preset box and disables the preset list; clearing patrol
    // disables only the patrol list.
    const bool on = Checked(tab, call.box);
    for (const ptz_call& c : kCalls) {
        if (c.box == call.box) {
            enable_labelled_control(tab, c.list, on ? 1 : 0);
        } else if (on) {
            SendDlgItemMessage(tab, c.box, BUTTON_SET_CHECK, BUTTON_UNCHECKED, 0);
            enable_labelled_control(tab, c.list, 0);
        }
    }
    enable_apply_button(tab);
}

void OnCommand(HWND tab, linkage_dialog_state& s, WPARAM wParam) {
    const intptr_t id = LOWORD(wParam);
    if (id == kLinkagePtzCameraId) {
        // Other notifications of the camera combo end here without effect.
        if (HIWORD(wParam) == COMBO_NOTE_CHANGED) OnCamera(tab, s);
        return;
    }
    for (const ptz_call& c : kCalls) {
        if (id == c.box) OnCall(tab, c);
        // The list's whole wParam is passed on, so the notification code reaches the helper along
        // with the id.
        if (id == c.list) enable_apply_on_notify(tab, wParam);
    }
}

} // namespace

extern "C" LRESULT handleset_ptz_proc(HWND tab, int message, WPARAM wParam, LPARAM lParam) {
    linkage_dialog_state* s = linkage_state_of(tab);
    if (!s) return linkage_tab_tail(tab, message, wParam, lParam);
    switch (message) {
        case WMSG_INIT_PAGE:
            // The tables are loaded first, then the controls are created, then filled; the last
            // step depends on the one before it.
            handleset_load_ptz(*s);
            handleset_build_ptz_tab(tab);
            handleset_init_ptz_tab(tab, *s);
            break;
        case WMSG_COMMAND:
            if (LOWORD(wParam) == DIALOG_ID_OK || LOWORD(wParam) == kPageApplyId) {
                // Stored before linkage_tab_stored, because with OK that call closes the dialog
                // that holds the state.
                handleset_store_ptz(*s);
                if (linkage_tab_stored(tab, LOWORD(wParam))) return 0;
            } else {
                OnCommand(tab, *s, wParam);
            }
            break;
        default:
            break;
    }
    return linkage_tab_tail(tab, message, wParam, lParam);
}
