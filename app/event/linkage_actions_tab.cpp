// The actions tab of the linkage dialog: what the event sets off (the
// linkage record's action bits) and which local alarm outputs it triggers.
#include <cstring>

#include "app/common/channel_checks.h"
#include "app/common/control_rows.h"
#include "app/common/foot_buttons.h"
#include "app/common/labelled_controls.h"
#include "app/common/layout.h"
#include "app/common/list_columns.h"
#include "app/event/alarm_output_rows.h"
#include "app/event/linkage_dialog.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/listview.h"
#include "ov/ctrl/static.h"
#include "ov/dialog.h"
#include "ov/ime.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/window.h"
#include "sim/device.h"

namespace {

constexpr DWORD kBoxStyle =
    WSTYLE_CHILD | WSTYLE_VISIBLE | BUTTON_STYLE_EDIT_FRAME | BUTTON_TYPE_AUTO_CHECKBOX;
// The boxes form one framed group: the first rounds its top corners, the
// "trigger" box its bottom ones.
constexpr DWORD kGroupTop = WEXSTYLE_CORNER_TOP_LEFT | WEXSTYLE_CORNER_TOP_RIGHT;
constexpr DWORD kGroupBottom = WEXSTYLE_CORNER_BOTTOM_LEFT | WEXSTYLE_CORNER_BOTTOM_RIGHT;
constexpr DWORD kListStyle =
    WSTYLE_CHILD | WSTYLE_BORDER | WSTYLE_VSCROLL | WSTYLE_HSCROLL | LISTVIEW_STYLE_TREE;
constexpr DWORD kTipStyle = WSTYLE_CHILD | STATIC_STYLE_DIMMED;
// The tip below the list takes this while the list shows.
constexpr DWORD kTipBelowList = WEXSTYLE_TIP_CAPTION;

// A box of the tab and its action bit.
struct action_box {
    const char* key;
    intptr_t id;
    uint32_t bit;
};
// Drives both showing and collecting, so a plain box needs a row here as well as in kBoxRows. The
// FTP and trigger boxes are handled apart: one depends on the kind, the other also moves the list
// and the tip.
constexpr action_box kBoxes[] = {
    {"popscreen", kLinkagePopScreenId, LINKAGE_ACTION_POPSCREEN},
    {"audioout", kLinkageAudioId, LINKAGE_ACTION_AUDIO},
    {"uptocenter", kLinkageCenterId, LINKAGE_ACTION_CENTER},
    {"sendemail", kLinkageEmailId, LINKAGE_ACTION_EMAIL},
};

constexpr control_row kButtons[] = {
    foot_button("rule_ok", DIALOG_ID_OK),
    foot_button("rule_cancel", DIALOG_ID_CANCEL),
};
constexpr control_row kBoxRows[] = {
    {"popscreen", BUTTON_CLASS_NAME, kLinkagePopScreenId, kBoxStyle, kGroupTop},
    {"audioout", BUTTON_CLASS_NAME, kLinkageAudioId, kBoxStyle},
    {"uptocenter", BUTTON_CLASS_NAME, kLinkageCenterId, kBoxStyle},
    {"sendemail", BUTTON_CLASS_NAME, kLinkageEmailId, kBoxStyle},
};
constexpr control_row kFtpRows[] = {
    {"snaptoftp", BUTTON_CLASS_NAME, kLinkageFtpId, kBoxStyle},
};
// Starts disabled; exceptionset_enable_apply is called once the user changes something on the tab.
constexpr control_row kApply[] = {
    foot_button("rule_apply", kPageApplyId, kFootButtonStyle | WSTYLE_DISABLED),
};
const list_column_desc kColumns[kAlarmOutputColumns] = {
    {"list_ipaddr", LISTVIEW_COL_HEAD_CHECK, nullptr},
    {"list_alarmname", 0, nullptr},
};

// Both the event kind and the recorder must offer it; without the capability record there is no
// box, and CreateControls closes the gap.
bool HasFtpBox(int kind) {
    return linkage_offers_ftp(kind) && g_dev_ability &&
           (g_dev_ability->net_features & SIM_NET_FEATURE_FTP_PICTURE);
}

bool Checked(HWND tab, intptr_t id) {
    return SendDlgItemMessage(tab, id, BUTTON_GET_CHECK, 0, 0) == BUTTON_CHECKED;
}

void SetChecked(HWND tab, intptr_t id, bool on) {
    SendDlgItemMessage(tab, id, BUTTON_SET_CHECK, on ? BUTTON_CHECKED : BUTTON_UNCHECKED, 0);
}

// Turns whatever GetDlgItem gives for a missing control into HWND_INVALID, so callers have a
// single value to test.
HWND Item(HWND tab, intptr_t id) {
    const HWND h = GetDlgItem(tab, id);
    return IsWindow(h) ? h : HWND_INVALID;
}

// The control of key at its layout place, lifted by lift pixels (grown by
// grow in height).
HWND CreateAt(HWND tab, const char* key, const char* className, const char* caption, DWORD style,
              DWORD exStyle, intptr_t id, int lift, int grow) {
    // With lift and grow equal, the top edge rises and the bottom stays: y 300 and height 200 with
    // 40 for both give y 260 and height 240, still ending at 500. A key without a layout record
    // creates nothing.
    const ControlResource* r = layout_record(kLinkageSection, key);
    if (!r) return HWND_INVALID;
    return CreateWindowEx(className, caption ? caption : r->caption, style, exStyle, id, r->x,
                          r->y - lift, r->w, r->h + grow, tab, 0);
}

// The tip: in the band below the list while the list shows, in the list's
// place while it is hidden; the list's left edge and width either way.
void PlaceTip(HWND tab, bool belowList) {
    // The place is worked out from the list's current rectangle, so the list must exist first,
    // though it need not be visible. For a list from (10, 100) to (410, 300) and a tip 40 high,
    // the tip goes to (10, 300) at 400 by 40 below it, or to (10, 100) at 400 by 200 in its place.
    const HWND list = Item(tab, kLinkageOutputListId);
    const HWND tip = Item(tab, kLinkageTipId);
    const ControlResource* r = layout_record(kLinkageSection, "alarmtip");
    if (list == HWND_INVALID || tip == HWND_INVALID || !r) return;
    RECT l{};
    GetWindowRect(list, &l);
    if (belowList) {
        MoveWindow(tip, l.left, l.bottom, l.right - l.left, r->h, TRUE);
        IncludeWindowExStyle(tip, kTipBelowList);
    } else {
        MoveWindow(tip, l.left, l.top, l.right - l.left, l.bottom - l.top, TRUE);
        ExcludeWindowExStyle(tip, kTipBelowList);
    }
}

// The list and the tip must change together, or the tip would lie over the visible list or leave a
// hole where the hidden one was.
void ShowOutputs(HWND tab, bool shown) {
    ShowWindow(Item(tab, kLinkageOutputListId), shown ? SW_SHOW : SW_HIDE);
    PlaceTip(tab, shown);
}

// Without the FTP box, the trigger box, list and tip move up by that box's height, so the framed
// group has no gap. The list also grows by the same amount, which keeps its bottom edge where the
// layout has it. The tip's position here is provisional, as ShowOutputs places it again.
void CreateControls(HWND tab, const linkage_dialog_state& s) {
    create_rows(tab, row_table_of(kLinkageSection, kButtons));
    create_rows(tab, row_table_of(kLinkageSection, kBoxRows));
    int lift = 0;
    if (HasFtpBox(s.kind))
        create_rows(tab, row_table_of(kLinkageSection, kFtpRows));
    else if (const ControlResource* r = layout_record(kLinkageSection, "snaptoftp"))
        lift = r->h;
    CreateAt(tab, "trigger", BUTTON_CLASS_NAME, nullptr, kBoxStyle, kGroupBottom, kLinkageTriggerId,
             lift, 0);
    const HWND list = CreateAt(tab, "alarmoutlist", LISTVIEW_CLASS_NAME, "List View", kListStyle, 0,
                               kLinkageOutputListId, lift, lift);
    if (list != HWND_INVALID) {
        SetNotificationCallback(list, exceptionset_list_notify);
        add_list_columns(tab, kLinkageOutputListId, kLinkageSection, kColumns, kAlarmOutputColumns,
                         1);
    }
    CreateAt(tab, "alarmtip", STATIC_CLASS_NAME, nullptr, kTipStyle, WEXSTYLE_TRANSPARENT,
             kLinkageTipId, lift, 0);
    create_rows(tab, row_table_of(kLinkageSection, kApply));
}

// Needs the controls to exist already. It reads the dialog's working copy, not the opener's
// record.
void handleset_show_actions(HWND tab, const linkage_dialog_state& s) {
    const uint32_t actions = s.linkage.actions;
    for (const action_box& b : kBoxes)
        SetChecked(tab, b.id, actions & b.bit);
    // A Wi-Fi (WAN) model has no warning-sound output.
    if (g_dev_ability && (g_dev_ability->net_features & SIM_NET_FEATURE_WIFI))
        enable_labelled_control(tab, kLinkageAudioId, 0);
    if (linkage_offers_ftp(s.kind))
        SetChecked(tab, kLinkageFtpId, actions & LINKAGE_ACTION_FTP_PICTURE);
    // Filled even when the trigger action is off, so that ticking the box later shows the outputs
    // chosen before.
    exceptionset_fill_outputs(Item(tab, kLinkageOutputListId), s.linkage.local_outputs);
    const bool outputs = actions & LINKAGE_ACTION_OUTPUTS;
    SetChecked(tab, kLinkageTriggerId, outputs);
    // Two separate conditions govern the tip: the trigger action decides where it lies, and the
    // pop-up action, on the next line, whether it is seen.
    ShowOutputs(tab, outputs);
    ShowWindow(Item(tab, kLinkageTipId), (actions & LINKAGE_ACTION_POPSCREEN) ? SW_SHOW : SW_HIDE);
}

// The boxes into their bits, every other bit kept; the listed local outputs
// into theirs, the outputs the list does not show (IP cameras', and local
// ones past the recorder's count) kept.
void handleset_collect_actions(HWND tab, linkage_dialog_state& s) {
    uint32_t& actions = s.linkage.actions;
    // Changes one bit and leaves the rest: from binary 0110, clearing 0010 gives 0100, and setting
    // 0001 gives 0111.
    const auto put = [&actions](uint32_t bit, bool on) {
        actions = on ? actions | bit : actions & ~bit;
    };
    for (const action_box& b : kBoxes)
        put(b.bit, Checked(tab, b.id));
    if (linkage_offers_ftp(s.kind)) put(LINKAGE_ACTION_FTP_PICTURE, Checked(tab, kLinkageFtpId));
    put(LINKAGE_ACTION_OUTPUTS, Checked(tab, kLinkageTriggerId));
    uint32_t local[2] = {};
    big_bit devices;
    uint8_t masks[kAlarmDeviceMax] = {};
    // Read whether or not the trigger box is ticked. Clearing that box drops only the action bit,
    // while the choice of outputs is kept in the record.
    get_checked_alarm_outputs(Item(tab, kLinkageOutputListId), local, &devices, masks);
    const int count = g_dev_ability ? g_dev_ability->alarm_outputs : 0;
    // With 2 outputs, a stored 0x0C and only output 0 checked, bits 0 and 1 are rewritten and bits
    // 2 and 3 kept, giving 0x0D. Without the capability record the count is 0 and nothing changes.
    for (int i = 0; i < count && i < 32; ++i) {
        const uint32_t bit = 1u << i;
        s.linkage.local_outputs =
            (local[0] & bit) ? s.linkage.local_outputs | bit : s.linkage.local_outputs & ~bit;
    }
}

// The working copy is brought up to date first and then copied whole to the opener's record, if it
// passed one.
void handleset_store(HWND tab, linkage_dialog_state& s) {
    handleset_collect_actions(tab, s);
    if (s.parts.linkage) *s.parts.linkage = s.linkage;
}

// Known boxes end in enabling Apply, including those with nothing else to do. The default case
// returns early, so commands from other controls, Cancel among them, do not count as changes.
void OnCommand(HWND tab, intptr_t id) {
    switch (id) {
        case kLinkagePopScreenId:
            ShowWindow(Item(tab, kLinkageTipId), Checked(tab, id) ? SW_SHOW : SW_HIDE);
            break;
        case kLinkageTriggerId:
            ShowOutputs(tab, Checked(tab, id));
            break;
        case kLinkageAudioId:
        case kLinkageCenterId:
        case kLinkageEmailId:
        case kLinkageFtpId:
            break;
        default:
            return;
    }
    exceptionset_enable_apply(tab);
}

} // namespace

// Runs the tab's messages. Without a dialog state, everything goes straight to linkage_tab_tail;
// with one, most messages still end there after their own step.
extern "C" LRESULT handleset_rule_proc(HWND tab, int message, WPARAM wParam, LPARAM lParam) {
    linkage_dialog_state* s = linkage_state_of(tab);
    if (!s) return linkage_tab_tail(tab, message, wParam, lParam);
    switch (message) {
        case WMSG_INIT_PAGE:
            // The tab edits a copy, so the opener's record changes only through handleset_store on
            // OK or Apply. Without a record to edit, the copy is zeroed, and the controls come up
            // cleared.
            if (s->parts.linkage && linkage_has_actions_tab(*s))
                s->linkage = *s->parts.linkage;
            else
                std::memset(&s->linkage, 0, sizeof s->linkage);
            // Creation comes first, because showing sets checks, fills the list and places the tip
            // on controls that must already be there.
            CreateControls(tab, *s);
            handleset_show_actions(tab, *s);
            break;
        case WMSG_KEY_DOWN: {
            const HWND list = Item(tab, kLinkageOutputListId);
            // Only a key that changed a check enables Apply; moving through the list does not.
            if (list != HWND_INVALID && GetFocusChild(tab) == list &&
                check_list_key(tab, list, static_cast<int>(wParam), "commons") == kListKeyChanged)
                exceptionset_enable_apply(tab);
            break;
        }
        case WMSG_COMMAND:
            if (LOWORD(wParam) == DIALOG_ID_OK || LOWORD(wParam) == kPageApplyId) {
                handleset_store(tab, *s);
                // The store comes before this call, so the record is already up to date when it
                // runs. A true answer ends the message here without the common tail.
                if (linkage_tab_stored(tab, LOWORD(wParam))) return 0;
            } else {
                OnCommand(tab, LOWORD(wParam));
            }
            break;
        default:
            break;
    }
    return linkage_tab_tail(tab, message, wParam, lParam);
}
