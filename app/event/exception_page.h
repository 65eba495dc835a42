// The system menu's exception settings page: for each exception type the
// actions the recorder takes (warning sound, notifying the centre, e-mail,
// alarm outputs), or one choice for all types at once; in event-hint mode
// also the event-hint switch and the button of the exception list dialog
// (app/event/event_list.h).
#pragma once

#include <cstdint>

#include "app/core/menu_page.h"
#include "app/event/exception_records.h"

constexpr const char* kExceptionSection = "exceptionset";

constexpr intptr_t kExceptionHintId = 20464;
constexpr intptr_t kExceptionListButtonId = 20465;
constexpr intptr_t kExceptionTypeId = 20466;
constexpr intptr_t kExceptionAudioId = 20467;
constexpr intptr_t kExceptionCenterId = 20468;
constexpr intptr_t kExceptionEmailId = 20469;
constexpr intptr_t kExceptionOutputsId = 20470;
constexpr intptr_t kExceptionOutputListId = 20471;

// The type combo's "every type" item.
constexpr int32_t kExceptionAllTypes = 255;
// The types an Apply of "every type" stores into.
constexpr int32_t kExceptionAllTargets[] = {1, 2, 3, 4, 5, 6, 7, 13, 16, 18};

// What the page edits: the exception settings, the event-hint table and
// the hint switch (the display settings' event-hint byte).
struct exception_page_record {
    exception_config config;
    event_hint_record hint;
    uint8_t hint_on;
};

// The types the combo lists on this recorder, in order; their count.
int exception_listed_types(int32_t* types, int max);

extern const page_descriptor exceptionset_page;
