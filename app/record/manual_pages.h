// The manual frame's record and snapshot pages.
#pragma once

#include <cstdint>

#include "app/core/settings_page.h"

// The record page's one-touch all-day rows.
constexpr intptr_t kManualTimingId = 20098;
constexpr intptr_t kManualMotionId = 20099;

extern const page_descriptor manualrecord_page;
extern const page_descriptor manualsnapshot_page;

// The diagnosis page: the message that empties its result list, and the
// space its result list leaves above the page's bottom (main and
// auxiliary outputs).
constexpr int kManualDiagnosisClearMessage = 2062;
constexpr int kManualDiagnosisMainFoot = 67;
constexpr int kManualDiagnosisAuxFoot = 60;
extern const page_descriptor manualdiagnosis_page;
// A start's answer as a message: 0 none; -3 no channel, -2 already
// running, -1 refused, any other code with its number.
void manualdiagnosis_report_result(HWND page, int result);

// The alarm page's controls.
constexpr intptr_t kManualAlarmListId = 17984;
constexpr intptr_t kManualAlarmTriggerId = 17985;
constexpr intptr_t kManualAlarmTriggerAllId = 17986;
constexpr intptr_t kManualAlarmClearAllId = 17987;
extern const page_descriptor manualalarm_page;
// Refills the alarm page's list from the recorder's outputs (all not
// triggered as the recorder reports them).
void manualalarm_fill_list(HWND page);
