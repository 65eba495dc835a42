// The camera settings page: the camera menu's first page, a sheet of the
// analog cameras, the IP camera list and its import and export.
#pragma once

#include <cstdint>

#include "app/core/menu_page.h"

constexpr const char* kCamerasetSection = "cameraset";

constexpr intptr_t kAnalogListId = 19200;
constexpr intptr_t kAnalogStatusId = 19201;
constexpr intptr_t kImexRefreshId = 4129;
constexpr intptr_t kImexNewFolderId = 4132;
constexpr intptr_t kImexFreeId = 4135;
constexpr intptr_t kImexImportId = 19270;
constexpr intptr_t kImexExportId = 19271;
// The import and export's file filter: spreadsheets.
constexpr int kImexFilter = 2;

// The analog save's answers: nothing to report (no box list, or the
// question declined), and too many channels switched off.
constexpr int kAnalogNoList = -12;
constexpr int kAnalogTooManyOff = -3;
// The low byte of the capability word at byte 268: how many consecutive
// analog channels switch together (0: each alone).
constexpr uint16_t kAnalogGroupMask = 0xFF;

extern const page_descriptor cameraset_page;

// The analog channels switched together; 0 for none.
int analog_group_size();
