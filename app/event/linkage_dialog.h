// The linkage dialog of an event source: a centred modal property sheet whose
// tabs edit what the source triggers and when: the camera tab (the channels
// the event triggers), the arming schedule, the actions (full-screen
// monitoring, warning sound, notifying the centre, e-mail, picture to FTP,
// alarm outputs) and the PTZ calls. The source's kind chooses the tabs; the
// source hands the parts of its current record the tabs edit in place
// (app/common/linkage_parts.h). Each tab loads its working copy when the
// dialog opens and has its own OK, Cancel and Apply: OK and Apply store that
// tab's part only (OK then closes the dialog), Cancel closes it and keeps
// what was applied. Other areas open it through the event area's table
// (area_event().open_linkage).
//
// A tab is a row of the dialog's tab table (linkage_dialog.cpp) with its
// procedure, which reaches the dialog's state through linkage_state_of and
// hands what it does not handle to linkage_tab_tail.
#pragma once

#include <cstdint>

#include "app/common/linkage_parts.h"
#include "ov/types.h"

constexpr const char* kLinkageSection = "handleset";

// Controls of the tabs.
constexpr intptr_t kLinkagePopScreenId = 21568;
constexpr intptr_t kLinkageAudioId = 21569;
constexpr intptr_t kLinkageCenterId = 21570;
constexpr intptr_t kLinkageEmailId = 21571;
constexpr intptr_t kLinkageFtpId = 21573;
constexpr intptr_t kLinkageTriggerId = 21574;
constexpr intptr_t kLinkageOutputListId = 21575;
constexpr intptr_t kLinkageTipId = 21576;
constexpr intptr_t kLinkagePtzCameraId = 21600;
constexpr intptr_t kLinkageCallPresetId = 21601;
constexpr intptr_t kLinkagePresetId = 21602;
constexpr intptr_t kLinkageCallPatrolId = 21603;
constexpr intptr_t kLinkagePatrolId = 21604;
constexpr intptr_t kLinkageCallPatternId = 21605;
constexpr intptr_t kLinkagePatternId = 21606;

// The PTZ tab's working tables: copies of the source's PTZ tables 0, 1, 5,
// 6, 7 and 8, in that order.
constexpr int kLinkagePtzWorkTables = 6;
constexpr int kLinkagePtzSourceTable[kLinkagePtzWorkTables] = {0, 1, 5, 6, 7, 8};

// What the open dialog works on: the source's kind and parts, and the
// working copies the tabs load when the dialog opens.
struct linkage_dialog_state {
    int kind = kLinkageMotion;
    linkage_parts parts;
    linkage_record linkage{};
    big_bit triggers{};
    // The arming schedule tab's working schedule (rows 0..6 Monday to
    // Sunday, row 7 the holiday; the scene byte used in scene mode only) and
    // the day it shows.
    arming_scene_segment schedule[kArmingRows][SIM_ARMING_DAY_SEGMENTS]{};
    int schedule_day = 0;
    // The PTZ tab's working tables and the camera it shows.
    uint8_t ptz[kLinkagePtzWorkTables][kLinkagePtzTableSize]{};
    int ptz_camera = 0;
};

// Whether a kind has each tab and each part.
bool linkage_has_camera_tab(const linkage_dialog_state& s);
bool linkage_has_schedule_tab(const linkage_dialog_state& s);
bool linkage_has_actions_tab(const linkage_dialog_state& s);
bool linkage_has_ptz_tab(const linkage_dialog_state& s);
// The kinds whose actions offer the picture to FTP.
bool linkage_offers_ftp(int kind);

// The dialog's state from a tab (or from the dialog); null without one.
linkage_dialog_state* linkage_state_of(HWND tab);

// What every tab does with a message it does not handle: the page
// background with its band, Cancel closing the dialog (nothing of the tab
// stored), the sheet's commands answered 0, the rest to the page default.
LRESULT linkage_tab_tail(HWND tab, int message, WPARAM wParam, LPARAM lParam);
// After a tab stored its part: OK closes the dialog (true: the tab is gone,
// its procedure returns at once), Apply disables itself.
bool linkage_tab_stored(HWND tab, intptr_t command);

extern "C" {
// Runs the dialog for an event source of kind over parent (disabled
// meanwhile); the tabs store into parts (null: all parts missing). Returns
// when it closed.
void handleset_create(HWND parent, int kind, const linkage_parts* parts);
LRESULT handleset_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam);
LRESULT handleset_camera_proc(HWND tab, int message, WPARAM wParam, LPARAM lParam);
LRESULT handleset_rule_proc(HWND tab, int message, WPARAM wParam, LPARAM lParam);
LRESULT handleset_schedule_proc(HWND tab, int message, WPARAM wParam, LPARAM lParam);
LRESULT handleset_ptz_proc(HWND tab, int message, WPARAM wParam, LPARAM lParam);
}
