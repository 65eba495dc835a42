// The search pages of the export and VCA-search frames (events, pictures,
// behaviour, plates, faces): the conditions they write, the event page's
// groups and smart rows, the check lists by user and right, the plate and
// face pages' parts, Search with the frame disabled, and how each looks in
// both languages.
#include <cstring>
#include <string>
#include <vector>

#include "app/common/captions.h"
#include "app/common/channel_checks.h"
#include "app/common/channel_names.h"
#include "app/common/dates.h"
#include "app/common/rights.h"
#include "app/common/search_conditions.h"
#include "app/common/selection_state.h"
#include "app/common/time_range.h"
#include "app/core/display_state.h"
#include "app/search/search.h"
#include "app/search/search_event.h"
#include "app/search/search_pages.h"
#include "app/search/search_pic.h"
#include "app/search/faceresult_window.h"
#include "app/search/picresult_window.h"
#include "app/search/searching_window.h"
#include "app/search/vcasearch_pages.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/scrollwnd.h"
#include "ov/paint.h"
#include "sim/device.h"
#include "support/box_reader.h"
#include "support/menu_frame_fixture.h"

namespace frames_test {
namespace {

// 2016-05-01 12:00 UTC: the date fields show a fixed day; the time rows
// give 00:00:00 and 23:59:59 of it.
int64_t May2016Noon() {
    // Exactly twelve hours after kDayStart, so the day a page works out from the clock does not
    // hang on a small offset at either end of it.
    return 1462104000;
}
constexpr int64_t kDayStart = 1462060800;
// The last second of the day, not the next midnight: 1462060800 + 86399 = 1462147199.
constexpr int64_t kDayEnd = 1462147199;

// Entries of the frames.
constexpr int kEventEntry = 1, kPictureEntry = 2;
// An entry number means something only together with its area: 1 is the event page in kExportArea
// and the face page in kVcaSearchArea.
constexpr int kBehaviourEntry = 0, kFaceEntry = 1, kPlateEntry = 2;

// The per-channel right sets the user record keeps: playback 3, backup 7.
constexpr int kPlaybackSet = 3, kBackupSet = 7;

// Reads a field by its byte offset instead of its member name, so the tests pin the layout of the
// stored records as well as their values. The bytes are copied because the offset need not be
// aligned for T. T must be trivially copyable, and offset + sizeof(T) must stay within the record,
// as nothing checks it.
template <typename T> T At(const void* record, size_t offset) {
    T v{};
    std::memcpy(&v, static_cast<const uint8_t*>(record) + offset, sizeof v);
    return v;
}

// The indexes of the non-zero flags in ascending order. The array must hold at least
// kConditionChannels entries; an entry behind them is not looked at.
std::vector<int> Flagged(const int32_t* flags) {
    std::vector<int> out;
    for (int i = 0; i < kConditionChannels; ++i)
        if (flags[i]) out.push_back(i);
    return out;
}

// A control that was never created counts as not shown, so a false result does not tell a hidden
// control from a missing one. Tests that need the difference check Exists themselves.
bool Shown(HWND w) {
    return Exists(w) && IsWindowVisible(w);
}

// The boxes belong to the group's scroll window and not to the tab, so GetDlgItem on the tab would
// not find them; the group is asked instead. base picks the group, while id is passed on as it is,
// so for a group with a base other than 0 the caller adds the base to id too.
HWND Box(HWND tab, intptr_t base, intptr_t id) {
    const HWND group = GetDlgItem(tab, base + kCheckGroupWindowId);
    if (!Exists(group)) return HWND_INVALID;
    return static_cast<HWND>(SendMessage(group, SCROLLWND_GET_CONTROL, id, 0));
}

// The buffer starts zeroed and the control is told of one byte less than it has, so the result is
// terminated whatever the control writes; a control that does not answer gives an empty string.
std::string Text(HWND w) {
    char buf[160] = {};
    SendMessage(w, WMSG_GET_TEXT, sizeof buf - 1, reinterpret_cast<LPARAM>(buf));
    return buf;
}

// The captions of the boxes of a group (all-boxes left out).
std::vector<std::string> BoxNames(HWND tab, intptr_t base) {
    std::vector<std::string> names;
    // Walks one id range from the first analog box to the last possible IP box and skips ids
    // without a box. This gives analog names before IP names, and an empty list when the group
    // itself is missing.
    for (intptr_t id = kCheckGroupFirstAnalogId; id < kCheckGroupFirstIpId + kCheckGroupMaxIp; ++id)
        if (const HWND b = Box(tab, base, base + id); Exists(b)) names.push_back(Text(b));
    return names;
}

// The values of a combo box's items in list order. The box has no message in use here that reads
// an item's value directly, so each item is selected by position (CUR_SEL) and the value of the
// selection is read back (CUR_INDEX).
std::vector<int32_t> Items(HWND tab, intptr_t id) {
    std::vector<int32_t> values;
    const HWND combo = GetDlgItem(tab, id);
    const int n = static_cast<int>(SendMessage(combo, COMBO_GET_COUNT, 0, 0));
    const LRESULT current = SendMessage(combo, COMBO_GET_CUR_INDEX, 0, 0);
    for (int i = 0; i < n; ++i) {
        SendMessage(combo, COMBO_SET_CUR_SEL, static_cast<WPARAM>(i), 0);
        values.push_back(static_cast<int32_t>(SendMessage(combo, COMBO_GET_CUR_INDEX, 0, 0)));
    }
    // The walk above has moved the selection, so the value it had before is set again; otherwise
    // the page would go on with the last item chosen.
    SendMessage(combo, COMBO_SET_CUR_INDEX, static_cast<WPARAM>(current), 0);
    return values;
}

// A choice in a combo box as the user makes it: the item, then its change
// notification to the tab.
void Choose(HWND tab, intptr_t id, int32_t value) {
    // Takes the item's value, not its position: 4104 picks the smart type wherever it stands in
    // the list.
    SendDlgItemMessage(tab, id, COMBO_SET_CUR_INDEX, static_cast<WPARAM>(value), 0);
    // The notification code goes in the high 16 bits and the control id in the low 16, so the id
    // must fit in 16 bits. It is sent apart because the pages' reactions, such as changing groups,
    // are driven by this message.
    SendMessage(tab, WMSG_COMMAND, static_cast<WPARAM>(COMBO_NOTE_CHANGED) << 16 | id,
                static_cast<LPARAM>(GetDlgItem(tab, id)));
}

// Fixture of the page tests. A test sets up a recorder with Use, logs in, then does its work
// inside WithTab while the frame is open; the condition records are globals, so they can be
// checked after the frame has closed.
class SearchPagesTest : public FrameTest {
  protected:
    void SetUp() override {
        // The clock is fixed before the base fixture starts and given back after it has ended, so
        // nothing in between reads the real day.
        set_date_clock(May2016Noon);
        FrameTest::SetUp();
        // These records outlive a test. Cleared here, a value found later was written by the test
        // at hand and not by an earlier one.
        event_search_condition() = {};
        picture_search_condition() = {};
    }
    void TearDown() override {
        // Done here and not at the end of the test that sets it, so that a failing allocator does
        // not reach the next test even when an assertion ends that one early.
        set_face_copy_allocator(nullptr);
        FrameTest::TearDown();
        set_date_clock(nullptr);
    }
    // A user in slot 1 with rights and, in the channel set of index set,
    // the channels (0-based, analog first).
    static void LogInWith(uint32_t rights, int set, const std::vector<int>& channels) {
        // Starts from all zeros, so the channel sets other than the given one stay empty. With two
        // analog channels, {1, 2} means A2 and D1, because the IP channels are numbered on from
        // the analog ones.
        user_record user{};
        std::strcpy(user.name, "operator");
        user.rights = rights;
        for (int c : channels)
            big_bit_set(&user.channel_rights[set], static_cast<uint32_t>(c));
        // A failure here leaves only this helper: the login below is skipped, but the calling test
        // goes on.
        ASSERT_EQ(sim_set_user_record(kSlotUser, &user), 0);
        set_display_login(MainDisplayIndex, kSlotUser, 1);
    }
    // Runs body with the tab of the page of entry open in the area's frame.
    void WithTab(const menu_area& area, int entry, const std::function<void(HWND tab)>& body) {
        // All steps are queued before OpenFrame, because that call returns only when the frame has
        // closed; this is also why the steps may hold the parameters by reference. The empty step
        // comes first, so the body runs one step later than the first chance.
        Steps().push_back([] {});
        Steps().push_back([&] {
            const HWND tab = search_page_tab(area.state->page);
            // A failed assertion ends this step only. The closing step is already queued and still
            // runs, so the test does not hang in the open frame.
            ASSERT_TRUE(Exists(tab));
            body(tab);
        });
        Steps().push_back([&] {
            // The body may have closed the frame itself, so the message is sent only while the
            // frame exists.
            if (Exists(area.state->frame)) SendMessage(area.state->frame, WMSG_CLOSE, 0, 0);
        });
        EXPECT_EQ(OpenFrame(area, entry), 0);
    }
    // Presses the search button: the recorder cannot start the search, which
    // fails at once with the box that says so, read and answered here; true
    // when that box came over a disabled frame and the frame is enabled again
    // afterwards.
    bool SearchAndCancel(const menu_area& area, HWND tab, intptr_t id) {
        // Works from inside a WithTab body: the closing step is already waiting in the queue, so
        // the steps that deal with the search have to be put in front of it.
        bool frameDisabled = false;
        std::string shown;
        // Pushed to the front first, so it runs second: the step pushed after it looks at the
        // frame while the search still holds it disabled, and only then is the box read and
        // answered.
        Steps().push_front(search_test::BoxAfterSearching(&shown));
        Steps().push_front([&] { frameDisabled = !IsWindowEnabled(area.state->frame); });
        // Must come before the button's message, which does not return until the box has been
        // answered; posted afterwards, the steps would never get to answer it.
        PostNextStep(live_);
        SendMessage(tab, WMSG_COMMAND, id, 0);
        // Looked up in the language in use rather than written out. The null check below comes
        // first because a std::string must not be compared with a null pointer.
        const char* refused = find_caption("searching", "searching_err_start");
        return refused && shown == refused && frameDisabled && IsWindowEnabled(area.state->frame);
    }
};

TEST(SearchConditions, CopiesFollowTheRecordsAndLeaveANullAlone) {
    event_search_condition() = {};
    event_search_condition().kind = kEventSearchMotion;
    event_search_condition().channels[63] = 1;
    // Filled with 0xAB so that a copy that stops short leaves bytes that differ from the record;
    // the comparison covers its whole size.
    std::vector<uint8_t> copy(sizeof(smart_search_condition), 0xAB);
    event_search_get_condition(copy.data());
    EXPECT_EQ(std::memcmp(copy.data(), &event_search_condition(), copy.size()), 0);
    face_search_condition() = {};
    face_search_condition().similarity = 77;
    face_search_record face{};
    face_search_get_condition(&face);
    EXPECT_EQ(face.similarity, 77);
    // Passing null must simply return; there is nothing to compare, and a write through the
    // pointer would end the test run.
    event_search_get_condition(nullptr);
    face_search_get_condition(nullptr);
    // Only channel indexes below 64 and below the count are flagged.
    int32_t flags[kConditionChannels + 1] = {};
    // The bits lie on both sides of each limit. With a count of 4 only 0 remains; with 200 the
    // count allows all five, and the array's own limit drops 64 and 100.
    big_bit set{};
    for (uint32_t i : {0u, 5u, 63u, 64u, 100u})
        big_bit_set(&set, i);
    struct Case {
        int count;
        std::vector<int> flagged;
    } const cases[] = {{4, {0}}, {64, {0, 5, 63}}, {200, {0, 5, 63}}, {0, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        std::memset(flags, 0, sizeof flags);
        set_condition_channels(flags, set, c.count);
        EXPECT_EQ(Flagged(flags), c.flagged);
        // The extra element behind the array is a guard: a write for channel 64 would land in it.
        EXPECT_EQ(flags[kConditionChannels], 0);
    }
}

// Index numbers run over analog and then IP channels: with four analog channels A2 is 1 and D3 is
// 4 + 2 = 6, the two numbers absent from the expected list.
TEST_F(SearchPagesTest, BehaviourWritesItsConditionAndTheSearchRange) {
    Use(Recorder{.analog = 4, .ip = 8});
    LogIn(kAdmin);
    WithTab(kVcaSearchArea, kBehaviourEntry, [&](HWND tab) {
        EXPECT_EQ(search_page_combo(tab, kVcaBhRuleId), 0);
        EXPECT_EQ(Items(tab, kVcaBhRuleId).size(), static_cast<size_t>(kVcaRuleTypeRows));
        // A2 and D3 unticked.
        SendMessage(Box(tab, 0, kCheckGroupFirstAnalogId + 1), BUTTON_SET_CHECK, 0, 0);
        SendMessage(Box(tab, 0, kCheckGroupFirstIpId + 2), BUTTON_SET_CHECK, 0, 0);
        // Only the selection is set, without the notification Choose would send, so the page has
        // to read the rule from the box when the search is pressed.
        SendDlgItemMessage(tab, kVcaBhRuleId, COMBO_SET_CUR_INDEX, 4102, 0);
        EXPECT_TRUE(SearchAndCancel(kVcaSearchArea, tab, kVcaBhSearchId));
    });
    const smart_search_condition& c = event_search_condition();
    EXPECT_EQ(Flagged(c.channels), (std::vector<int>{0, 2, 3, 4, 5, 7, 8, 9, 10, 11}));
    EXPECT_EQ(At<uint16_t>(&c, 280), kEventSearchBehaviour);
    EXPECT_EQ(At<uint16_t>(&c, 282), 4102);
    // The page's range is checked in two places: here in the condition record and below in what
    // the search module keeps for this output.
    EXPECT_EQ(At<int64_t>(&c, 264), kDayStart);
    EXPECT_EQ(At<int64_t>(&c, 272), kDayEnd);
    // What lies from byte 288 on differs by search kind; a behaviour search has nothing to put
    // there, so it must be zero up to the end of the record.
    for (size_t b = 288; b < sizeof c; ++b)
        ASSERT_EQ(At<uint8_t>(&c, b), 0) << b;
    EXPECT_EQ(search_kind_of(MainDisplayIndex), kSearchKindBehaviour);
    int64_t start = 0, end = 0;
    search_get_time_range(MainDisplayIndex, &start, &end);
    EXPECT_EQ(start, kDayStart);
    EXPECT_EQ(end, kDayEnd);
}

TEST_F(SearchPagesTest, PictureSearchWritesThePictureRecord) {
    struct Case {
        const char* name;
        // Bit 0 decides whether type 0 is offered: 0x1 gives a list starting with 0, 0x2 one
        // starting with 1. The other types do not depend on it.
        uint32_t schedule_types;
        std::vector<int32_t> offered;
        int32_t chosen;
    } const cases[] = {
        {"time offered", 0x1, {0, 1, 2, 3, 4, 5, 6, 9, 10, 11, 255}, 255},
        {"no time schedule", 0x2, {1, 2, 3, 4, 5, 6, 9, 10, 11, 255}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Use(Recorder{.analog = 4, .ip = 8, .features = SIM_FEATURE_PICTURES});
        custom_.schedule_types = c.schedule_types;
        LogIn(kAdmin);
        picture_search_condition() = {};
        WithTab(kExportArea, kPictureEntry, [&](HWND tab) {
            EXPECT_EQ(search_page_combo(tab, kPicSearchTypeId), kPictureTypeAll);
            EXPECT_EQ(Items(tab, kPicSearchTypeId), c.offered);
            SendDlgItemMessage(tab, kPicSearchTypeId, COMBO_SET_CUR_INDEX,
                               static_cast<WPARAM>(c.chosen), 0);
            // The all-IP box and the eight single boxes are both unticked by message, so the
            // result does not rest on the one passing its state to the others. Only the analog
            // channels 0 to 3 are left.
            SendMessage(Box(tab, 0, kCheckGroupAllIpId), BUTTON_SET_CHECK, 0, 0);
            for (int k = 0; k < 8; ++k)
                SendMessage(Box(tab, 0, kCheckGroupFirstIpId + k), BUTTON_SET_CHECK, 0, 0);
            EXPECT_TRUE(SearchAndCancel(kExportArea, tab, kPicSearchRunId));
        });
        const picture_search_criteria& p = picture_search_condition();
        EXPECT_EQ(Flagged(p.channels), (std::vector<int>{0, 1, 2, 3}));
        // The type is a single byte right behind the 64 four-byte flags (64 * 4 = 256), so the
        // value 255 for all types just fits.
        EXPECT_EQ(At<uint8_t>(&p, 256), static_cast<uint8_t>(c.chosen));
        EXPECT_EQ(At<int64_t>(&p, 264), kDayStart);
        EXPECT_EQ(At<int64_t>(&p, 272), kDayEnd);
        EXPECT_EQ(search_kind_of(MainDisplayIndex), kSearchKindPictures);
    }
}

// A user other than the administrator gets boxes only for the channels of
// the page's right: IP channels too, those of them the recorder has.
TEST_F(SearchPagesTest, CheckListsFollowTheUsersRight) {
    struct Case {
        const char* name;
        const menu_area* area;
        int entry;
        // Kept apart from the right below, so that a case can grant the right for one thing and
        // list channels under another: the last case has the playback right but only backup
        // channels, and must get no boxes.
        int set; // the right's channel set
        uint32_t right;
        bool admin;
        std::vector<int> channels;
        std::vector<std::string> boxes;
    } const cases[] = {
        {"picture, administrator",
         &kExportArea,
         kPictureEntry,
         kBackupSet,
         kRightLocalBackup,
         true,
         {},
         {"A1", "A2", "D1", "D2"}},
        {"picture, a user's backup channels",
         &kExportArea,
         kPictureEntry,
         kBackupSet,
         kRightLocalBackup,
         false,
         {1, 2},
         {"A2", "D1"}},
        {"behaviour, a user's playback channels",
         &kVcaSearchArea,
         kBehaviourEntry,
         kPlaybackSet,
         kRightLocalPlayback,
         false,
         {0, 3},
         {"A1", "D2"}},
        // Backup channels do not open the VCA pages' boxes.
        {"face, backup channels only",
         &kVcaSearchArea,
         kFaceEntry,
         kBackupSet,
         kRightLocalPlayback,
         false,
         {0, 1, 2},
         {}},
    };
    // Both IP channels are there.
    set_ip_channel_set_source([](big_bit* out) {
        // Bit numbers count IP channels alone, so bits 0 and 1 are D1 and D2, unlike the user's
        // channel numbers, where D1 is 2 on this recorder.
        big_bit_zero(out);
        big_bit_set(out, 0);
        big_bit_set(out, 1);
        return 0;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Use(Recorder{.analog = 2, .ip = 2, .features = SIM_FEATURE_PICTURES});
        if (c.admin)
            LogIn(kAdmin);
        else
            LogInWith(c.right, c.set, c.channels);
        WithTab(*c.area, c.entry, [&](HWND tab) { EXPECT_EQ(BoxNames(tab, 0), c.boxes); });
    }
    // The source is global and would otherwise go on answering for later tests.
    set_ip_channel_set_source(nullptr);
}

TEST_F(SearchPagesTest, EventGroupsFollowTheType) {
    // Each type to each: a type with a group shows it alone; ATM and POS
    // leave the group shown before, which the next type's group replaces
    // (the cases run in order: 4099 to 4100, then 4098 hides motion).
    struct Case {
        int from;
        int to;
        // Differs from the type chosen only for ATM and POS, which have no group: after 4099 to
        // 4100 the motion group is still the one expected.
        int shown; // the type whose group shows afterwards
    } const cases[] = {
        {4099, 4098, 4098}, {4099, 4104, 4104}, {4098, 4099, 4099}, {4098, 4104, 4104},
        {4104, 4098, 4098}, {4104, 4099, 4099}, {4099, 4100, 4099}, {4098, 4101, 4098},
        {4104, 4100, 4104}, {4104, 4101, 4104},
    };
    Use(Recorder{.analog = 4, .ip = 8});
    // The model offers alarm input, motion and smart events; this one also
    // ATM and POS (types 0x1001 + bit).
    custom_.event_types = (1u << 1) | (1u << 2) | (1u << 3) | (1u << 4) | (1u << 7);
    LogIn(kAdmin);
    WithTab(kExportArea, kEventEntry, [&](HWND tab) {
        // Motion is the type the page starts with, before a choice is made.
        EXPECT_EQ(event_search_page_state().type, kEventSearchMotion);
        EXPECT_EQ(search_page_combo(tab, kEventSearchTypeId), kEventSearchMotion);
        // The list follows the bits set above, each added to 0x1001: bit 1 gives 4098, bit 2 gives
        // 4099 and bit 7 gives 4104.
        EXPECT_EQ(Items(tab, kEventSearchTypeId),
                  (std::vector<int32_t>{4098, 4099, 4100, 4101, 4104}));
        EXPECT_EQ(search_page_combo(tab, kEventSearchAheadId), 30);
        EXPECT_EQ(search_page_combo(tab, kEventSearchDelayId), 30);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
            // Choosing the starting type first makes the case's outcome known, but the page is not
            // reopened, so a group left showing by the case before must be taken away by this
            // choice.
            Choose(tab, kEventSearchTypeId, c.from);
            Choose(tab, kEventSearchTypeId, c.to);
            EXPECT_EQ(event_search_page_state().type, c.to);
            EXPECT_EQ(Shown(GetDlgItem(tab, kEventSearchAlarmListId)), c.shown == 4098);
            EXPECT_EQ(Shown(GetDlgItem(tab, kCheckGroupWindowId)), c.shown == 4099);
            EXPECT_EQ(Shown(GetDlgItem(tab, kEventSmartBase + kCheckGroupWindowId)),
                      c.shown == 4104);
            EXPECT_EQ(Shown(GetDlgItem(tab, kEventSearchRuleId)), c.shown == 4104);
        }
    });
}

TEST_F(SearchPagesTest, SmartRulesMoveTheIpRowOnceAndBack) {
    // Rules other than all, line crossing and intrusion cover IP channels
    // only: the analog row goes and the IP row moves up into its place, once.
    Use(Recorder{.analog = 24, .ip = 8});
    LogIn(kAdmin);
    WithTab(kExportArea, kEventEntry, [&](HWND tab) {
        const intptr_t allIp = kEventSmartBase + kCheckGroupAllIpId;
        const intptr_t allAnalog = kEventSmartBase + kCheckGroupAllAnalogId;
        // Measures anew at each call, as the row is moved while the test runs.
        const auto top = [&](intptr_t id) { return ChildRect(Box(tab, kEventSmartBase, id)).top; };
        Choose(tab, kEventSearchTypeId, kEventSearchSmart);
        const int analogTop = top(allAnalog), ipTop = top(allIp);
        // Ends the step if the rows are not one below the other, since a moved row could then not
        // be told from one that stayed.
        ASSERT_GT(ipTop, analogTop);
        EXPECT_EQ(event_search_page_state().row_offset, ipTop - analogTop);
        struct Case {
            int rule;
            // Rule 10 follows 9 with the row already up: a second move would put it one row_offset
            // above analogTop. Rule 0 follows 1 in the same way for the way back, and 11 shows
            // that the row can go up again afterwards.
            bool moved;
        } const steps[] = {{9, true}, {10, true}, {1, false}, {0, false}, {11, true}};
        for (const Case& s : steps) {
            SCOPED_TRACE(s.rule);
            Choose(tab, kEventSearchRuleId, s.rule);
            Pump(); // the boxes take their enabling from their queue
            EXPECT_EQ(event_search_page_state().rule, s.rule);
            EXPECT_EQ(event_search_page_state().ip_row_up, s.moved);
            EXPECT_EQ(top(allIp), s.moved ? analogTop : ipTop);
            EXPECT_EQ(Shown(Box(tab, kEventSmartBase, allAnalog)), !s.moved);
            EXPECT_TRUE(Shown(Box(tab, kEventSmartBase, allIp)));
            if (s.moved) continue;
            // Back on the analog rules: analog channels above 16 have no rule.
            for (int ch = 1; ch <= 24; ++ch) {
                // ch counts from 1 while the ids count from 0, so channel 17, the first one
                // without a rule, is the first analog id + 16.
                const HWND box =
                    Box(tab, kEventSmartBase, kEventSmartBase + kCheckGroupFirstAnalogId + ch - 1);
                EXPECT_EQ(IsWindowEnabled(box) != 0, ch <= 16) << ch;
                // Being disabled is not enough: the box must have lost its tick too.
                if (ch > 16) EXPECT_EQ(SendMessage(box, BUTTON_GET_CHECK, 0, 0), 0) << ch;
            }
        }
    });
}

TEST_F(SearchPagesTest, EventConditionFlagsEveryChannelAndKeepsPrePost) {
    struct Case {
        int type;
        int rule;
        uint16_t sub_kind;
        // The user's choice of channels is kept here and not in the record's channel flags, which
        // name all channels whatever is ticked.
        std::vector<int> part; // bits of the set at 288 (motion and smart)
    } const cases[] = {
        {4099, 0, 0, {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        // The hidden analog boxes keep their ticks.
        {4104, 9, 9, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {4098, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Use(Recorder{.analog = 4, .ip = 8});
        LogIn(kAdmin);
        // Each case starts from an empty record, so the empty set expected for alarm input cannot
        // be confused with one left by the case before, nor a right set be taken over from it.
        event_search_condition() = {};
        WithTab(kExportArea, kEventEntry, [&](HWND tab) {
            Choose(tab, kEventSearchTypeId, c.type);
            // The rule box belongs to the smart type. Its value ends up as the sub-kind, which
            // stays 0 for the other two types.
            if (c.type == kEventSearchSmart) Choose(tab, kEventSearchRuleId, c.rule);
            // A2 unticked in the motion list.
            SendMessage(Box(tab, 0, kCheckGroupFirstAnalogId + 1), BUTTON_SET_CHECK, 0, 0);
            // The A2 box just unticked is in the list with base 0, that of motion. The smart list
            // has its own boxes, which is why bit 1 is absent from the motion case and present in
            // the smart one.
            SendDlgItemMessage(tab, kEventSearchAheadId, COMBO_SET_CUR_INDEX, 60, 0);
            SendDlgItemMessage(tab, kEventSearchDelayId, COMBO_SET_CUR_INDEX, 65535, 0);
            EXPECT_TRUE(SearchAndCancel(kExportArea, tab, kEventSearchRunId));
        });
        const smart_search_condition& e = event_search_condition();
        // 4 analog + 8 IP = 12, even in the motion case, where A2 is unticked.
        EXPECT_EQ(Flagged(e.channels).size(), 12u);
        EXPECT_EQ(At<uint16_t>(&e, 280), c.type);
        EXPECT_EQ(At<uint16_t>(&e, 282), c.sub_kind);
        EXPECT_EQ(At<int64_t>(&e, 264), kDayStart);
        big_bit part{};
        std::memcpy(&part, e.variant, sizeof part);
        std::vector<int> bits;
        for (int i = 0; i < 64; ++i)
            if (big_bit_check(&part, static_cast<uint32_t>(i))) bits.push_back(i);
        EXPECT_EQ(bits, c.part);
        EXPECT_EQ(event_ahead_seconds(), 60);
        // The largest value 16 bits can hold comes back unchanged, so it must not pass through a
        // signed 16-bit number, which would make it -1.
        EXPECT_EQ(event_delay_seconds(), 65535);
        EXPECT_EQ(search_kind_of(MainDisplayIndex), kSearchKindEventPage);
    }
}

TEST_F(SearchPagesTest, PlateRowsAndConditionFollowTheRecorder) {
    struct Case {
        const char* name;
        uint32_t features;
        // One bit for each country number: 0x6 offers 1 and 2, and 0x80000006 adds 31. Without the
        // feature flag the word is ignored, as the first case shows with all its bits set.
        uint32_t countries; // capability word 172
        int32_t country;    // chosen; -1 leaves "all"
        const char* text;
        bool country_row;
        std::vector<int32_t> offered;
        std::vector<int> bits;
        // 1 as soon as a country or a text narrows the search, 0 when neither does.
        int32_t filtered;
        const char* stored;
    } const cases[] = {
        {"no country capability", SIM_FEATURE_PLATES, 0xFFFFFFFF, -1, "", false, {}, {}, 0, ""},
        {"all countries, no text",
         SIM_FEATURE_PLATES | kFeaturePlateCountries,
         0x6,
         -1,
         "",
         true,
         {255, 1, 2},
         {},
         0,
         ""},
        {"one country",
         SIM_FEATURE_PLATES | kFeaturePlateCountries,
         0x80000006,
         31,
         "",
         true,
         {255, 1, 2, 31},
         {31},
         1,
         ""},
        {"a long text is cut to 31",
         SIM_FEATURE_PLATES,
         0,
         -1,
         "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789",
         false,
         {},
         {},
         1,
         "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Use(Recorder{.analog = 4, .ip = 8, .features = c.features});
        // Set after Use and before the frame opens, because the country list is already filled
        // when the body gets the tab.
        custom_.features1_ext = c.countries;
        LogIn(kAdmin);
        WithTab(kVcaSearchArea, kPlateEntry, [&](HWND tab) {
            ASSERT_EQ(Exists(GetDlgItem(tab, kVcaPlateCountryId)), c.country_row);
            if (c.country_row) {
                EXPECT_EQ(Items(tab, kVcaPlateCountryId), c.offered);
                EXPECT_EQ(search_page_combo(tab, kVcaPlateCountryId), kPlateCountryAll);
            }
            if (c.country >= 0)
                SendDlgItemMessage(tab, kVcaPlateCountryId, COMBO_SET_CUR_INDEX,
                                   static_cast<WPARAM>(c.country), 0);
            // Given at its full 36 characters; the limit is checked on the stored record. Text
            // starts at variant + 8 and the country set at variant + 40, which leaves 32 bytes: 31
            // characters and the terminator.
            SetWindowText(GetDlgItem(tab, kVcaPlateTextId), c.text);
            // The plate row follows the country row (or the end row).
            const intptr_t above = c.country_row ? kVcaPlateCountryId : kTimeRangeEndTimeId;
            EXPECT_GE(ChildRect(GetDlgItem(tab, kVcaPlateTextId)).top,
                      ChildRect(GetDlgItem(tab, above)).bottom);
            vcasearch_plate_build_condition(tab);
        });
        // The condition was built by a direct call, without pressing search, so there is no box to
        // answer. The loop does not clear the record between cases; country 31 from the third case
        // must not be found in the fourth.
        const smart_search_condition& e = event_search_condition();
        // A four-byte read takes in both 16-bit fields, the kind at 280 and the sub-type at 282,
        // so one comparison checks the two.
        EXPECT_EQ(At<uint32_t>(&e, 280), kEventSearchPlate); // the sub-type stays 0
        EXPECT_EQ(At<int32_t>(&e, 288), c.filtered);
        EXPECT_STREQ(reinterpret_cast<const char*>(e.variant + 8), c.stored);
        big_bit countries{};
        std::memcpy(&countries, e.variant + 40, sizeof countries);
        std::vector<int> bits;
        // Goes on past the 32 countries the capability word can name, so that stray bits further
        // up would show too.
        for (int i = 0; i < 256; ++i)
            if (big_bit_check(&countries, static_cast<uint32_t>(i))) bits.push_back(i);
        EXPECT_EQ(bits, c.bits);
    }
}

TEST_F(SearchPagesTest, PlateTextIsARegionListInChineseWithPlateRecognition) {
    struct Case {
        int language;
        bool regions;
    } const cases[] = {{2, true}, {1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // The language is changed by a restart, so the live view is dropped first and a new host
        // made after it; later steps are posted to live_, which must be the new window.
        DropLiveView();
        RestartIn(c.language);
        live_ = MakeHost(RECT{0, 0, 1024, 768});
        Use(Recorder{.analog = 4, .ip = 8, .features = SIM_FEATURE_PLATES});
        LogIn(kAdmin);
        WithTab(kVcaSearchArea, kPlateEntry, [&](HWND tab) {
            const HWND field = GetDlgItem(tab, kVcaPlateTextId);
            ASSERT_TRUE(Exists(field));
            // The same id holds either a combo box or a plain text field. The text field has no
            // items to count, so Items gives an empty list for it.
            EXPECT_EQ(Items(tab, kVcaPlateTextId).size(), c.regions ? 31u : 0u);
        });
    }
}

TEST(FaceGrid, ColumnsFollowTheWidthAndTheOutput) {
    struct Case {
        const char* name;
        int width, margin, px, py, eh;
        bool aux;
        // The content height follows from the 30 slots: three columns make ten rows of 160 + 20 =
        // 180, four columns make eight rows of 64 + 16 = 80, with py added above and below.
        // Without a column there are no rows, and a single py of 8 remains.
        face_grid grid;
    } const cases[] = {
        // (544 - 16 - 8) / 150 = 3 columns; gap (544 - 360 - 24) / 3.
        {"main output", 544, 16, 8, 8, 20, false, {3, 53, 120, 160, 200, 9 * 180 + 8 + 180 + 8}},
        // (400 - 16 - 8) / 78 = 4 columns of 48 x 64.
        {"auxiliary output", 400, 16, 8, 4, 16, true, {4, 46, 48, 64, 92, 7 * 80 + 4 + 80 + 4}},
        {"no column fits", 150, 16, 8, 8, 20, false, {0, 0, 120, 160, 200, 8}},
        {"no room at all", 10, 16, 8, 8, 20, false, {0, 0, 120, 160, 200, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last case leaves 10 - 16 - 8 = -14 pixels, which must give 0 columns and no negative
        // count; with 0 columns the gap must be 0 as well and not come from a division by the
        // column count.
        const face_grid g = face_grid_of(c.width, c.margin, c.px, c.py, c.eh, c.aux);
        EXPECT_EQ(g.columns, c.grid.columns);
        EXPECT_EQ(g.gap, c.grid.gap);
        EXPECT_EQ(g.cell_w, c.grid.cell_w);
        EXPECT_EQ(g.cell_h, c.grid.cell_h);
        EXPECT_EQ(g.height, c.grid.height);
        EXPECT_EQ(g.content_h, c.grid.content_h);
    }
}

TEST_F(SearchPagesTest, FaceSearchWithoutASlotIsKind12) {
    Use(Recorder{.analog = 4, .ip = 8});
    LogIn(kAdmin);
    WithTab(kVcaSearchArea, kFaceEntry, [&](HWND tab) {
        const HWND grid = GetDlgItem(tab, kVcaFaceGridId);
        ASSERT_TRUE(Exists(grid));
        // 30 slots, their boxes hidden: no slot can be chosen.
        for (int i = 0; i < kFaceSlots; ++i) {
            // The slots' boxes sit in the grid's scroll window, so they are asked of it, as the
            // channel boxes are of their group.
            const auto box = static_cast<HWND>(
                SendMessage(grid, SCROLLWND_GET_CONTROL, kVcaFaceSlotCheckId + i, 0));
            ASSERT_TRUE(Exists(box)) << i;
            EXPECT_FALSE(IsWindowVisible(box)) << i;
        }
        // Similarity cannot be edited while no slot is chosen, yet its 40 is still written to the
        // face record below.
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(tab, kVcaFaceSimilarityId)));
        EXPECT_EQ(Text(GetDlgItem(tab, kVcaFaceSimilarityId)), "40");
        SendMessage(Box(tab, 0, kCheckGroupFirstAnalogId), BUTTON_SET_CHECK, 0, 0);
        EXPECT_TRUE(SearchAndCancel(kVcaSearchArea, tab, kVcaFaceSearchId));
    });
    EXPECT_EQ(search_kind_of(MainDisplayIndex), kSearchKindFaces);
    EXPECT_EQ(vcasearch_face_chosen_slot(), -1);
    const smart_search_condition& e = event_search_condition();
    EXPECT_EQ(At<uint32_t>(&e, 280), kEventSearchFace);
    EXPECT_EQ(Flagged(e.channels), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    const face_search_record& f = face_search_condition();
    EXPECT_EQ(f.similarity, 40);
    EXPECT_EQ(f.model, 1);
    EXPECT_EQ(f.picture_length, 0);
    // The face record has a channel set of its own beside the flags of the general record; A1,
    // unticked above, must be missing from both.
    EXPECT_FALSE(big_bit_check(&f.channels, 0));
    EXPECT_TRUE(big_bit_check(&f.channels, 1));
}

TEST_F(SearchPagesTest, AChosenSlotSearchesWithItsPictureOrNotAtAll) {
    // The slots' boxes show only where a picture was loaded: a test shows one.
    static uint8_t picture[] = {1, 2, 3, 4, 5};
    struct Case {
        const char* name;
        bool copy_fails;
        bool searched;
    } const cases[] = {{"the copy is made", false, true}, {"the copy fails", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Use(Recorder{.analog = 4, .ip = 8});
        LogIn(kAdmin);
        // Cleared for each case so that in the failing one a kind of 0 proves that the search
        // stopped before it wrote its condition.
        event_search_condition() = {};
        const face_copy_allocator fail = [](void*, size_t) -> void* { return nullptr; };
        set_face_copy_allocator(c.copy_fails ? fail : nullptr);
        std::string shown;
        bool searched = false;
        WithTab(kVcaSearchArea, kFaceEntry, [&](HWND tab) {
            // The picture has length 0 while the boxes are being ticked and gets its real size
            // just before the search, so the length in the face record must have been read when
            // the search was pressed.
            vcasearch_face_loaded_picture() = {picture, 0};
            const HWND grid = GetDlgItem(tab, kVcaFaceGridId);
            // Two slots are ticked one after the other, since only one may be chosen: 5 must win
            // and 2 must lose its tick.
            for (int i : {2, 5}) {
                const auto box = static_cast<HWND>(
                    SendMessage(grid, SCROLLWND_GET_CONTROL, kVcaFaceSlotCheckId + i, 0));
                ShowWindow(box, SW_SHOWNORMAL);
                SendMessage(box, BUTTON_SET_CHECK, 1, 0);
                vcasearch_face_on_slot_check(tab, kVcaFaceSlotCheckId + i);
            }
            // Marks the key of slot 5 alone; finding 0x5A in the condition shows that the key came
            // from the chosen slot.
            vcasearch_face_slots()[5].key[0] = 0x5A;
            vcasearch_face_loaded_picture() = {picture, sizeof picture};
            // When the copy fails no search is started, so there is one message box to read and
            // none of the steps SearchAndCancel queues for a started search.
            if (c.copy_fails) {
                Steps().push_front([&] { shown = search_test::ReadAndCloseBox(); });
                PostNextStep(live_);
                SendMessage(tab, WMSG_COMMAND, kVcaFaceSearchId, 0);
            } else {
                searched = SearchAndCancel(kVcaSearchArea, tab, kVcaFaceSearchId);
            }
            // The bytes belong to this test, so the page is made to let go of them before the
            // frame closes.
            vcasearch_face_loaded_picture() = {};
        });
        EXPECT_EQ(vcasearch_face_chosen_slot(), 5); // the second box cleared the first
        // The kind is set in both cases, so it is no sign that a search was started.
        EXPECT_EQ(search_kind_of(MainDisplayIndex), kSearchKindFaces2);
        EXPECT_EQ(searched, c.searched);
        if (c.copy_fails) {
            EXPECT_EQ(shown, "The face picture could not be prepared for the search.");
            EXPECT_EQ(event_search_condition().kind, 0); // nothing stored
            continue;
        }
        const face_search_record& f = face_search_condition();
        EXPECT_EQ(f.picture_length, static_cast<int32_t>(sizeof picture));
        EXPECT_EQ(f.slot_key[0], 0x5A);
        EXPECT_EQ(At<uint32_t>(&event_search_condition(), 280), kEventSearchFace);
    }
}

TEST_F(SearchPagesTest, CalendarCodesShowTheLegendAndClearTheDayMarks) {
    Use(Recorder{.analog = 4, .ip = 8});
    LogIn(kAdmin);
    WithTab(kVcaSearchArea, kFaceEntry, [&](HWND tab) {
        // The steps build on each other: a mark code leaves the legend as it is, shown while the
        // calendar is open and hidden once it has closed.
        struct Case {
            int code;
            bool legend;
        } const steps[] = {{COMBO_NOTE_DROPDOWN, true},
                           {COMBO_NOTE_CALENDAR_MARK, true},
                           {COMBO_NOTE_CLOSEUP, false},
                           {COMBO_NOTE_CALENDAR_MARK, false}};
        EXPECT_FALSE(Shown(GetDlgItem(tab, kVcaFaceBlueLegendId)));
        for (const Case& s : steps) {
            SCOPED_TRACE(s.code);
            // Calls the handler directly with a packed command value, code in the high 16 bits and
            // the start date's id in the low 16, so no calendar has to be opened.
            vcasearch_face_on_date_combo(tab,
                                         static_cast<WPARAM>(s.code) << 16 | kTimeRangeStartDateId);
            for (intptr_t id : {kVcaFaceBlueLegendId, kVcaFaceRedLegendId}) {
                EXPECT_EQ(Shown(GetDlgItem(tab, id)), s.legend);
                // Each legend has a second control 256 ids above the first, and the two must be
                // shown and hidden together.
                EXPECT_EQ(Shown(GetDlgItem(tab, id + 256)), s.legend);
            }
        }
    });
}

// Upload hands every output's login to the recorder first (each context
// takes its display's user handle), then says it failed.
TEST_F(SearchPagesTest, UploadSaysItFailed) {
    Use(Recorder{});
    LogIn(kAdmin);
    std::string shown;
    display_context* contexts[4] = {};
    WithTab(kVcaSearchArea, kFaceEntry, [&](HWND tab) {
        for (int d = 0; d <= 3; ++d) {
            contexts[d] = static_cast<display_context*>(get_display_context(d));
            // A value put there so that a handle that was not renewed differs from the display's
            // own; without it the comparison below could hold before the upload did anything.
            contexts[d]->user_handle = 99; // stale
        }
        Steps().push_front([&] { shown = search_test::ReadAndCloseBox(); });
        PostNextStep(live_);
        SendMessage(tab, WMSG_COMMAND, kVcaFaceUploadId, 0);
        // The message returns only after the box has been answered, so the contexts are compared
        // when the upload is over.
        for (int d = 0; d <= 3; ++d)
            EXPECT_EQ(contexts[d]->user_handle, display_state_of(d).user_handle) << d;
    });
    EXPECT_EQ(shown, "Saving failed.");
}

TEST_F(SearchPagesTest, CloseButtonsCloseTheFrame) {
    struct Case {
        const menu_area* area;
        int entry;
        intptr_t close;
    } const cases[] = {{&kExportArea, kEventEntry, kEventSearchCloseId},
                       {&kExportArea, kPictureEntry, kPicSearchCloseId},
                       {&kVcaSearchArea, kBehaviourEntry, kVcaBhCloseId},
                       {&kVcaSearchArea, kFaceEntry, kVcaFaceCloseId},
                       {&kVcaSearchArea, kPlateEntry, kVcaPlateCloseId}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.close);
        Use(Recorder{.features = SIM_FEATURE_PICTURES | SIM_FEATURE_PLATES});
        LogIn(kAdmin);
        // WithTab is not used, because its last step would close the frame and hide a button that
        // does nothing. Here only the button ends OpenFrame, and both the frame and its page must
        // be gone afterwards.
        Steps().push_back([] {});
        Steps().push_back(
            [&] { SendMessage(search_page_tab(c.area->state->page), WMSG_COMMAND, c.close, 0); });
        EXPECT_EQ(OpenFrame(*c.area, c.entry), 0);
        EXPECT_FALSE(Exists(c.area->state->frame));
        EXPECT_FALSE(Exists(c.area->state->page));
    }
}

TEST_F(SearchPagesTest, ExportPagesLookLikeARecordersPages) {
    // One recorder serves both pages; the picture feature is there for the second, as the event
    // page opens without it in the tests above.
    const Recorder recorder{.analog = 4, .ip = 8, .features = SIM_FEATURE_PICTURES};
    ExpectLooksRight(kExportArea, "search_event", recorder, kEventEntry, PaintShownFrame);
    ExpectLooksRight(kExportArea, "search_pic", recorder, kPictureEntry, PaintShownFrame);
}

TEST_F(SearchPagesTest, VcaPagesLookLikeARecordersPages) {
    // The country feature is on so that the plate page is painted with its country row, the fuller
    // of its two layouts.
    const Recorder recorder{
        .analog = 4, .ip = 8, .features = SIM_FEATURE_PLATES | kFeaturePlateCountries};
    ExpectLooksRight(kVcaSearchArea, "vcasearch_bh", recorder, kBehaviourEntry, PaintShownFrame);
    ExpectLooksRight(kVcaSearchArea, "vcasearch_face", recorder, kFaceEntry, PaintShownFrame);
    ExpectLooksRight(kVcaSearchArea, "vcasearch_plate", recorder, kPlateEntry, PaintShownFrame);
}

} // namespace
} // namespace frames_test
