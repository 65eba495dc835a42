// The RAID page's adapter tab: what the adapter is and holds, its background
// settings (automatic rebuild, the background tasks' speed) where it offers
// them, and its firmware upgrade. Rows the adapter lacks leave no gap.
#include <cstdio>
#include <cstring>

#include "app/common/control_rows.h"
#include "app/common/foot_buttons.h"
#include "app/common/layout.h"
#include "app/common/message_box.h"
#include "app/common/option_tables.h"
#include "app/common/page_background.h"
#include "app/common/page_helpers.h"
#include "app/common/raid_errors.h"
#include "app/common/window_tail.h"
#include "app/core/display_state.h"
#include "app/storage/raid.h"
#include "app/storage/raid_device.h"
#include "app/storage/raid_tabs.h"
#include "app/storage/storage.h"
#include "base/display_model.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/static.h"
#include "ov/message.h"
#include "ov/msgbox.h"
#include "ov/paint.h"
#include "ov/window.h"

namespace {

constexpr DWORD kVisibleChild = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kValueStyle = kVisibleChild | STATIC_TYPE_EDIT_FRAMED_TEXT;
constexpr DWORD kCheckStyle = kVisibleChild | BUTTON_STYLE_EDIT_FRAME | BUTTON_TYPE_AUTO_CHECKBOX;
constexpr DWORD kComboStyle = kVisibleChild | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
// Apply in this form exists as a control but is neither seen nor usable; CreateButtons picks it
// for an adapter with no setting to send and no upgrade.
constexpr DWORD kApplyHidden = (kFootButtonStyle & ~WSTYLE_VISIBLE) | WSTYLE_DISABLED;
constexpr DWORD kApplyShown = kFootButtonStyle | WSTYLE_DISABLED;

// The seven ids run from 19873 to 19879 and end directly below kAdapterAutoRebuildId at 19880, so
// one more value row here would collide with the check box.
constexpr intptr_t kPdCountId = kAdapterVersionId + 1;
constexpr intptr_t kArrayCountId = kAdapterVersionId + 2;
constexpr intptr_t kVdCountId = kAdapterVersionId + 3;
constexpr intptr_t kLevelsId = kAdapterVersionId + 4;
constexpr intptr_t kSpareTypeId = kAdapterVersionId + 5;
constexpr intptr_t kRebuildId = kAdapterVersionId + 6;
constexpr intptr_t kMigrationId = kAdapterVersionId + 7;

// Levels gets only a pointer and takes this as the size of the buffer behind it, so its caller's
// array must have exactly this length.
constexpr int kValueTextSize = 128;
// The speed whose choice is asked about first.
constexpr int kHighSpeed = 1;

constexpr control_row kFixedRows[] = {
    {"adapter_version", STATIC_CLASS_NAME, kAdapterVersionId, kValueStyle, 0, true},
    {"adapter_pdcount", STATIC_CLASS_NAME, kPdCountId, kValueStyle, 0, true},
    {"adapter_arraycount", STATIC_CLASS_NAME, kArrayCountId, kValueStyle, 0, true},
    {"adapter_vdcount", STATIC_CLASS_NAME, kVdCountId, kValueStyle, 0, true},
    {"adapter_raidtype", STATIC_CLASS_NAME, kLevelsId, kValueStyle, 0, true},
    {"adapter_sparetype", STATIC_CLASS_NAME, kSpareTypeId, kValueStyle, 0, true},
};
constexpr row_table kFixedTable = row_table_of(kRaidSection, kFixedRows);

constexpr control_row kRebuildRow{
    "adapter_rebuild", STATIC_CLASS_NAME, kRebuildId, kValueStyle, 0, true};
constexpr control_row kMigrationRow{
    "adapter_migration", STATIC_CLASS_NAME, kMigrationId, kValueStyle, 0, true};
constexpr control_row kAutoRebuildRow{
    "adapter_autorebuild", BUTTON_CLASS_NAME, kAdapterAutoRebuildId, kCheckStyle, 0, true};
constexpr control_row kSpeedRow{
    "adapter_speed", COMBOBOX_CLASS_NAME, kAdapterSpeedId, kComboStyle, 0, true};
// The order here is the order in which CreateRows walks the optional rows; its running shift
// depends on it.
constexpr control_row kOptionRows[] = {kRebuildRow, kMigrationRow, kAutoRebuildRow, kSpeedRow};
constexpr row_table kOptionTable = row_table_of(kRaidSection, kOptionRows);

constexpr control_row kApplyHiddenRow = foot_button("adapter_apply", kPageApplyId, kApplyHidden);
constexpr control_row kApplyShownRow = foot_button("adapter_apply", kPageApplyId, kApplyShown);
constexpr control_row kUpdateRow = foot_button("update", kAdapterUpdateId);
constexpr control_row kCloseRow = foot_button("adapter_close", kRaidCloseId);
// The two Apply rows share one layout key and one id, so a tab may get only one of them.
constexpr control_row kFootRows[] = {kApplyHiddenRow, kApplyShownRow, kUpdateRow, kCloseRow};
constexpr row_table kFootTable = row_table_of(kRaidSection, kFootRows);

// The layout height of a row the adapter leaves out: the rows below move up by it.
int Height(const char* key) {
    const ControlResource* r = layout_record(kRaidSection, key);
    // A key without a layout record counts as height 0, so leaving that row out moves nothing.
    return r ? r->h : 0;
}

bool Options(const raid_ability& a, uint8_t bit) {
    // With several bits in the argument, one match is enough: CreateButtons passes both settings
    // at once to learn whether there is anything to apply.
    return (a.options & bit) != 0;
}

// The upgrade button in Apply's place: at its x in the foot band.
void UpdateInApplysPlace(HWND tab) {
    const ControlResource* apply = layout_record(kRaidSection, "adapter_apply");
    const HWND update = create_row(tab, kFootTable, kUpdateRow);
    // Without Apply's layout record the button stays where its own row put it. Only x is taken
    // from Apply; top, width and height remain the button's own.
    if (!apply || !IsWindow(update)) return;
    RECT rc{};
    GetWindowRect(update, &rc);
    MoveWindow(update, apply->x, rc.top, rc.right - rc.left, rc.bottom - rc.top, FALSE);
}

// Decides the foot band from what the adapter offers. With a setting, Apply is visible but starts
// disabled, and the upgrade button keeps its own place; with the upgrade alone, no Apply is
// created and the upgrade button takes its x; with neither, Apply is created hidden.
void CreateButtons(HWND tab, const raid_ability& a) {
    const bool options = Options(a, SIM_RAID_OPTION_AUTO_REBUILD | SIM_RAID_OPTION_TASK_SPEED);
    if (options) {
        create_row(tab, kFootTable, kApplyShownRow);
        if (a.upgrade) create_row(tab, kFootTable, kUpdateRow);
    } else if (a.upgrade) {
        UpdateInApplysPlace(tab);
    } else {
        create_row(tab, kFootTable, kApplyHiddenRow);
    }
    create_row(tab, kFootTable, kCloseRow);
}

// Builds the value rows from the top down, carrying a shift that is zero or negative. Each
// optional row left out adds its layout height to it, and the rows after it are created that much
// higher. If rebuild and migration were both missing and 40 high each, the automatic rebuild row
// would move by -80.
void CreateRows(HWND tab, const raid_ability& a) {
    create_rows(tab, kFixedTable);
    int shift = 0;
    if (a.rebuild)
        create_row(tab, kOptionTable, kRebuildRow);
    else
        shift -= Height(kRebuildRow.key);
    if (a.migrate)
        create_row(tab, kOptionTable, kMigrationRow, 0, -1, shift);
    else
        shift -= Height(kMigrationRow.key);
    if (Options(a, SIM_RAID_OPTION_AUTO_REBUILD))
        create_row(tab, kOptionTable, kAutoRebuildRow, 0, -1, shift);
    else
        shift -= Height(kAutoRebuildRow.key);
    // The speed row comes last, so nothing below it needs a shift when it is missing. Its combo
    // box has to exist before the speed names can be added.
    if (Options(a, SIM_RAID_OPTION_TASK_SPEED)) {
        create_row(tab, kOptionTable, kSpeedRow, 0, -1, shift);
        fill_option_combo(tab, kAdapterSpeedId, raid_speed_keys, kRaidSpeedRows, kRaidSection);
    }
}

void SetNumber(HWND tab, intptr_t id, int value) {
    char text[kValueTextSize];
    snprintf(text, sizeof text, "%d", value);
    SetDlgItemText(tab, id, text);
}

// The level names the adapter builds, one after the other.
void Levels(uint16_t mask, char* text) {
    // Bit i of the mask stands for entry i of raid_level_names, and bits past the table are
    // ignored. With mask 0x5, entry 0 is written bare, entry 1 is skipped and entry 2 follows
    // after a comma. Each append is limited to the space left, so a long list is cut short and
    // stays terminated.
    text[0] = '\0';
    for (int i = 0; i < kRaidLevelRows; ++i) {
        if (!(mask & (1u << i))) continue;
        const size_t used = strlen(text);
        snprintf(text + used, kValueTextSize - used, used ? ", %s" : "%s", raid_level_names[i].key);
    }
}

// The adapter's values, when it answers.
void Load(HWND tab) {
    raid_adapter_info info{};
    if (raid_calls().adapter(&info) != 0) return;
    char text[kValueTextSize];
    // The precision limits the copy to the field's size, so a version that fills its field without
    // a terminator is still read within bounds.
    snprintf(text, sizeof text, "%.*s", static_cast<int>(sizeof info.version), info.version);
    SetDlgItemText(tab, kAdapterVersionId, text);
    SetNumber(tab, kPdCountId, info.disk_count);
    SetNumber(tab, kArrayCountId, info.array_count);
    SetNumber(tab, kVdCountId, info.vd_count);
    Levels(info.levels, text);
    SetDlgItemText(tab, kLevelsId, text);
    lookup_option_caption(kRaidSection, raid_spare_type_keys, kRaidSpareTypeRows, info.spare_type,
                          text, sizeof text);
    SetDlgItemText(tab, kSpareTypeId, text);
    SetNumber(tab, kRebuildId, info.rebuilds);
    SetNumber(tab, kMigrationId, info.migrations);
    SendDlgItemMessage(tab, kAdapterAutoRebuildId, BUTTON_SET_CHECK,
                       info.auto_rebuild ? BUTTON_CHECKED : 0, 0);
    // The speed value doubles as the combo box index, here and when Apply sends the choice back,
    // so the order of raid_speed_keys has to match the adapter's numbering.
    SendDlgItemMessage(tab, kAdapterSpeedId, COMBO_SET_CUR_INDEX, info.speed, 0);
}

// The speed goes under the display's login; a display without one cannot
// send it, which counts as a refusal.
int SendTaskSpeed(int display, int speed) {
    const auto* context = static_cast<const display_context*>(get_display_context(display));
    return context ? raid_calls().set_task_speed(context->user_handle, speed) : -1;
}

// Both settings the adapter offers are sent; a refusal is shown and the
// edits stay for the next Apply.
void Apply(HWND tab) {
    // The abilities are read again on each Apply instead of being kept from the tab's creation. If
    // neither setting is offered any more, there is nothing to send and the button is just
    // disabled.
    const raid_ability a = read_raid_ability();
    const bool rebuild = Options(a, SIM_RAID_OPTION_AUTO_REBUILD);
    const bool speed = Options(a, SIM_RAID_OPTION_TASK_SPEED);
    const HWND apply = GetDlgItem(tab, kPageApplyId);
    if (!rebuild && !speed) {
        EnableWindow(apply, 0);
        return;
    }
    const int chosen =
        static_cast<int>(SendDlgItemMessage(tab, kAdapterSpeedId, COMBO_GET_CUR_INDEX, 0, 0));
    // The question comes before the first request, so any answer but yes leaves both settings
    // unsent and Apply still enabled. It depends on the current choice, not on a change, so it
    // also appears when only the check box was edited.
    if (speed && chosen == kHighSpeed &&
        ask_yes_no(tab, kRaidSection, "change_bgaspeed_hint") != MSGBOX_RESULT_YES)
        return;
    int code = 0;
    if (rebuild) {
        const bool on = SendDlgItemMessage(tab, kAdapterAutoRebuildId, BUTTON_GET_CHECK, 0, 0) ==
                        BUTTON_CHECKED;
        code = raid_calls().set_auto_rebuild(on ? 1 : 0);
    }
    // The speed is sent only after automatic rebuild was accepted or was not offered. If the speed
    // is then refused, the rebuild setting already sent stays in force, and the next Apply sends
    // both again.
    if (code == 0 && speed) code = SendTaskSpeed(MainDisplayIndex, chosen);
    if (code != 0) {
        show_raid_error_box(tab, code);
        return;
    }
    EnableWindow(apply, 0);
}

void Command(HWND tab, intptr_t id, int code) {
    switch (id) {
        case kPageApplyId:
            Apply(tab);
            break;
        case kAdapterUpdateId: {
            // The upgrade dialog returns only when it is closed, so the whole disk menu frame is
            // disabled around the call, not just this tab. Every path out has to enable it again.
            const HWND frame = diskmenu_state.frame;
            EnableWindow(frame, 0);
            adapter_upgrade_create(tab);
            EnableWindow(frame, 1);
            break;
        }
        case kAdapterAutoRebuildId:
            enable_apply_button(tab);
            break;
        case kAdapterSpeedId:
            // Other notifications of the combo box are ignored; only a changed choice counts as an
            // edit that Apply can send.
            if (code == COMBO_NOTE_CHANGED) enable_apply_button(tab);
            break;
        case kRaidCloseId:
            SendMessage(diskmenu_state.frame, WMSG_CLOSE, 0, 0);
            break;
        default:
            break;
    }
}

constexpr window_tail kTail{window_kind::page, paint_page_background, nullptr, false, true};

} // namespace

LRESULT raid_adapter_tab_proc(HWND tab, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_INIT_PAGE: {
            // One reading of the abilities serves both builders, so buttons and rows agree with
            // each other. Load comes last because it writes into the controls they create.
            const raid_ability a = read_raid_ability();
            CreateButtons(tab, a);
            CreateRows(tab, a);
            Load(tab);
            break;
        }
        case WMSG_COMMAND:
            Command(tab, LOWORD(wParam), HIWORD(wParam));
            // Commands end here, including ids that Command ignores; the other messages, and page
            // creation after its own work, go on to the shared tail.
            return 0;
        default:
            break;
    }
    return window_tail_proc(kTail, tab, message, wParam, lParam);
}
