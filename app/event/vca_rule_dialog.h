// The smart detection page's rule settings: a centred modal dialog that
// tunes the numbers of the current rule of the current kind (sensitivity,
// duration, occupancy ratio, crossing direction, the audio exception's
// switches) within the ranges the kind's ability gives. One sub-page of rows
// per kind is made, all hidden but the current kind's; OK stores the values
// into the kind's record in memory, which the page's Apply writes.
#pragma once

#include <cstdint>

#include "ov/types.h"

constexpr const char* kRuleSection = "ruleset";

enum : intptr_t {
    kRuleNumberId = 19216,
    kRuleFaceSensId = 19232,
    kRuleDirectionId = 19248,
    kRuleCrossSensId = 19249,
    kRuleIntrusionTimeId = 19264,
    kRuleIntrusionSensId = 19266,
    kRuleIntrusionRatioId = 19268,
    kRuleAudioInId = 19280,
    kRuleAudioUpId = 19281,
    kRuleAudioSensId = 19282,
    kRuleAudioIntensityId = 19284,
    kRuleAudioDownId = 19286,
    kRuleAudioDownSensId = 19287,
    kRuleDefocusSensId = 19296,
    kRuleSceneSensId = 19312,
    kRuleEnterSensId = 19328,
    kRuleExitSensId = 19344,
    kRuleLoiterTimeId = 19360,
    kRuleLoiterSensId = 19362,
    kRuleDensityRatioId = 19376,
    kRuleRunSensId = 19392,
    kRuleParkTimeId = 19408,
    kRuleParkSensId = 19410,
    kRuleLeftTimeId = 19424,
    kRuleLeftSensId = 19426,
    kRuleTakeTimeId = 19440,
    kRuleTakeSensId = 19442,
};

// The number of sub-pages (kinds 1 and 3 to 15).
constexpr int kRuleSubPages = 14;

// Runs the dialog over host (the page's tab); 0 always.
int ruleset_create(HWND host);
