// The default settings page of the maintenance frame: three restorations
// (the default parameters, the factory settings, the inactive state), each
// behind its own question and followed by the reboot window. What each
// restores is the recorder's business: the page reloads what the
// application keeps of it and shows the reboot window, which stays until
// the recorder goes down.
#include <cstring>

#include "app/common/control_rows.h"
#include "app/common/display_settings.h"
#include "app/common/foot_buttons.h"
#include "app/common/message_box.h"
#include "app/common/property_sheet.h"
#include "app/core/display_state.h"
#include "app/core/login.h"
#include "app/core/shutdown_hint.h"
#include "app/system/maint_pages.h"
#include "base/display_model.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/static.h"
#include "ov/input.h"
#include "ov/ime.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/window.h"

namespace {

constexpr const char* kSection = "defaultset";

constexpr DWORD kShown = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kScaled = WEXSTYLE_SCALE_X | WEXSTYLE_SCALE_W;
constexpr DWORD kButton = kShown | WSTYLE_NO_FRAME_HILITE;
constexpr DWORD kTipStyle = kShown | STATIC_TYPE_LEFT | STATIC_STYLE_FIT_LINE;
constexpr DWORD kTip = kScaled;
constexpr intptr_t kTipIds[] = {kDefaultTipDefId, kDefaultTipFacId, kDefaultTipActId};

constexpr control_row kRows[] = {
    {"tip_act", STATIC_CLASS_NAME, kDefaultTipActId, kTipStyle, kTip},
    foot_button("close", kPageExitId, kButton, kScaled),
    {"restore_def", BUTTON_CLASS_NAME, kDefaultRestoreDefId, kButton, kScaled},
    {"tip_def", STATIC_CLASS_NAME, kDefaultTipDefId, kTipStyle, kTip},
    {"restore_fac", BUTTON_CLASS_NAME, kDefaultRestoreFacId, kButton, kScaled},
    {"tip_fac", STATIC_CLASS_NAME, kDefaultTipFacId, kTipStyle, kTip},
    {"restore_act", BUTTON_CLASS_NAME, kDefaultRestoreActId, kButton, kScaled},
};
constexpr row_table kTable = row_table_of(kSection, kRows);

// The parameters and the factory settings: the application's output
// configuration is read again from the recorder, then the reboot window.
void RestoreParameters(int display, HWND tab, const char* question) {
    if (ask_yes_no(tab, kSection, question) != MSGBOX_RESULT_YES) return;
    {
        maint_busy_cursor busy;
        SetPowerKeyDownFlag(1);
        get_display_context(display);
        reload_app_output_config();
        get_display_context(display);
    }
    maint_reboot_window(tab, kShutdownReboot);
}

void defaultset_restore_def(int display, HWND tab) {
    RestoreParameters(display, tab, "continue_def");
}

void defaultset_restore_fac(int display, HWND tab) {
    RestoreParameters(display, tab, "continue_fac");
}

// The inactive state: the users are read again (the administrator's
// password is gone with it), then the reboot window.
void defaultset_restore_act(HWND tab) {
    if (ask_yes_no(tab, kSection, "continue_act") != MSGBOX_RESULT_YES) return;
    {
        maint_busy_cursor busy;
        SetPowerKeyDownFlag(1);
        get_display_context(CurrentDisplayIndex);
        refresh_user_table_copy();
    }
    maint_reboot_window(tab, kShutdownReboot);
}

LRESULT defaultset_default_page_proc(HWND tab, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_INIT_PAGE:
            // Read afresh by whoever needs it next.
            std::memset(&app_output_config(), 0, sizeof(output_config));
            create_rows(tab, kTable);
            // The notes stand on the page's own colour beside their buttons.
            maint_page_coloured(tab, kTipIds);
            break;
        case WMSG_COMMAND:
            switch (LOWORD(wParam)) {
                case kDefaultRestoreDefId:
                    defaultset_restore_def(MainDisplayIndex, tab);
                    return 0;
                case kDefaultRestoreFacId:
                    defaultset_restore_fac(MainDisplayIndex, tab);
                    return 0;
                case kDefaultRestoreActId:
                    defaultset_restore_act(tab);
                    return 0;
                default:
                    break;
            }
            break;
        default:
            break;
    }
    return maint_tab_tail(tab, message, wParam, lParam);
}

constexpr sheet_tab kTabs[] = {{"tab_defaultset_default", defaultset_default_page_proc}};
constexpr property_sheet kSheet{kSection, "tab_defaultset", kMaintSheetStyle};

void CreatePage(HWND page) {
    build_property_sheet(page, kSheet, kTabs);
}

} // namespace

const page_descriptor defaultset_page{
    .section = kSection,
    .window_key = "win_defaultset",
    .create = CreatePage,
};
