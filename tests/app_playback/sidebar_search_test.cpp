// The side bar's searches and result pages on the real layout: the
// records the event, tag and picture searches hand over, the switches
// between search and result pages, paging, the pre/post choices, stepping
// through results at both ends, the picture slide show and its keys, and
// the event result page as it looks in both languages.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/common/result_paging.h"
#include "app/common/time_range.h"
#include "app/core/search_hooks.h"
#include "app/playback/mode_switch.h"
#include "app/playback/picture_step.h"
#include "app/playback/sidebar.h"
#include "app/playback/sidebar_search.h"
#include "app/playback/start_play.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/listview.h"
#include "ov/ctrl/propsheet.h"
#include "ov/timer.h"
#include "playback_fixture.h"

namespace playback_test {
namespace {

// Searches as the side bar runs them: the searching window's found step
// straight away, counted; the event combos get the event search's fills.
struct SideSearches {
    // Goes up by one on each call of the side_search hook. The event search test expects 2 after
    // its two searches, and the tag search without channels expects it to stay 0.
    int runs = 0;
    // The search kind that search_kind_of held for the display when the hook last ran; 0 until a
    // search has run in the test.
    int kind = 0;
};
// The hook lambda below captures nothing, so what it counts has to live where it can reach it
// without a fixture pointer. The static outlives a single test, which is why SetUp assigns a fresh
// value.
SideSearches& Searches() {
    static SideSearches s;
    return s;
}

// Copies the hooks installed at the moment of the call and replaces side_search alone, so the
// other hooks keep working as before. The result is a plain copy: it takes effect only once its
// address is passed to set_search_hooks.
search_hooks TestSearchHooks() {
    search_hooks h = area_search();
    h.side_search = [](int display, HWND) {
        ++Searches().runs;
        Searches().kind = search_kind_of(display);
        // Runs inside the call that started the search, so the result page is already up when
        // PageCommand returns and a test can check it in the same step.
        area_playback().show_side_results(display, search_kind_of(display));
    };
    return h;
}

// Results of a test: count entries of every kind, channel (index % 4) + 1,
// an hour apart; pictures shown when showPictures is set.
struct Results {
    // The number of entries reported for whatever kind is asked, so events, tags and pictures have
    // equally many.
    int count = 0;
    // Decides the answer to a request to show a picture: success when set, failure when not. Tests
    // that step through pictures set it; it starts out false.
    bool showPictures = false;
    // The entry indexes asked to be shown, in order. Refused requests are listed too.
    std::vector<int> shown;
};
// The callbacks of kSource capture nothing and read the test's results through this static. SetUp
// resets it once per test, so a test with several cases clears by itself what must not carry over.
Results& Given() {
    static Results r;
    return r;
}

// Midnight, so that entry n starts at hour n of the count: entry 5 begins at 05:00 and entry 24 at
// midnight of the next day, all in UTC.
constexpr int64_t kFirstResult = 1797292800; // 2026-12-15 00:00:00 UTC

// Three callbacks: how many results there are, the entry at an index, and a request to show a
// picture. They answer from Given() at each call, so a changed count holds from the next question
// on. The object is static and can stay installed for as long as a test needs it.
const sidebar_result_source kSource{
    [](int) { return Given().count; },
    [](int kind, int index, sidebar_result_entry* out) {
        // An index outside 0..count-1 is refused before out is touched; with a count of 0 that
        // refuses them all.
        if (index < 0 || index >= Given().count) return -1;
        *out = {};
        // Indexes 0 to 3 give channels 1 to 4 and index 4 starts again at 1, so the entries stay
        // within the four channels most tests here set up.
        out->channel = index % 4 + 1;
        out->time = kFirstResult + 3600 * index;
        // Ten minutes long against a start each hour, which leaves fifty minutes between entries:
        // no two overlap.
        out->end_time = out->time + 600;
        // Index 7 is named "Tag 7" for kind 9 and plain "7" for other kinds. The size limit keeps
        // the text inside name and ends it with a zero.
        std::snprintf(out->name, sizeof out->name, "%s%d", kind == 9 ? "Tag " : "", index);
        return 0;
    },
    [](int, int entry) {
        // Noted before the answer is chosen, so a test can see which picture was asked for
        // whatever the outcome.
        Given().shown.push_back(entry);
        return Given().showPictures ? 0 : -1;
    },
};

// Puts the test's search hooks in place around each test and offers shorthands for reaching pages,
// lists and combos. The pages reuse control ids, the list id above all, so the helpers take the
// page first and look the control up inside it.
class SidebarSearchTest : public PlaybackTest {
  protected:
    void SetUp() override {
        PlaybackTest::SetUp();
        // Made while the previous hooks are still installed, because the copy starts from them.
        hooks_ = TestSearchHooks();
        // Remembered before the next line installs the test's hooks, so that TearDown can put back
        // what was there and not the test's own.
        saved_ = &area_search();
        set_search_hooks(&hooks_);
        // Both records are statics and would otherwise carry counts and results over from the test
        // before.
        Searches() = {};
        Given() = {};
    }
    void TearDown() override {
        // hooks_ is a member and goes away with the fixture, so the pointer to it must be replaced
        // first. The base fixture is taken down last, in reverse order of SetUp.
        set_search_hooks(saved_);
        // Done for tests that never installed a source as well; it keeps one test's results out of
        // the next.
        set_sidebar_result_source(nullptr);
        PlaybackTest::TearDown();
    }
    // May be called again during a test to change the number of results, as the picture button
    // test does for each of its cases. A test that never calls it runs without kSource installed.
    void UseResults(int count) {
        Given().count = count;
        set_sidebar_result_source(&kSource);
    }
    // The sheet answers with the page's window handle as the message result. The handle is valid
    // even for a page not yet shown, but such a page has no controls, so In() finds something
    // there only after the page was built.
    static HWND Page(int index, intptr_t sheet = kIdSidebarSheet) {
        return static_cast<HWND>(
            SendMessage(Control(sheet), SHEET_GET_PAGE, static_cast<WPARAM>(index), 0));
    }
    static HWND In(HWND page, intptr_t id) { return GetDlgItem(page, id); }
    // Search and result pages each have a list with the id kIdSidebarList; the page given decides
    // which one is counted.
    static int Rows(HWND page) {
        return static_cast<int>(
            SendMessage(In(page, kIdSidebarList), LISTVIEW_GET_ITEM_COUNT, 0, 0));
    }
    // On a result page the value is the entry's index among all results, not its place on the
    // page: row 0 of page 2 has the value 100.
    static int RowValue(HWND page, int row) {
        return static_cast<int>(
            SendMessage(In(page, kIdSidebarList), LISTVIEW_GET_ITEM_VALUE, row, 0));
    }
    static std::string Text(HWND page, intptr_t id) {
        // A std::string must not be built from a null pointer, so a missing caption is read as an
        // empty text.
        const char* t = GetWindowCaption(In(page, id));
        return t ? t : "";
    }
    // Reads the text the combo shows at the moment. The buffer starts zeroed, so it holds an empty
    // string if nothing is written to it, and it bounds the text to 63 characters.
    static std::string ComboText(HWND page, intptr_t id) {
        char text[64] = {};
        GetWindowText(In(page, id), text, sizeof text);
        return text;
    }
    // For the pre and post combos the index is the number of seconds: choosing index 120 makes the
    // post-event time 120 seconds, and the default choice reads "30s".
    static int ComboValue(HWND page, intptr_t id) {
        return static_cast<int>(SendMessage(In(page, id), COMBO_GET_CUR_INDEX, 0, 0));
    }
    // Sent, not posted: the page has finished with the command when this returns. A command that
    // ends in a message box would hold the step inside that box, so the tests post those and close
    // the box in the next step.
    static void PageCommand(HWND page, intptr_t id) {
        SendMessage(page, WMSG_COMMAND, static_cast<WPARAM>(id), 0);
    }
    static int Mode() { return playback_state_of(MainDisplayIndex).mode; }
    static int Active(intptr_t sheet = kIdSidebarSheet) {
        return static_cast<int>(SendMessage(Control(sheet), SHEET_GET_ACTIVE_INDEX, 0, 0));
    }
    static void UncheckAll(HWND list) {
        const auto rows = static_cast<int>(SendMessage(list, LISTVIEW_GET_ITEM_COUNT, 0, 0));
        for (int r = 0; r < rows; ++r)
            SendMessage(list, LISTVIEW_UNCHECK_ITEM, r, 0);
    }
    // Adds checks only; rows not listed keep their state. Call UncheckAll first where the checked
    // set must be exactly these rows.
    static void CheckRows(HWND list, std::initializer_list<int> rows) {
        for (int r : rows)
            SendMessage(list, LISTVIEW_CHECK_ITEM, r, 0);
    }
    // Reads four bytes at a fixed offset so that a test pins the record's layout in memory and not
    // just its field names. Copying the bytes avoids any demand on alignment; offset + 4 must not
    // exceed the record's size.
    template <typename Record> static int32_t IntAt(const Record& r, size_t offset) {
        int32_t v = 0;
        std::memcpy(&v, reinterpret_cast<const uint8_t*>(&r) + offset, sizeof v);
        return v;
    }
    // Only sets the state of pane 1 to playing, with no recording behind it. That is enough for
    // the code under test that looks at the play state before it steps.
    static void Playing() { playback_set_pane_state(MainDisplayIndex, 1, kPanePlaying); }
    // The picture results without their box: the picture search page's
    // own kind shows none.
    static void ShowPictureResults() {
        search_kind_of(MainDisplayIndex) = kSearchKindPictures;
        sidebar_show_picture_results(MainDisplayIndex);
    }

    // Installed by address, so a test may still change a hook after SetUp, as the tag management
    // test does with open_tag_manage.
    search_hooks hooks_{};
    const search_hooks* saved_ = nullptr;
};

// The event page opens on motion events with every channel checked; a
// type shows only its own list; the smart rules' list is refilled for a
// new rule and stays all checked.
TEST_F(SidebarSearchTest, TheEventTypeShowsItsList) {
    UseChannels(4, 0);
    // The four low bits, one for each of the four channels set up above; the smart list is
    // expected to show four rows.
    custom_.smart_rule_channels = 0xF;
    struct Case {
        int type;
        std::vector<intptr_t> shown;
    } const cases[] = {
        {kEventTypeAlarmIn, {kIdAlarmInList}},
        {kEventTypeSmart, {kIdRuleTypeTitle, kIdRuleType, kIdSmartChannelList}},
        {kEventTypeMotion, {kIdSidebarList}},
    };
    // The controls that depend on the type. Each case goes through the whole set, so a control
    // left over from the type before fails just like one that is missing.
    const std::vector<intptr_t> all{kIdAlarmInList, kIdSidebarList, kIdRuleTypeTitle, kIdRuleType,
                                    kIdSmartChannelList};
    RunFromMenu(kModeEvent, {[&] {
                    const HWND page = Page(kPageEventSearch);
                    EXPECT_EQ(ComboValue(page, kIdEventType), kEventTypeMotion);
                    EXPECT_EQ(sidebar_event_type(), kEventTypeMotion);
                    const HWND motion = In(page, kIdSidebarList);
                    EXPECT_EQ(SendMessage(motion, LISTVIEW_GET_ITEM_COUNT, 0, 0), 4);
                    for (int r = 0; r < 4; ++r)
                        EXPECT_EQ(SendMessage(motion, LISTVIEW_GET_CHECK, r, 0), 1) << r;
                    for (const Case& c : cases) {
                        SendMessage(In(page, kIdEventType), COMBO_SET_CUR_INDEX, c.type, 0);
                        // The test calls the handler itself after setting the combo by message, so
                        // the check does not depend on the combo reporting the change.
                        sidebar_on_event_type(MainDisplayIndex, page);
                        for (intptr_t id : all) {
                            const bool want =
                                std::find(c.shown.begin(), c.shown.end(), id) != c.shown.end();
                            EXPECT_EQ(IsWindowVisible(In(page, id)) != 0, want)
                                << c.type << " " << id;
                        }
                    }
                    SendMessage(In(page, kIdEventType), COMBO_SET_CUR_INDEX, kEventTypeSmart, 0);
                    sidebar_on_event_type(MainDisplayIndex, page);
                    SendMessage(In(page, kIdRuleType), COMBO_SET_CUR_INDEX, 2, 0);
                    sidebar_on_rule_type(MainDisplayIndex, page);
                    const HWND smart = In(page, kIdSmartChannelList);
                    const auto rows =
                        static_cast<int>(SendMessage(smart, LISTVIEW_GET_ITEM_COUNT, 0, 0));
                    // Checked before the loop, since a loop over an empty list would pass without
                    // looking at a single row.
                    EXPECT_EQ(rows, 4);
                    for (int r = 0; r < rows; ++r)
                        EXPECT_EQ(SendMessage(smart, LISTVIEW_GET_CHECK, r, 0), 1) << r;
                }});
}

// The event search hands over the 2144-byte condition (kind, sub-kind, a
// flag per channel and the checked channels of the type's list) and opens
// the event results, whose pre and post choices start at 30 seconds.
TEST_F(SidebarSearchTest, TheEventSearchHandsOverItsCondition) {
    UseChannels(4, 0);
    custom_.smart_rule_channels = 0xF;
    // The motion case also sets a rule, 0, so both cases run the same steps; only the smart case
    // expects its rule number back as the sub-kind.
    struct Case {
        int type;
        int rule;
        intptr_t list;
        uint16_t subKind;
    } const cases[] = {
        {kEventTypeMotion, 0, kIdSidebarList, 0},
        {kEventTypeSmart, 2, kIdSmartChannelList, 2},
    };
    RunFromMenu(kModeEvent, {[&] {
                    for (const Case& c : cases) {
                        SCOPED_TRACE(c.type);
                        // The first round ends on the result page, so the second has to return to
                        // the search page before it can choose another type.
                        playback_switch_mode(MainDisplayIndex, Screen(), kModeEvent);
                        const HWND page = Page(kPageEventSearch);
                        SendMessage(In(page, kIdEventType), COMBO_SET_CUR_INDEX, c.type, 0);
                        sidebar_on_event_type(MainDisplayIndex, page);
                        SendMessage(In(page, kIdRuleType), COMBO_SET_CUR_INDEX, c.rule, 0);
                        sidebar_on_rule_type(MainDisplayIndex, page);
                        const HWND list = In(page, c.list);
                        // The lists open with all rows checked, so they are emptied before the two
                        // wanted rows are set.
                        UncheckAll(list);
                        CheckRows(list, {1, 3});
                        PageCommand(page, kIdEventSearch);
                        const smart_search_condition& e = sidebar_event_condition();
                        // The flags take four bytes per channel, channel c at offset 4 * (c - 1):
                        // channel 1 at 0, channel 4 at 12, channel 5 at 16. They mark the channels
                        // that exist, which is why channel 1 has a 1 although its row was just
                        // unchecked. The checked rows are in the mask at 288.
                        EXPECT_EQ(IntAt(e, 0), 1);
                        EXPECT_EQ(IntAt(e, 12), 1);
                        EXPECT_EQ(IntAt(e, 16), 0); // channel 5 does not exist
                        uint16_t kind = 0, sub = 0;
                        // Kind and sub-kind are two bytes each and lie side by side, so reading
                        // four bytes with IntAt would mix them.
                        std::memcpy(&kind, reinterpret_cast<const uint8_t*>(&e) + 280, 2);
                        std::memcpy(&sub, reinterpret_cast<const uint8_t*>(&e) + 282, 2);
                        EXPECT_EQ(kind, c.type);
                        EXPECT_EQ(sub, c.subKind);
                        // Row r sets bit r: rows 1 and 3 give 2 + 8 = 10, which is 0b1010.
                        EXPECT_EQ(IntAt(e, 288), 0b1010); // channels 2 and 4
                        // A whole day less one second, 24 * 3600 - 1, as the last second is
                        // counted in: 00:00:00 to 23:59:59. The test never touches the time
                        // fields, so this is the range the page opens with.
                        EXPECT_EQ(e.end_time - e.start_time, 86399);
                        EXPECT_EQ(Searches().kind, kSearchKindSideEvents);
                        EXPECT_EQ(Mode(), kModeEventResult);
                        EXPECT_EQ(Active(), kPageEventResults);
                        const HWND results = Page(kPageEventResults);
                        EXPECT_EQ(sidebar_page_of(MainDisplayIndex), results);
                        EXPECT_EQ(ComboValue(results, kIdEventPre), kPrePostDefault);
                        EXPECT_EQ(ComboValue(results, kIdEventPost), kPrePostDefault);
                        EXPECT_EQ(ComboText(results, kIdEventPre), "30s");
                        EXPECT_EQ(ComboText(results, kIdEventPost), "30s");
                    }
                    // One searching run for each case: switching back to the search page must not
                    // start one.
                    EXPECT_EQ(Searches().runs, 2);
                }});
}

// A tag search with no channel checked still opens its result page, empty,
// on one page; the 312-byte record holds the key and the record mode.
// Each search page's start and end time are framed by their group boxes, the
// end one below the start one's frame.
TEST_F(SidebarSearchTest, TheTimeGroupBoxesFrameTheirFields) {
    struct Case {
        const char* what;
        int mode;
        int page;
        intptr_t sheet;
    } const cases[] = {
        {"event", kModeEvent, kPageEventSearch, kIdSidebarSheet},
        {"tag", kModeTag, kPageTagSearch, kIdSidebarSheet},
        {"picture", kModePicture, kPagePictureSearch, kIdPictureSheet},
    };
    // Window rectangles are in screen coordinates, so fields and frames can be compared directly
    // whatever their parents are.
    const auto rect = [](HWND page, intptr_t id) {
        RECT rc{};
        GetWindowRect(In(page, id), &rc);
        return rc;
    };
    // Strict on all four sides: a field that only touches the edge of its frame counts as outside.
    const auto inside = [](const RECT& in, const RECT& frame) {
        return in.left > frame.left && in.right < frame.right && in.top > frame.top &&
               in.bottom < frame.bottom;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunFromMenu(c.mode, {[&] {
                        const HWND page = Page(c.page, c.sheet);
                        // The start and end labels are the group boxes themselves, so their
                        // rectangles serve as the frames.
                        const RECT start = rect(page, kTimeRangeStartLabelId);
                        const RECT end = rect(page, kTimeRangeEndLabelId);
                        for (intptr_t id : {kTimeRangeStartDateId, kTimeRangeStartTimeId})
                            EXPECT_TRUE(inside(rect(page, id), start)) << id;
                        for (intptr_t id : {kTimeRangeEndDateId, kTimeRangeEndTimeId})
                            EXPECT_TRUE(inside(rect(page, id), end)) << id;
                        // Equality is allowed: a bottom edge lies just past the last row of
                        // pixels, so frames with end.top == start.bottom touch without
                        // overlapping.
                        EXPECT_GE(end.top, start.bottom);
                    }});
    }
}

// Unchecks all channels, searches for a key and follows the way to the result page and back. With
// nothing to search in, the page is expected at once, without the searching window, and the record
// must still be filled in completely.
TEST_F(SidebarSearchTest, ATagSearchWithoutChannelsShowsOnePage) {
    UseChannels(4, 0);
    RunFromMenu(kModeTag, {[&] {
                    const HWND page = Page(kPageTagSearch);
                    UncheckAll(In(page, kIdSidebarList));
                    SetWindowText(In(page, kIdTagKey), "door");
                    PageCommand(page, kIdTagSearch);
                    const tag_search_record& r = sidebar_tag_record();
                    for (int c = 0; c < kConditionChannels; ++c)
                        EXPECT_EQ(r.channels[c], 0) << c;
                    // The length counts the four letters of "door" and not the ending zero.
                    EXPECT_EQ(r.key_length, 4);
                    EXPECT_STREQ(r.key, "door");
                    EXPECT_EQ(r.end_time - r.start_time, 86399);
                    // The record mode is the last field: four bytes at 308 end exactly at the
                    // record's 312.
                    EXPECT_EQ(IntAt(r, 308), kRecordModeNormal);
                    EXPECT_EQ(Searches().runs, 0); // no searching window
                    EXPECT_EQ(search_kind_of(MainDisplayIndex), kSearchKindSideTags);
                    EXPECT_EQ(Mode(), kModeTagResult);
                    EXPECT_EQ(Active(), kPageTagResults);
                    const HWND results = Page(kPageTagResults);
                    EXPECT_EQ(playback_get_result_count(MainDisplayIndex), 0);
                    // No results still make one page, so the line below reads "Page 1/1" and not
                    // "Page 1/0".
                    EXPECT_EQ(searchresult_get_page_count(kResultKindSideTags), 1);
                    EXPECT_EQ(Rows(results), 0);
                    EXPECT_EQ(Text(results, kIdTagPageInfo), "Total 0  Page 1/1");
                    EXPECT_EQ(ComboValue(results, kIdTagPre), kPrePostDefault);
                    PageCommand(results, kIdTagBack);
                    EXPECT_EQ(Mode(), kModeTag);
                    EXPECT_EQ(Active(), kPageTagSearch);
                    // Back shows the same page window the search started from, not a new one.
                    EXPECT_EQ(sidebar_page_of(MainDisplayIndex), page);
                }});
}

// Tag management from the tag results may change the tags: the result page
// of the selected tag is shown again with its row selected.
TEST_F(SidebarSearchTest, TagManagementShowsThePageOfTheSelectedTagAgain) {
    UseChannels(4, 0);
    UseResults(250);
    int managed = 0;
    // The hook lambda captures nothing, so it reaches the local variable through this static
    // pointer. The initializer runs only once; the assignment after it points to this run's
    // variable.
    static int* s_managed = nullptr;
    s_managed = &managed;
    hooks_.open_tag_manage = [](HWND, int mode) { *s_managed = mode; };
    RunFromMenu(kModeTag, {[&] {
                    PageCommand(Page(kPageTagSearch), kIdTagSearch);
                    ASSERT_EQ(Mode(), kModeTagResult);
                    const HWND results = Page(kPageTagResults);
                    // Entry 150 lies outside the first page of 0 to 99, so the page must really
                    // change: 150 / 100 + 1 = 2, which holds entries 100 to 199.
                    searchresult_set_selected(kResultKindSideTags, 150);
                    Command(kIdTagManage);
                    EXPECT_EQ(managed, kModeTagResult);
                    EXPECT_EQ(searchresult_get_page(kResultKindSideTags), 2);
                    EXPECT_EQ(searchresult_get_selected(kResultKindSideTags), 150);
                    EXPECT_EQ(Text(results, kIdTagPageInfo), "Total 250  Page 2/3");
                    // Set to -1, which is no entry's index, so a message that writes nothing fails
                    // the comparison.
                    int value = -1;
                    SendMessage(In(results, kIdSidebarList), LISTVIEW_GET_SELECTED_ITEM, 0,
                                reinterpret_cast<LPARAM>(&value));
                    EXPECT_EQ(value, 150) << "the row of the selected tag";
                }});
    // managed ends with this test; the static pointer would otherwise outlast it.
    s_managed = nullptr;
}

// The picture search hands over its criteria; its result page then says
// that no picture can be shown, and back returns to picture mode.
TEST_F(SidebarSearchTest, ThePictureResultsReportNoPicture) {
    UseChannels(4, 0);
    Box box;
    RunFromMenu(kModePicture, {[&] {
                                   const HWND page = Page(kPagePictureSearch, kIdPictureSheet);
                                   UncheckAll(In(page, kIdSidebarList));
                                   CheckRows(In(page, kIdSidebarList), {0, 2});
                                   // Posted, because the search ends in a message box. The step
                                   // can then return, and the next one closes the box.
                                   PostMessage(page, WMSG_COMMAND, kIdPicSearch, 0);
                               },
                               [&] { box = CloseBox(); },
                               [&] {
                                   const picture_search_criteria& c = sidebar_picture_criteria();
                                   EXPECT_EQ(c.channels[0], 1);
                                   EXPECT_EQ(c.channels[1], 0);
                                   EXPECT_EQ(c.channels[2], 1);
                                   EXPECT_EQ(reinterpret_cast<const uint8_t*>(&c)[256], 255);
                                   EXPECT_EQ(c.end_time - c.start_time, 86399);
                                   EXPECT_EQ(Mode(), kModePictureResult);
                                   EXPECT_EQ(Active(kIdPictureSheet), kPagePictureResults);
                                   // Starts the slide show although no picture can be shown. The
                                   // timer runs all the same, which gives the back command below
                                   // something to stop.
                                   picture_on_play(MainDisplayIndex, Screen());
                                   EXPECT_TRUE(IsTimerInstalled(Screen(), kTimerSlideShow));
                                   PageCommand(Page(kPagePictureResults, kIdPictureSheet),
                                               kIdPicBack);
                                   EXPECT_FALSE(IsTimerInstalled(Screen(), kTimerSlideShow));
                                   EXPECT_EQ(picture_autoplay_running(), 0);
                                   EXPECT_EQ(Mode(), kModePicture);
                                   EXPECT_EQ(Active(kIdPictureSheet), kPagePictureSearch);
                                   EXPECT_TRUE(playback_stopped(MainDisplayIndex));
                               }});
    EXPECT_TRUE(box.shown);
    EXPECT_EQ(box.text, "Not enough decoding resources for playback.");
}

// After a picture search the hide button follows the play state again: a
// stopped pane leaves it unusable.
TEST_F(SidebarSearchTest, APictureSearchRefreshesTheHideButton) {
    UseChannels(4, 0);
    // Starts as true so that the test fails if the last step never gets to read the button.
    bool usable = true;
    RunFromMenu(kModePicture,
                {[&] {
                     // Enabled by hand first: the button can then only end up unusable because the
                     // search refreshed it.
                     EnableWindow(Control(kIdHide), TRUE);
                     PostMessage(Page(kPagePictureSearch, kIdPictureSheet), WMSG_COMMAND,
                                 kIdPicSearch, 0);
                 },
                 [&] { CloseBox(); }, [&] { usable = IsWindowEnabled(Control(kIdHide)) != 0; }});
    EXPECT_FALSE(usable);
}

// 250 results: three pages of 100, 100 and 50 entries; the bar's buttons
// follow the page.
TEST_F(SidebarSearchTest, ResultsArePagedByAHundred) {
    UseChannels(4, 0);
    UseResults(250);
    // The cases build on each other: each command acts on the page the one before left behind. The
    // second kPageNextId comes on the last page and must change nothing, so its expected values
    // repeat those of kPageLastId.
    struct Case {
        intptr_t command;
        int page;
        int rows;
        int first;
        bool next;
        bool prev;
    } const cases[] = {
        {0, 1, 100, 0, true, false},
        {kPageNextId, 2, 100, 100, true, true},
        {kPageLastId, 3, 50, 200, false, true},
        {kPageNextId, 3, 50, 200, false, true},
        {kPagePrevId, 2, 100, 100, true, true},
        {kPageFirstId, 1, 100, 0, true, false},
    };
    RunFromMenu(kModeEvent, {[&] {
                    PageCommand(Page(kPageEventSearch), kIdEventSearch);
                    const HWND results = Page(kPageEventResults);
                    for (const Case& c : cases) {
                        SCOPED_TRACE(c.command);
                        // A command of 0 presses nothing and checks the page as the search opened
                        // it.
                        if (c.command) PageCommand(results, c.command);
                        EXPECT_EQ(searchresult_get_page(kResultKindSideEvents), c.page);
                        EXPECT_EQ(Rows(results), c.rows);
                        EXPECT_EQ(RowValue(results, 0), c.first);
                        // The last row's value follows from the first: page 3 starts at 200 and
                        // has 250 - 200 = 50 rows, so it ends at 200 + 50 - 1 = 249.
                        EXPECT_EQ(RowValue(results, c.rows - 1), c.first + c.rows - 1);
                        EXPECT_EQ(IsWindowEnabled(In(results, kPageNextId)) != 0, c.next);
                        EXPECT_EQ(IsWindowEnabled(In(results, kPagePrevId)) != 0, c.prev);
                        // Turning the page moves the selection to the first entry of the new page.
                        EXPECT_EQ(searchresult_get_selected(kResultKindSideEvents), c.first);
                        EXPECT_EQ(Text(results, kIdEventPageInfo),
                                  "Total 250  Page " + std::to_string(c.page) + "/3");
                    }
                }});
}

// The screen opens with only the page it shows built: every other page of
// both sheets is bare until a mode shows it. The event page shown builds
// with its lists filled, and its search fills the result page, which is
// built as the search reaches it; a page once built keeps its controls.
TEST_F(SidebarSearchTest, APageIsBuiltWhenFirstShown) {
    UseChannels(4, 0);
    UseResults(3);
    // A page is bare when it has no first child window. This says nothing about whether the page
    // itself exists, so IsWindow is asserted separately below.
    const auto bare = [](HWND page) { return GetNextChild(page, 0) == 0; };
    struct Bare {
        intptr_t sheet;
        int page;
    } const unshown[] = {
        {kIdSidebarSheet, kPageEventSearch},    {kIdSidebarSheet, kPageEventResults},
        {kIdSidebarSheet, kPageTagSearch},      {kIdSidebarSheet, kPageTagResults},
        {kIdSidebarSheet, kPageSmart},          {kIdSidebarSheet, kPageMulti},
        {kIdPictureSheet, kPageDevice},         {kIdPictureSheet, kPagePictureSearch},
        {kIdPictureSheet, kPagePictureResults},
    };
    RunFromMenu(kModeGeneral, {[&] {
                    EXPECT_EQ(Rows(Page(kPageChannels)), 4);
                    for (const Bare& b : unshown) {
                        const HWND page = Page(b.page, b.sheet);
                        ASSERT_TRUE(IsWindow(page));
                        EXPECT_TRUE(bare(page)) << b.sheet << " page " << b.page;
                    }
                    playback_switch_mode(MainDisplayIndex, Screen(), kModeEvent);
                    const HWND page = Page(kPageEventSearch);
                    EXPECT_EQ(sidebar_page_of(MainDisplayIndex), page);
                    EXPECT_EQ(Rows(page), 4) << "the motion list";
                    EXPECT_EQ(ComboValue(page, kIdEventType), kEventTypeMotion);
                    // Showing the search page must not build its result page along with it; only
                    // the search further down does.
                    EXPECT_TRUE(bare(Page(kPageEventResults)));
                    EXPECT_TRUE(bare(Page(kPageTagSearch)));
                    PageCommand(page, kIdEventSearch);
                    const HWND results = Page(kPageEventResults);
                    EXPECT_EQ(Active(), kPageEventResults);
                    EXPECT_EQ(Rows(results), 3);
                    EXPECT_EQ(Text(results, kIdEventPageInfo), "Total 3  Page 1/1");
                    // Kept to compare after going back and searching again: the same handle then
                    // shows that the list was not created a second time.
                    const HWND list = In(results, kIdSidebarList);
                    PageCommand(results, kIdEventBack);
                    EXPECT_EQ(Active(), kPageEventSearch);
                    EXPECT_EQ(In(page, kIdSidebarList), In(Page(kPageEventSearch), kIdSidebarList));
                    PageCommand(page, kIdEventSearch);
                    EXPECT_EQ(In(Page(kPageEventResults), kIdSidebarList), list);
                    EXPECT_TRUE(bare(Page(kPageTagSearch)));
                }});
}

// The sheet moving to another page by its own key builds that page before
// it shows.
TEST_F(SidebarSearchTest, TheSheetsOwnKeyBuildsThePageItShows) {
    UseChannels(4, 0);
    RunFromMenu(kModeGeneral, {[&] {
                    // Goes to the sheet directly and not through playback_switch_mode, so the page
                    // has to be built by the sheet's own change of page.
                    SendMessage(Control(kIdSidebarSheet), WMSG_KEY_DOWN, SHEET_KEY_NEXT_TAB, 0);
                    ASSERT_EQ(Active(), kPageEventSearch);
                    EXPECT_EQ(Rows(Page(kPageEventSearch)), 4);
                }});
}

// A row's play cell opens its entry: the row's own index on its page, and
// the page's pre-event and post-event choices become the screen's.
TEST_F(SidebarSearchTest, APlayCellOpensItsEntry) {
    UseChannels(4, 0);
    UseResults(250);
    RunFromMenu(kModeEvent, {[&] {
                    PageCommand(Page(kPageEventSearch), kIdEventSearch);
                    const HWND results = Page(kPageEventResults);
                    PageCommand(results, kPageNextId);
                    // Only the post choice is changed. The pre choice stays as it is, so a mix-up
                    // of the two would show in the checks below.
                    SendMessage(In(results, kIdEventPost), COMBO_SET_CUR_INDEX, 120, 0);
                    // Reports a press in the play cell of row 5 while page 2 is shown. Page 2
                    // starts at entry 100, so the opened entry is 100 + 5 = 105.
                    sidebar_list_notify(In(results, kIdSidebarList), kIdSidebarList,
                                        LISTVIEW_NOTE_CELL_BASE + 2, 5);
                    EXPECT_EQ(searchresult_get_selected(kResultKindSideEvents), 105);
                    EXPECT_EQ(sidebar_pre_event_seconds(), kPrePostDefault);
                    EXPECT_EQ(sidebar_post_event_seconds(), 120);
                }});
}

// Previous and next step through event and tag results; past either end
// the mode's first-entry or last-entry message shows and nothing moves.
TEST_F(SidebarSearchTest, StepsStopAtBothEnds) {
    UseChannels(4, 0);
    UseResults(3);
    struct Case {
        int mode;
        int kind;
        // Both the entry being played and the selected one, so each case starts with the two in
        // agreement.
        int from;
        int forward;
        int selected; // afterwards
        // An empty text stands for no message.
        const char* box;
    } const cases[] = {
        {kModeEventResult, kResultKindSideEvents, 0, 0, 0, "This is the first event."},
        {kModeEventResult, kResultKindSideEvents, 0, 1, 1, ""},
        {kModeEventResult, kResultKindSideEvents, 2, 1, 2, "This is the last event."},
        {kModeTagResult, kResultKindSideTags, 0, 0, 0, "This is the first tag."},
        {kModeTagResult, kResultKindSideTags, 2, 1, 2, "This is the last tag."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.from));
        Box box;
        RunFromMenu(c.mode, {[&] {
                                 Playing();
                                 playback_current_entry() = c.from;
                                 searchresult_set_selected(c.kind, c.from);
                                 // Posted, as a step past an end opens a box that the following
                                 // step has to read and close.
                                 PostMessage(Screen(), WMSG_COMMAND, c.forward ? kIdNext : kIdPrev,
                                             0);
                             },
                             [&] { box = CloseBox(); }, [] { CloseBox(); }});
        EXPECT_EQ(box.text, c.box);
        EXPECT_EQ(searchresult_get_selected(c.kind), c.selected);
    }
}

// Picture stepping: at both ends the mode's message; in between the step
// shows the next picture and selects its row.
TEST_F(SidebarSearchTest, PictureStepsStopAtBothEnds) {
    UseChannels(4, 0);
    UseResults(3);
    Given().showPictures = true;
    struct Case {
        int from;
        int forward;
        int selected;
        const char* box;
    } const cases[] = {
        {0, 0, 0, "This is the first picture."},
        {0, 1, 1, ""},
        {1, 0, 0, ""},
        {2, 1, 2, "This is the last picture."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " " + std::to_string(c.forward));
        Box box;
        // SetUp clears the list only once per test, so each case has to start it afresh.
        Given().shown.clear();
        RunFromMenu(kModePicture, {[&] {
                                       // Opens the results directly, without the search command,
                                       // so no box stands in the way of the step under test.
                                       ShowPictureResults();
                                       Playing();
                                       playback_current_entry() = c.from;
                                       searchresult_set_selected(kResultKindSidePictures, c.from);
                                       // The step buttons follow kIdPicFirst: + 2 is previous and
                                       // + 3 is next, so adding forward (0 or 1) picks the right
                                       // one.
                                       PostMessage(Screen(), WMSG_COMMAND,
                                                   kIdPicFirst + 2 + c.forward, 0);
                                   },
                                   [&] { box = CloseBox(); }});
        EXPECT_EQ(box.text, c.box);
        EXPECT_EQ(searchresult_get_selected(kResultKindSidePictures), c.selected);
        // Between the ends exactly one picture may be asked for, the one that is now selected.
        if (!*c.box) EXPECT_EQ(Given().shown, std::vector<int>{c.selected});
    }
}

// The picture bar's buttons per play state and slide show, and the step
// buttons at both ends and with a single result.
TEST_F(SidebarSearchTest, ThePictureButtonsFollowTheShow) {
    UseChannels(4, 0);
    struct Case {
        int count;
        bool playing;
        int running; // -1 backward, 1 forward
        int entry;
        // In the order of the ids array below. Play and pause of one direction take turns: a show
        // running forward hides play and shows pause, and leaves the backward pair as it was.
        bool shown[4]; // play backward, play, pause backward, pause
        bool prev;
        bool next;
    } const cases[] = {
        {5, false, 0, 0, {true, true, false, false}, false, false},
        {5, true, 0, 0, {true, true, false, false}, false, true},
        {5, true, 0, 2, {true, true, false, false}, true, true},
        {5, true, 0, 4, {true, true, false, false}, true, false},
        {1, true, 0, 0, {true, true, false, false}, false, false},
        {5, true, 1, 2, {true, false, false, true}, false, false},
        {5, true, -1, 2, {false, true, true, false}, false, false},
    };
    RunFromMenu(kModePicture, {[&] {
                    // Only the mode is set; the cases then put the rest of the state together by
                    // hand, so no search or real playback is needed.
                    playback_set_mode(MainDisplayIndex, kModePictureResult);
                    for (const Case& c : cases) {
                        SCOPED_TRACE(&c - cases);
                        UseResults(c.count);
                        playback_set_pane_state(MainDisplayIndex, 1,
                                                c.playing ? kPanePlaying : kPaneStopped);
                        // Set for a show in either direction; backward_active on the next line
                        // tells which. A running of -1 gives 1 and true, a running of 1 gives 1
                        // and false.
                        picture_autoplay_running() = c.running != 0;
                        playback_state_of(MainDisplayIndex).backward_active = c.running < 0;
                        playback_current_entry() = c.entry;
                        picture_update_buttons(MainDisplayIndex);
                        Pump();
                        const intptr_t ids[4] = {kIdPicFirst, kIdPicFirst + 1, kIdPicPauseBackward,
                                                 kIdPicPause};
                        for (int i = 0; i < 4; ++i)
                            EXPECT_EQ(Shown(ids[i]), c.shown[i]) << i;
                        // Previous needs a playing picture with an entry before it, next one with
                        // an entry after it: entry 4 of 5 has no next, and a single result has
                        // neither. A running show disables both, even at entry 2 of 5.
                        EXPECT_EQ(Enabled(kIdPicFirst + 2), c.prev);
                        EXPECT_EQ(Enabled(kIdPicFirst + 3), c.next);
                    }
                    // The flag is shared state, so it is put back before the screen closes.
                    picture_autoplay_running() = 0;
                }});
}

// The slide show: a start moves a chosen but unshown picture one step
// back against its direction; backwards at the first picture the ticks
// change nothing and the timer runs on; forwards it stops at the last.
TEST_F(SidebarSearchTest, TheSlideShowWaitsAtTheEnds) {
    UseChannels(4, 0);
    UseResults(3);
    Given().showPictures = true;
    RunFromMenu(kModePicture, {[&] {
                    ShowPictureResults();
                    const int d = MainDisplayIndex;
                    Playing();
                    playback_current_entry() = 0;
                    // Entry 0 is shown but 2 is selected, so 2 is chosen and not yet shown.
                    // Starting backward moves the selection to 3, so that the first tick, one step
                    // back, would arrive at 2 itself.
                    searchresult_set_selected(kResultKindSidePictures, 2);
                    picture_on_play_backward(d, Screen());
                    EXPECT_EQ(searchresult_get_selected(kResultKindSidePictures), 3);
                    // Set by hand to one step before the first picture: the first tick goes from 1
                    // to 0 and the other two stay there.
                    searchresult_set_selected(kResultKindSidePictures, 1);
                    for (int expected : {0, 0, 0}) {
                        // The ticks are sent by the test, so it need not wait for the timer's real
                        // interval.
                        SendMessage(Screen(), WMSG_TIMER, kTimerSlideShow, 0);
                        EXPECT_EQ(searchresult_get_selected(kResultKindSidePictures), expected);
                    }
                    EXPECT_TRUE(IsTimerInstalled(Screen(), kTimerSlideShow));
                    EXPECT_EQ(picture_autoplay_running(), 1);
                    picture_on_pause_backward(d, Screen());
                    EXPECT_FALSE(IsTimerInstalled(Screen(), kTimerSlideShow));
                    picture_on_play(d, Screen());
                    // Goes on from entry 0, which is already shown, so the start takes no step
                    // back and the first tick reaches 1. The third tick finds no picture after 2
                    // and leaves the selection alone.
                    for (int expected : {1, 2, 2}) {
                        SendMessage(Screen(), WMSG_TIMER, kTimerSlideShow, 0);
                        EXPECT_EQ(searchresult_get_selected(kResultKindSidePictures), expected);
                    }
                    Key(SCANCODE_ENTER); // stops the show
                    EXPECT_EQ(picture_autoplay_running(), 0);
                    EXPECT_FALSE(IsTimerInstalled(Screen(), kTimerSlideShow));
                }});
}

// Keys of the picture modes: the step keys of the remote act under the key
// lock, the arrows do not; in picture mode (not its results) nothing
// steps while Enter and the reverse key still run the show.
TEST_F(SidebarSearchTest, PictureKeysAndTheKeyLock) {
    UseChannels(4, 0);
    UseResults(5);
    Given().showPictures = true;
    struct Case {
        int mode;
        bool locked;
        int key;
        // Each case starts from entry 2 of 0 to 4, so a step either way has room and 2 afterwards
        // means the key did nothing.
        int selected; // from 2
        int running;
    } const cases[] = {
        {kModePictureResult, false, SCANCODE_CURSORBLOCKRIGHT, 3, 0},
        {kModePictureResult, false, SCANCODE_CURSORBLOCKUP, 1, 0},
        {kModePictureResult, true, SCANCODE_CURSORBLOCKRIGHT, 2, 0},
        {kModePictureResult, true, SCANCODE_CURSORBLOCKDOWN, 2, 0},
        {kModePictureResult, true, SCANCODE_NVR_STEP_NEXT, 3, 0},
        {kModePictureResult, true, SCANCODE_NVR_STEP_PREVIOUS, 1, 0},
        {kModePicture, false, SCANCODE_NVR_STEP_NEXT, 2, 0},
        {kModePicture, false, SCANCODE_ENTER, 2, 1},
        {kModePicture, false, SCANCODE_NVR_REVERSE, 2, 1},
        {kModePicture, true, SCANCODE_ENTER, 2, 0},
    };
    RunFromMenu(kModePicture, {[&] {
                    const int d = MainDisplayIndex;
                    for (const Case& c : cases) {
                        SCOPED_TRACE(std::to_string(c.key) + (c.locked ? " locked" : ""));
                        playback_set_mode(d, c.mode);
                        Playing();
                        // The state is set again for each case, because the keys of the case
                        // before may have moved the selection or started the show.
                        picture_autoplay_running() = 0;
                        playback_current_entry() = 2;
                        searchresult_set_selected(kResultKindSidePictures, 2);
                        playback_slot_write(d)->key_lock = c.locked;
                        picture_on_key(d, Screen(), c.key);
                        EXPECT_EQ(searchresult_get_selected(kResultKindSidePictures), c.selected);
                        EXPECT_EQ(picture_autoplay_running(), c.running);
                        // The Enter and reverse cases leave a show running; stopping it keeps its
                        // timer from moving the selection in the next case.
                        picture_autoplay_stop(d, Screen());
                    }
                    playback_slot_write(d)->key_lock = 0;
                    // The window hands the picture modes' keys over.
                    playback_set_mode(d, kModePictureResult);
                    // The cases called picture_on_key directly. This one goes through the window
                    // and so checks that it passes the key on: from 2, the selection set for the
                    // last case, to 3.
                    Key(SCANCODE_NVR_STEP_NEXT);
                    EXPECT_EQ(searchresult_get_selected(kResultKindSidePictures), 3);
                }});
}

// The records only hold 64 channels: a recorder with more never writes
// past them.
TEST_F(SidebarSearchTest, TheRecordsHoldSixtyFourChannels) {
    // 16 and 80 channels make 96, the row count checked below, which is 32 more than the records
    // can hold.
    UseChannels(16, 80);
    RunFromMenu(kModeEvent, {[&] {
                                 PageCommand(Page(kPageEventSearch), kIdEventSearch);
                                 const smart_search_condition& e = sidebar_event_condition();
                                 for (int c = 0; c < kConditionChannels; ++c)
                                     EXPECT_EQ(e.channels[c], 1) << c;
                                 // A witness for the bounds: it must stay zero when more channels
                                 // exist than there are flags.
                                 EXPECT_EQ(e.reserved0, 0);
                                 playback_switch_mode(MainDisplayIndex, Screen(), kModePicture);
                                 const HWND page = Page(kPagePictureSearch, kIdPictureSheet);
                                 const HWND list = In(page, kIdSidebarList);
                                 const auto rows = static_cast<int>(
                                     SendMessage(list, LISTVIEW_GET_ITEM_COUNT, 0, 0));
                                 EXPECT_EQ(rows, 96);
                                 // Checks all rows, including 64 to 95, which have no place in the
                                 // record.
                                 for (int r = 0; r < rows; ++r)
                                     SendMessage(list, LISTVIEW_CHECK_ITEM, r, 0);
                                 PostMessage(page, WMSG_COMMAND, kIdPicSearch, 0);
                             },
                             [] { CloseBox(); },
                             [] {
                                 const picture_search_criteria& c = sidebar_picture_criteria();
                                 for (int i = 0; i < kConditionChannels; ++i)
                                     EXPECT_EQ(c.channels[i], 1) << i;
                                 // Must still hold its own value after 96 checked rows were turned
                                 // into 64 flags.
                                 EXPECT_EQ(c.picture_type, kPictureTypeAll);
                             }});
}

// The event result page with a page of results, in both languages.
TEST_F(SidebarSearchTest, LooksLikeARecorderResultPage) {
    struct Case {
        int language;
        const char* name;
    } const cases[] = {{1, "playback_eventresult_en"}, {2, "playback_eventresult_zh"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is restarted for each language, so the login, the search hooks, the channels
        // and the results are all set again after it.
        RestartIn(c.language);
        set_display_login(MainDisplayIndex, 0, 1);
        hooks_ = TestSearchHooks();
        set_search_hooks(&hooks_);
        UseChannels(4, 0);
        // 130 results make two pages, so the picture shows a full first page with a following one
        // to turn to. Their names and times are fixed by kSource, which keeps the picture the same
        // from run to run.
        UseResults(130);
        ov_test::RgbImage image;
        RunFromMenu(kModeEvent, {[] {},
                                 [&] {
                                     PageCommand(Page(kPageEventSearch), kIdEventSearch);
                                     // Repaints the whole screen before the next step captures it,
                                     // so the picture does not depend on what was drawn on the way
                                     // here.
                                     InvalidateRect(Screen(), nullptr, TRUE);
                                     Pump();
                                 },
                                 [&] {
                                     RECT rc{};
                                     // Only the side bar's sheet is compared; changes elsewhere on
                                     // the screen do not affect this picture.
                                     GetWindowRect(Control(kIdSidebarSheet), &rc);
                                     image = CaptureScreen(rc);
                                     SaveScreenshot(c.name, image);
                                 }});
        ov_test::ExpectMatchesGolden(c.name, image);
    }
}

} // namespace
} // namespace playback_test
