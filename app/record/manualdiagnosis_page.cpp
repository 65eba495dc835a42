// The manual frame's video-quality diagnosis page: the cameras to diagnose
// (preselected as the recorder proposes), Diagnosis, and the list the
// results go in. A start the recorder refuses is reported by its code.
#include <algorithm>

#include "app/common/channel_checks.h"
#include "app/common/layout.h"
#include "app/common/list_columns.h"
#include "app/common/message_box.h"
#include "app/common/rights.h"
#include "app/core/display_state.h"
#include "app/record/manual_device.h"
#include "app/record/manual_pages.h"
#include "base/display_model.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/listview.h"
#include "ov/ctrl/static.h"
#include "ov/ime.h"
#include "ov/message.h"
#include "ov/window.h"

namespace {

// Lets the user tick cameras and asks the recorder to start a diagnosis of them. Create works from
// top to bottom: the camera group's end fixes where the result caption goes, and the list takes
// the height that remains above the foot. It then ticks the cameras the recorder proposes. The
// Diagnosis button gathers the ticks, passes them on and turns the answer into a message, while a
// separate window message empties the result list.
constexpr char kSection[] = "manualdiagnosis";
constexpr intptr_t kDiagnosisId = 20114;
constexpr intptr_t kResultCaptionId = 20112;
constexpr intptr_t kResultListId = 20113;
constexpr DWORD kShown = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kScaled = WEXSTYLE_SCALE_X | WEXSTYLE_SCALE_W;
constexpr DWORD kBoxStyle = kShown | BUTTON_TYPE_AUTO_CHECKBOX;
constexpr DWORD kListStyle = kShown | WSTYLE_BORDER | WSTYLE_VSCROLL |
                             LISTVIEW_STYLE_NOTIFY_ON_RELEASE | LISTVIEW_STYLE_TIPS;
constexpr int kWideColumns = 8;   // on displays 2 and 3
constexpr int kNarrowColumns = 6; // elsewhere
constexpr int kResultGap = 20;    // between the group and the results
constexpr int kListMinHeight = 20;

const list_column_desc kColumns[] = {
    {"list_camno", 0, nullptr}, {"list_type", 0, nullptr}, {"list_time", 0, nullptr}};

const control_row kRows[] = {
    foot_button("diagnosis", kDiagnosisId, kFootButtonStyle, kFootScaleExStyle),
    settings_exit_button("close"),
};

// The result list's notification callback. It answers 0 to everything, so selecting a row has no
// effect on the page.
int NoNotifications(HWND, intptr_t, int, uintptr_t) {
    return 0;
}

void manualdiagnosis_clear_results(HWND page) {
    const HWND list = GetDlgItem(page, kResultListId);
    // Makes the call harmless on a page whose list was not created, for instance without its
    // layout record.
    if (!IsWindow(list)) return;
    SendMessage(list, LISTVIEW_DELETE_ALL, 0, 0);
    // Freeze and thaw belong together; a freeze without its thaw would leave the list frozen.
    SendMessage(list, LISTVIEW_FREEZE, 0, 0);
    SendMessage(list, LISTVIEW_THAW, 0, 0);
    SendMessage(list, LISTVIEW_SELECT_ITEM, 0, 0);
}

// groupBottom is the y where the camera group ends, or 0 when there is no group, in which case the
// results start at 20.
void CreateResults(HWND page, int groupBottom) {
    RECT client{};
    GetClientRect(page, &client);
    int y = groupBottom + kResultGap;
    // The caption is optional. Without its record it takes no height and the list moves up into
    // its place.
    if (const ControlResource* r = layout_record(kSection, "diagnosis_result")) {
        CreateWindowEx(STATIC_CLASS_NAME, r->caption ? r->caption : "", kShown | STATIC_TYPE_LEFT,
                       kScaled | WEXSTYLE_TRANSPARENT, kResultCaptionId, r->x, y, r->w, r->h, page,
                       0);
        y += r->h;
    }
    const ControlResource* r = layout_record(kSection, "diagnosis_list");
    if (!r) return;
    // The space kept free below the list differs between auxiliary and main outputs.
    const int foot =
        IsAuxOutput(CurrentDisplayIndex) ? kManualDiagnosisAuxFoot : kManualDiagnosisMainFoot;
    // What remains between y and the foot, but at least 20. With a client height of 600 on the
    // main output, y = 300 gives 600 - 300 - 67 = 233, while y = 520 would give 13 and is raised
    // to 20.
    const int h = std::max(kListMinHeight, static_cast<int>(client.bottom) - y - foot);
    const HWND list = CreateWindowEx(LISTVIEW_CLASS_NAME, "List View", kListStyle, kScaled,
                                     kResultListId, r->x, y, r->w, h, page, 0);
    if (!IsWindow(list)) return;
    SetNotificationCallback(list, NoNotifications);
    // The 3 is the number of entries in kColumns and has to change with it.
    add_list_columns(page, kResultListId, kSection, kColumns, 3, 0);
}

void Create(settings_page& s) {
    const int display = CurrentDisplayIndex;
    // A negative answer means there is no group. The code below turns it into 0, so the result
    // list is still created.
    int bottom = create_channel_check_list(
        s.page, kSection, "manualdiagnosis_chkbox_rect", "manualdiagnosis_all_analog",
        "manualdiagnosis_all_ipc", "manualdiagnosis_camera", kBoxStyle, kScaled,
        static_cast<int>(kRightLocalRecord),
        display == 2 || display == 3 ? kWideColumns : kNarrowColumns, kCheckFilterVideoDiagnosis,
        0);
    if (bottom < 0) bottom = 0;
    CreateResults(s.page, bottom);
    big_bit preselected;
    // Zeroed before the read, so a read that leaves the set untouched preselects no camera.
    big_bit_zero(&preselected);
    manual_recorder().read_diagnosis_channels(&preselected);
    enable_first16_channel_checks(s.page);
    // Needs the boxes made above, since the proposal is shown by ticking them.
    set_channel_check_set(s.page, preselected);
    manualdiagnosis_clear_results(s.page);
}

// An empty choice is not stopped here. It goes to the recorder like any other, and the answer -3
// has a message of its own.
void manualdiagnosis_start(HWND page) {
    big_bit chosen;
    get_channel_check_set(page, 0, &chosen);
    get_display_context(MainDisplayIndex);
    manualdiagnosis_report_result(page, manual_recorder().start_diagnosis(&chosen));
}

void OnCommand(settings_page& s, intptr_t id, int) {
    if (id == kDiagnosisId) manualdiagnosis_start(s.page);
}

bool OnMessage(settings_page& s, int message, WPARAM wParam, LPARAM, LRESULT*) {
    // Carries no parameters that matter: receiving it is enough to empty the list.
    if (message == kManualDiagnosisClearMessage) {
        manualdiagnosis_clear_results(s.page);
    } else if (message == WMSG_CONTAINER_CMD && HIWORD(wParam) == BUTTON_NOTE_CLICKED) {
        // The single-channel test below is one range from the first analog id to the end of the IP
        // ids, so it relies on the analog ids lying below the IP ones.
        const intptr_t id = LOWORD(wParam);
        if (id == kCheckGroupAllAnalogId || id == kCheckGroupAllIpId)
            on_channel_all_check(s.page, wParam, 0, 0);
        else if (id >= kCheckGroupFirstAnalogId && id < kCheckGroupFirstIpId + kCheckGroupMaxIp)
            on_channel_check(s.page, wParam, 0, 0);
    }
    return false;
}

const settings_part kPart{
    .sheet_key = "tab_manualdiagnosis",
    .tab_key = "tab_manualdiagnosis_base",
    .rows = row_table_of(kSection, kRows),
    .create = Create,
    .on_command = OnCommand,
    .on_message = OnMessage,
};

} // namespace

// Kept outside the unnamed namespace because the header declares it for other callers. Success is
// silent.
void manualdiagnosis_report_result(HWND page, int result) {
    switch (result) {
        case 0:
            return;
        case -3:
            show_msg_box(page, kSection, "manualdiagnosis_err_nochan", kMsgBoxInfo);
            return;
        case -2:
            show_msg_box(page, kSection, "manualdiagnosis_err_already", kMsgBoxInfo);
            return;
        case -1:
            show_msg_box(page, kSection, "manualdiagnosis_err_start", kMsgBoxInfo);
            return;
        // Positive codes and those below -3 end here, and the box shows the number since there is
        // no text for them.
        default:
            show_code_msg_box(page, kSection, "manualdiagnosis_err_default", result);
            return;
    }
}

const page_descriptor manualdiagnosis_page{
    .section = kSection,
    .window_key = "win_manualdiagnosis",
    .create = settings_page_create,
    .settings = &kPart,
};
