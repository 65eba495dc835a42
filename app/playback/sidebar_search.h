// The side bar's searches and their result pages: the event and tag search
// pages of the main sheet and the picture search page of the picture sheet,
// the records the searches hand over, the three result pages with their
// page bars (result kinds 8 events, 9 tags, 10 pictures) and the switches
// between search and result pages. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>

#include "app/common/search_conditions.h"
#include "app/common/selection_state.h"
#include "app/playback/smart_area.h"
#include "ov/types.h"

// Controls of the search pages.
constexpr intptr_t kIdEventSearch = 17602;
constexpr intptr_t kIdEventTypeTitle = 17600;
constexpr intptr_t kIdEventType = 17601;
constexpr intptr_t kIdAlarmInList = 17586;
constexpr intptr_t kIdRuleTypeTitle = 17603;
constexpr intptr_t kIdRuleType = 17604;
constexpr intptr_t kIdSmartChannelList = 17590;
constexpr intptr_t kIdTagSearch = 17634;
constexpr intptr_t kIdTagKeyTitle = 17632;
constexpr intptr_t kIdTagKey = 17633;
constexpr intptr_t kIdPicSearch = 17664;

// Controls of the result pages.
constexpr intptr_t kIdEventPageInfo = 17616;
constexpr intptr_t kIdEventPreTitle = 17617;
constexpr intptr_t kIdEventPre = 17618;
constexpr intptr_t kIdEventPostTitle = 17619;
constexpr intptr_t kIdEventPost = 17620;
constexpr intptr_t kIdEventBack = 17621;
constexpr intptr_t kIdTagPageInfo = 17648;
constexpr intptr_t kIdTagPreTitle = 17649;
constexpr intptr_t kIdTagPre = 17650;
constexpr intptr_t kIdTagPostTitle = 17651;
constexpr intptr_t kIdTagPost = 17652;
constexpr intptr_t kIdTagBack = 17653;
constexpr intptr_t kIdPicPageInfo = 17680;
constexpr intptr_t kIdPicBack = 17681;

// Result kinds of the side bar's result pages.
constexpr int kResultKindSideEvents = 8;
constexpr int kResultKindSideTags = 9;
constexpr int kResultKindSidePictures = 10;
// The pre-event and post-event choice a result page starts with, and the
// post-event choice that plays to the end of the event.
constexpr int kPrePostDefault = 30;
constexpr int kPostToEventEnd = 65535;

// The records the searches hand over: one channel flag per channel 1..64
// (kConditionChannels).
constexpr int kTagKeyChars = 40;

struct tag_search_record {
    int32_t channels[kConditionChannels];
    int32_t start_time;
    int32_t end_time;
    uint16_t key_length;
    char key[kTagKeyChars + 2];
    int32_t record_mode;
};
static_assert(sizeof(tag_search_record) == 312);
static_assert(offsetof(tag_search_record, start_time) == 256);
static_assert(offsetof(tag_search_record, end_time) == 260);
static_assert(offsetof(tag_search_record, key_length) == 264);
static_assert(offsetof(tag_search_record, key) == 266);
static_assert(offsetof(tag_search_record, record_mode) == 308);

// Each a single record that the next search of its kind overwrites; the
// event and picture records are the ones the search pages fill too.
inline smart_search_condition& sidebar_event_condition() {
    return event_search_condition();
}
tag_search_record& sidebar_tag_record();
inline picture_search_criteria& sidebar_picture_criteria() {
    return picture_search_condition();
}

// One result entry as the result pages list it: the channel (1..), its time
// and, for tags, the tag's name.
struct sidebar_result_entry {
    int32_t channel;
    int64_t time;
    int64_t end_time;
    char name[64];
};
// Where the result pages get their results. The simulated recorder delivers
// none; tests give their own. count answers the display's result count
// (null: the screen's own rule, playback_get_result_count); entry copies
// result index of kind and answers 0, or -1 when there is none.
// show_picture shows the picture of entry and answers 0, or -1 when it
// has none (null: no pictures).
struct sidebar_result_source {
    int (*count)(int display);
    int (*entry)(int kind, int index, sidebar_result_entry* out);
    int (*show_picture)(int display, int entry);
};
void set_sidebar_result_source(const sidebar_result_source* source);
const sidebar_result_source* sidebar_results_source();
// The result entry of kind at index (zeros when the source has none).
sidebar_result_entry sidebar_result_at(int kind, int index);

// The screen's pre-event and post-event seconds (-1 until chosen).
int& sidebar_pre_event_seconds();
int& sidebar_post_event_seconds();
// Back to the start: records, choices, source (tests).
void reset_sidebar_search_state();

extern "C" {
// Search pages: their controls, then what they do.
void sidebar_create_event_page(HWND page);
// The tag ("tag") or picture ("pic") search page's controls.
void sidebar_create_channel_search_page(HWND page, const char* prefix);
void sidebar_event_init(int display, HWND page);
void sidebar_on_event_type(int display, HWND page);
void sidebar_on_rule_type(int display, HWND page);
void sidebar_event_search(int display, HWND page);
void sidebar_search_init_channels(int display, HWND page);
void sidebar_tag_search(int display, HWND page);
void sidebar_pic_search(int display, HWND page);

// Result pages.
void sidebar_show_event_results(int display);
void sidebar_show_picture_results(int display);
void sidebar_evres_init(int display, HWND page);
void sidebar_tagres_init(int display, HWND page);
void sidebar_evres_refresh(int display, HWND page);
void sidebar_tagres_refresh(int display, HWND page);
void sidebar_picres_refresh(int display, HWND page);
void sidebar_evres_back(int display, HWND page);
void sidebar_tagres_back(int display, HWND page);
void sidebar_picres_back(int display, HWND page);
// The chosen pre-event and post-event seconds of a result page's combos.
void sidebar_read_pre_post(int display, HWND page, intptr_t preId, intptr_t postId);
// The result page of the display's result mode refreshed; shown with the
// current entry's row selected.
void sidebar_refresh_result_page(int display, HWND page);
void sidebar_show_result_page(int display, HWND page);
// A result entry chosen on the list (its cell or a double click).
void sidebar_open_result_item(int display, int index);
}
