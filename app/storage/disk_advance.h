// The storage mode page of the storage frame: the disk-mode tab, the
// storage mode tab (quotas per camera, disk groups, draw-frame recording;
// the page's settings tab) and the eSATA clone tab with its usage dialog.
#pragma once

#include <cstdint>

#include "app/common/app_ids.h"
#include "app/common/property_sheet.h"
#include "app/core/menu_page.h"
#include "app/core/settings_page.h"
#include "ov/types.h"

constexpr const char* kDiskAdvanceSection = "disk_advance";

// The disk-mode tab.
constexpr intptr_t kDiskModeEnableId = 20048;

// The storage mode tab: the mode and its three control sets.
constexpr intptr_t kStorModeId = 19792;
constexpr intptr_t kQuotaCameraId = 19793;
constexpr intptr_t kRecCapacityId = 19794;
constexpr intptr_t kPicCapacityId = 19795;
constexpr intptr_t kTotalCapId = 19796;
constexpr intptr_t kMaxRecCapId = 19798;
constexpr intptr_t kMaxPicCapId = 19799;
constexpr intptr_t kQuotaWarnId = 19803;
constexpr intptr_t kGroupComboId = 19824;
constexpr intptr_t kGroupWarnId = 19825;
constexpr intptr_t kDrawFrameRatioId = 20128;
constexpr intptr_t kColorRecNormalId = 20129;
constexpr intptr_t kColorRecDrawFrameId = 20130;
constexpr intptr_t kColorPicId = 20131;
constexpr intptr_t kDrawFrameTipId = 20132;
constexpr intptr_t kRecEstimationId = 20133;
constexpr intptr_t kRecRateId = 20134;
constexpr intptr_t kRecTimeNowId = 20135;
constexpr intptr_t kRecTimeExtendId = 20136;

// The storage modes.
constexpr int kStorageModeQuota = 0;
constexpr int kStorageModeGroup = 1;
constexpr int kStorageModeDrawFrame = 2;

// The eSATA clone tab.
constexpr intptr_t kCloneSourceTitleId = 20304;
constexpr intptr_t kCloneSourceListId = 20305;
constexpr intptr_t kCloneTargetTitleId = 20306;
constexpr intptr_t kEsataPortId = 20307;
constexpr intptr_t kEsataRefreshId = 20308;
constexpr intptr_t kEsataUsageId = 20309;
constexpr intptr_t kEsataSettingId = 20310;
constexpr intptr_t kEsataCapacityId = 20311;
constexpr intptr_t kCloneId = kPageApplyId;

// The eSATA usage dialog.
constexpr intptr_t kEsataTitleId = 20992;
constexpr intptr_t kEsataBackupId = 20993;
constexpr intptr_t kEsataRecordId = 20994;
constexpr intptr_t kEsataRecordNoPictureId = 20995;

// Capability bit of features1: the page has its disk-mode tab; and the
// channel kind the storage mode tab needs behind it.
constexpr uint32_t kFeatureDiskModeTab = 0x200;
constexpr int kQuotaChannelKind = 11;

extern const page_descriptor disk_advance_page;
// The page's tabs (the storage mode tab, the settings tab, among them) and
// its settings part.
constexpr int kDiskAdvanceTabs = 3;
extern const sheet_tab disk_advance_tabs[kDiskAdvanceTabs];
extern const settings_part disk_advance_quota_part;

// The page's total capacity, which the quotas are checked against: 0 when
// the page opens; nothing in the recorder sets it.
extern uint64_t disk_advance_total_capacity;

// The tab procedures beside the settings tab.
LRESULT disk_advance_diskmode_page_proc(HWND tab, int message, WPARAM wParam, LPARAM lParam);
LRESULT disk_advance_clone_page_proc(HWND tab, int message, WPARAM wParam, LPARAM lParam);

// The eSATA usage dialog for port (0 or 1) over parent: its answer, -1
// without a dialog for another port. esatausage_result: 0 after an OK that
// changed or kept the usage, -1 otherwise.
int esatausage_create(HWND parent, int port);
extern int esatausage_result;
