// The camera menu's video diagnosis page ("Video Quality Diagnostics"):
// whether a channel's picture is checked, for which faults (blurred image,
// abnormal brightness, colour cast), each fault's threshold, and the
// linkage actions of the diagnosis alarm. A settings page
// (app/core/settings_page.h) with the channel edit cache; Copy carries the
// switch, the fault bits (the record's other kind bits stay the target's)
// and the thresholds.
#pragma once

#include <cstdint>

#include "app/core/menu_page.h"
#include "sim/device.h"

constexpr const char* kDiagnosissetSection = "videodiagnosisset";

enum : intptr_t {
    kDiagnosisChannelId = 19456,
    kDiagnosisEnableId = 19457,
    kDiagnosisLinkageId = 19458,
    kDiagnosisModeId = 19459,
    kDiagnosisThresholdId = 19460,
    // Each fault's check box, trackbar and spin box: these three ids, then
    // the next fault's three.
    kDiagnosisBlurId = 19461,
    kDiagnosisBrightnessId = 19464,
    kDiagnosisColourId = 19467,
    kDiagnosisDefaultId = 4099,
};
constexpr int kDiagnosisFaults = 3;

// What the page offers: in this system no fault, thresholds 0..100.
struct video_diagnosis_ability {
    uint32_t kinds = 0;
    uint8_t minimum = 0;
    uint8_t maximum = 100;
    uint8_t defaults[kDiagnosisFaults] = {60, 75, 64};
};

extern const page_descriptor videodiagnosisset_page;
