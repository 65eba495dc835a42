/*
 * Runs the linkage dialog as a modal property sheet and holds the rules its tabs share.
 * handleset_create fills a state on its stack and runs the dialog over it; at WMSG_INIT_DIALOG
 * handleset_proc builds the sheet from kTabs, whose conditions read the kind and parts from that
 * state, and then disables tabs that have no channel to work on. The tab procedures find the same
 * state through linkage_state_of, call linkage_tab_stored after writing their part to the source,
 * and leave other messages to linkage_tab_tail.
 */
#include "app/event/linkage_dialog.h"

#include <initializer_list>

#include "app/common/app_ids.h"
#include "app/common/labelled_controls.h"
#include "app/common/modal_dialog.h"
#include "app/common/page_background.h"
#include "app/common/property_sheet.h"
#include "app/common/result_paging.h"
#include "app/common/window_state.h"
#include "app/common/window_tail.h"
#include "app/core/login.h"
#include "base/display_model.h"
#include "ov/ctrl/propsheet.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/window.h"

namespace {

constexpr DWORD kDialogStyle =
    WSTYLE_VISIBLE | WSTYLE_CAPTION | WSTYLE_BORDER | WSTYLE_EXTRA_CAPTION;
constexpr DWORD kSheetStyle = WSTYLE_VISIBLE | SHEET_STYLE_SCROLL_TABS;
// The kind of has_available_channel the camera tab needs: any channel.
constexpr int kAnyChannelKind = 0;

bool Is(int kind, std::initializer_list<int> kinds) {
    for (int k : kinds)
        if (k == kind) return true;
    return false;
}

// The conditions in kTabs receive only the window, so the state is looked up here; a dialog
// without state offers no tab.
bool Offered(HWND dialog, bool (*has)(const linkage_dialog_state&)) {
    const linkage_dialog_state* s = window_state<linkage_dialog_state>(dialog);
    return s && has(*s);
}

// The tabs in their order; a kind leaves out those it lacks.
enum Tab { kCameraTab, kScheduleTab, kActionsTab, kPtzTab, kTabCount };
// The rows must keep the order of Tab, because handleset_disable_tabs picks entries of the index
// array by kCameraTab and kPtzTab.
const sheet_tab kTabs[kTabCount] = {
    {"tab_handleset_camera", handleset_camera_proc,
     [](HWND d) { return Offered(d, linkage_has_camera_tab); }},
    {"tab_handleset_schedule", handleset_schedule_proc,
     [](HWND d) { return Offered(d, linkage_has_schedule_tab); }},
    {"tab_handleset_rule", handleset_rule_proc,
     [](HWND d) { return Offered(d, linkage_has_actions_tab); }},
    {"tab_handleset_ptz", handleset_ptz_proc,
     [](HWND d) { return Offered(d, linkage_has_ptz_tab); }},
};
constexpr property_sheet kSheet{kLinkageSection, "tab_handleset", kSheetStyle, true};

constexpr window_tail kTail{window_kind::modal_dialog, searchresult_paint_background};
constexpr window_tail kTabTail{window_kind::page, ipcadvset_paint_background};
constexpr modal_dialog kDialog{kLinkageSection, "win_handleset", handleset_proc, kDialogStyle};

// A negative index is ignored, so callers may pass the entry of a tab the kind lacks: a VCA source
// has no PTZ tab, yet handleset_disable_tabs passes index[kPtzTab] for it.
void DisableTab(HWND sheet, int index) {
    if (index >= 0) SendMessage(sheet, SHEET_ENABLE_PAGE, static_cast<WPARAM>(index), 0);
}

// Without a channel there is nothing to trigger, and without a PTZ channel
// nothing to call; the alarm input and VCA kinds lose their PTZ tab then.
void handleset_disable_tabs(HWND sheet, const linkage_dialog_state& s, const int* index) {
    const bool ptzKinds = Is(s.kind, {kLinkageAlarmIn, kLinkageVca});
    if (!has_available_channel(kAnyChannelKind)) {
        if (ptzKinds || s.kind == kLinkageMotion) DisableTab(sheet, index[kCameraTab]);
        if (ptzKinds) DisableTab(sheet, index[kPtzTab]);
    } else if (!has_available_channel(kChannelPtz) && ptzKinds) {
        // Some channel exists but none with PTZ: the camera tab stays usable and only the PTZ tab
        // is disabled.
        DisableTab(sheet, index[kPtzTab]);
    }
}

void handleset_build_tabs(HWND dialog, linkage_dialog_state& s) {
    // Has no initial values; build_property_sheet fills it, so it is read only when the sheet was
    // really created.
    int index[kTabCount];
    const HWND sheet = build_property_sheet(dialog, kSheet, kTabs, index);
    if (IsWindow(sheet)) handleset_disable_tabs(sheet, s, index);
}

} // namespace

// For a VCA source the caller decides through parts.camera_tab; for the others the kind alone
// does.
bool linkage_has_camera_tab(const linkage_dialog_state& s) {
    if (s.kind == kLinkageVca) return s.parts.camera_tab;
    return Is(s.kind, {kLinkageMotion, kLinkageAlarmIn});
}

// Here too a VCA source follows its own flag, parts.schedule_tab. An alarm output has this tab and
// no other.
bool linkage_has_schedule_tab(const linkage_dialog_state& s) {
    if (s.kind == kLinkageVca) return s.parts.schedule_tab;
    return Is(s.kind, {kLinkageTamper, kLinkageMotion, kLinkageVideoLoss, kLinkageAlarmIn,
                       kLinkageAlarmOut, kLinkageDiagnosis});
}

// Unlike the camera and schedule tabs, this one needs no flag for a VCA source.
bool linkage_has_actions_tab(const linkage_dialog_state& s) {
    return Is(s.kind, {kLinkageTamper, kLinkageMotion, kLinkageVideoLoss, kLinkageAlarmIn,
                       kLinkageVca, kLinkageDiagnosis});
}

bool linkage_has_ptz_tab(const linkage_dialog_state& s) {
    return s.kind == kLinkageAlarmIn;
}

// Narrower than linkage_has_actions_tab: tamper and video loss have the actions tab but no FTP
// choice.
bool linkage_offers_ftp(int kind) {
    return Is(kind, {kLinkageMotion, kLinkageAlarmIn, kLinkageVca, kLinkageDiagnosis});
}

// The state hangs on the dialog that owns the sheet, so that window is tried first. The window
// itself is asked only when it is no control, which covers a call with the dialog.
linkage_dialog_state* linkage_state_of(HWND tab) {
    if (linkage_dialog_state* s = window_state<linkage_dialog_state>(sheet_tab_owner(tab)))
        return s;
    return IsControl(tab) ? nullptr : window_state<linkage_dialog_state>(tab);
}

LRESULT linkage_tab_tail(HWND tab, int message, WPARAM wParam, LPARAM lParam) {
    if (message == WMSG_COMMAND && LOWORD(wParam) == DIALOG_ID_CANCEL) {
        close_host_window(tab);
        return 0;
    }
    if (message == WMSG_SHEET_CMD) return 0;
    return window_tail_proc(kTabTail, tab, message, wParam, lParam);
}

// Any command other than OK counts as Apply. The caller must have stored its part before, since OK
// closes the dialog here.
bool linkage_tab_stored(HWND tab, intptr_t command) {
    if (command == DIALOG_ID_OK) {
        close_host_window(tab);
        return true;
    }
    const HWND apply = GetDlgItem(tab, kPageApplyId);
    if (IsWindow(apply)) SendMessage(apply, WMSG_ENABLE, 0, 0);
    return false;
}

extern "C" {

// The state lives in this frame, which is enough because run_modal_dialog returns only after the
// dialog closed. The parts are copied, but the pointers in them still lead to the source's record,
// so the tabs' stores land there.
void handleset_create(HWND parent, int kind, const linkage_parts* parts) {
    linkage_dialog_state state;
    state.kind = kind;
    if (parts) state.parts = *parts;
    run_modal_dialog(kDialog, parent, state, MainDisplayIndex);
}

LRESULT handleset_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam) {
    linkage_dialog_state* s = window_state<linkage_dialog_state>(dialog);
    if (!s) return window_tail_proc(kTail, dialog, message, wParam, lParam);
    switch (message) {
        case WMSG_INIT_DIALOG:
            handleset_build_tabs(dialog, *s);
            break;
        case WMSG_KEY_DOWN:
            // A result of 0 ends the key's handling here; any other result lets the key go on to
            // the window tail.
            if (switch_tab_by_key(dialog, static_cast<int>(wParam)) == 0) return 0;
            break;
        default:
            break;
    }
    return window_tail_proc(kTail, dialog, message, wParam, lParam);
}

} // extern "C"
