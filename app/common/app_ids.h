// Numbers the whole application shares: the private window messages its
// windows send one another, the command-id bases of the menu areas and the
// common controls of a page. Pages and frames never retype them.
//
// Adding a private message: give it a name below under the window that
// receives it and add its row to kAppMessages; the build refuses a number
// that another message of the same window, or a message every window may
// get, already has. Toolkit messages (WMSG_* of include/ov) are never
// renamed here.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ov/ctrl/propsheet.h"
#include "ov/dialog.h"

// ---- Private messages, by the window that receives them.

// To the live view.
constexpr int kMsgStartGuide = 0x801;
constexpr int kMsgSmartGrid = 0x814;
constexpr int kMsgReady = 0x81A;
constexpr int kMsgStringCheck = 0x81B;
constexpr int kMsgAlarmWindow = 0x81C;
constexpr int kMsgActivation = 0x81E;
constexpr int kMsgNewVersionTip = 0x81F;

// A frame to itself: open entry wParam's page first.
constexpr int kMsgMenuOpenPage = 2057;

// To the PTZ panel: show or hide it while something covers the live view,
// and start the third positioning mode.
constexpr int kMsgPtzShowPanel = 2064;
constexpr int kMsgPtzHidePanel = 2065;
constexpr int kMsgPtzThirdPositioning = 105;

// To the searching window from its worker: wParam the count, lParam the code.
constexpr int kMsgSearchDone = 2063;

// To the one-touch array window from its worker: the set-up is done.
constexpr int kMsgOneTouchDone = 2063;

// To a result page from its thumbnail loader: pictures of load lParam are ready.
constexpr int kMsgThumbLoaded = 2080;
// To the face result window's picture tab from its picture worker: refresh
// the cells (wParam the worker's generation); the picture of cell lParam is
// decoded or failed.
constexpr int kMsgFaceRefresh = 2081;
constexpr int kMsgFacePicture = 2082;

// To a window that plays, the playback window and the result windows: show
// the play time of a pane slot (wParam the display, lParam the slot).
constexpr int kMsgShowTime = 2066;

// To the playback window.
constexpr int kMsgStartPlayback = 2070;
constexpr int kMsgDayEnd = 2071;
constexpr int kMsgThumbUpdate = 2072;
constexpr int kMsgSetDay = 2073;

// To the face view: wParam a client rectangle of the view to repaint (erased first).
constexpr int kMsgFaceViewInvalidate = 2076;

// To any page of a property sheet: may it be left now? A page answers 1.
constexpr int kMsgPageMayLeave = SHEET_PAGE_MAY_LEAVE;

// To a settings page's tab from itself: the notifications its controls sent
// while the record was shown have all arrived (they are no edits).
constexpr int kMsgSettingsShown = 2090;

// To the page that lists disks (disk_change_listener, app/common/disks.h): a
// disk changed. wParam its disk id, lParam kDiskChangedAll for every disk.
constexpr int kMsgDiskChanged = 2062;
constexpr LPARAM kDiskChangedAll = 1;

// To the window that follows the IP cameras (the camera list, the adding
// dialog), from the adding worker: wParam the 1-based IP channel. A camera
// was added; a camera's state changed; the adding ended (its outcome is
// read then).
constexpr int kMsgIpcAdded = 2057;
constexpr int kMsgIpcChanged = 2062;
constexpr int kMsgIpcAddingDone = 2063;
// To the adding dialog from itself, once it stands: hold the flags and start
// the worker.
constexpr int kMsgIpcAddingStart = 2067;

// Who receives a private message: messages of different windows may share a
// number (the recorder's own numbering does so), messages of one window may
// not, and a message every window may get shares its number with none.
enum class app_receiver : uint8_t {
    settings_tab,
    any_window,
    live_view,
    menu_frame,
    ptz_panel,
    searching_window,
    onetouch_window,
    result_page,
    result_window,
    log_player,
    playback_window,
    face_view,
    disk_page,
    ipc_window,
};

struct app_message {
    int number;
    app_receiver receiver;
};

inline constexpr app_message kAppMessages[] = {
    {kMsgSettingsShown, app_receiver::settings_tab},
    {kMsgStartGuide, app_receiver::live_view},
    {kMsgSmartGrid, app_receiver::live_view},
    {kMsgReady, app_receiver::live_view},
    {kMsgStringCheck, app_receiver::live_view},
    {kMsgAlarmWindow, app_receiver::live_view},
    {kMsgActivation, app_receiver::live_view},
    {kMsgNewVersionTip, app_receiver::live_view},
    {kMsgMenuOpenPage, app_receiver::menu_frame},
    {kMsgPtzShowPanel, app_receiver::ptz_panel},
    {kMsgPtzHidePanel, app_receiver::ptz_panel},
    {kMsgPtzThirdPositioning, app_receiver::ptz_panel},
    {kMsgSearchDone, app_receiver::searching_window},
    {kMsgOneTouchDone, app_receiver::onetouch_window},
    {kMsgThumbLoaded, app_receiver::result_page},
    {kMsgFaceRefresh, app_receiver::result_page},
    {kMsgFacePicture, app_receiver::result_page},
    {kMsgShowTime, app_receiver::playback_window},
    {kMsgShowTime, app_receiver::result_window},
    {kMsgShowTime, app_receiver::log_player},
    {kMsgStartPlayback, app_receiver::playback_window},
    {kMsgDayEnd, app_receiver::playback_window},
    {kMsgThumbUpdate, app_receiver::playback_window},
    {kMsgSetDay, app_receiver::playback_window},
    {kMsgFaceViewInvalidate, app_receiver::face_view},
    {kMsgPageMayLeave, app_receiver::any_window},
    {kMsgDiskChanged, app_receiver::disk_page},
    {kMsgIpcAdded, app_receiver::ipc_window},
    {kMsgIpcChanged, app_receiver::ipc_window},
    {kMsgIpcAddingDone, app_receiver::ipc_window},
    {kMsgIpcAddingStart, app_receiver::ipc_window},
};

// True when no two messages of the table clash: the same number for the
// same receiver, or for any receiver when one of them goes to any window.
template <size_t N> constexpr bool app_messages_distinct(const app_message (&table)[N]) {
    for (size_t i = 0; i < N; ++i)
        for (size_t j = i + 1; j < N; ++j)
            if (table[i].number == table[j].number &&
                (table[i].receiver == table[j].receiver ||
                 table[i].receiver == app_receiver::any_window ||
                 table[j].receiver == app_receiver::any_window))
                return false;
    return true;
}
static_assert(app_messages_distinct(kAppMessages), "two private messages share a number");

// ---- Command ids of the sub-menu frames: entry i of a frame has its base + i,
// its exit button base + kMenuExitOffset.
constexpr intptr_t kMenuExitOffset = 15;
// The export and VCA-search frames share theirs; they never run together.
constexpr intptr_t kExportMenuIdBase = 0x4700;
constexpr intptr_t kVcaSearchMenuIdBase = 0x4700;
constexpr intptr_t kManualMenuIdBase = 0x4600;
constexpr intptr_t kDiskMenuIdBase = 0x4D00;
constexpr intptr_t kRecordMenuIdBase = 0x4800;
constexpr intptr_t kCameraMenuIdBase = 0x4B00;
constexpr intptr_t kSystemMenuIdBase = 0x4F00;
constexpr intptr_t kMaintenanceMenuIdBase = 0x5100;

// ---- The time and progress texts of a player of result files; the
// playback screen writes them when it shows the play time.
constexpr intptr_t kPlayPercentId = 17459;
constexpr intptr_t kPlayTimeId = 17460;

// ---- Controls every settings page may have.
constexpr intptr_t kPageOkId = DIALOG_ID_OK;
constexpr intptr_t kPageApplyId = 4098;
constexpr intptr_t kPageCopyId = 4100;
constexpr intptr_t kPageSheetId = 4101;
constexpr intptr_t kPageExitId = 4103;
