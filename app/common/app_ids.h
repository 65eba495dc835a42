// Numbers the whole application shares: the private window messages its
// windows send one another, the command-id bases of the menu areas and the
// common controls of a page. Pages and frames never retype them.
#pragma once

#include <cstdint>

// ---- Private messages.
// A frame to itself: open entry wParam's page first.
constexpr int kMsgMenuOpenPage = 2057;
// To the PTZ panel: show or hide it while something covers the live view.
constexpr int kMsgPtzShowPanel = 2064;
constexpr int kMsgPtzHidePanel = 2065;
// To the PTZ panel: start the third positioning mode.
constexpr int kMsgPtzThirdPositioning = 105;
// To a page of a property sheet: may it be left now? A page answers 1.
constexpr int kMsgPageMayLeave = 298;
// To a window that plays: show the play time of a pane slot (wParam the
// display, lParam the slot); the playback screen and the result windows.
constexpr int kMsgShowTime = 2066;
// To the live view.
constexpr int kMsgShutdownRequest = 53;
constexpr int kMsgStartGuide = 0x801;
constexpr int kMsgSmartGrid = 0x814;
constexpr int kMsgReady = 0x81A;
constexpr int kMsgStringCheck = 0x81B;
constexpr int kMsgAlarmWindow = 0x81C;
constexpr int kMsgActivation = 0x81E;
constexpr int kMsgNewVersionTip = 0x81F;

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
constexpr intptr_t kPageOkId = 4097;
constexpr intptr_t kPageApplyId = 4098;
constexpr intptr_t kPageCopyId = 4100;
constexpr intptr_t kPageSheetId = 4101;
constexpr intptr_t kPageExitId = 4103;
