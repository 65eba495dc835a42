// The settings-page model on a small channel page of the suite's own (a name
// and a level per channel, tests/data/settings_page) over a recorder of its
// own: when Apply is enabled, what the edit cache keeps across channel
// changes, Apply's write order, a failing write and a failing read, a page
// without a cache, the result rows, Copy onto the targets' own records and
// leaving without saving.
#include "app/core/settings_page.h"

#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/common/app_ids.h"
#include "app/common/captions.h"
#include "app/core/event_hooks.h"
#include "app/core/display_state.h"
#include "app/core/menu_frame.h"
#include "app/core/menu_groups.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/edit.h"
#include "ov/ctrl/propsheet.h"
#include "ov/dc.h"
#include "ov/resource.h"
#include "ov/window.h"
#include "support/page_check.h"
#include "support/test_layout.h"
#include "support/dialogs_fixture.h"
#include "support/screen_fixture.h"
#include "support/save_failed_text.h"

namespace dialogs_test {
namespace {

constexpr const char* kSection = "settingstest";
constexpr intptr_t kChannelId = 0x7A00;
constexpr intptr_t kNameId = 0x7A01;
constexpr intptr_t kLevelId = 0x7A02;
constexpr intptr_t kDefaultId = 0x7A03;
constexpr int kLevels = 4;
constexpr int kBadName = 77;
constexpr DWORD kComboStyle =
    WSTYLE_CHILD | WSTYLE_VISIBLE | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
constexpr DWORD kEditStyle = WSTYLE_CHILD | WSTYLE_VISIBLE;

// The page's record: a name only a read gives, and the level a copy carries.
struct Levels {
    char name[8];
    uint8_t level;
    uint8_t pad[7];
};
constexpr record_bytes kCopied[] = {{offsetof(Levels, level), 1}};

// The recorder of the suite: a record per channel, reads that fail, codes
// its writes answer, and every call in order ("read 2", "write 3 level 1
// read").
struct Recorder {
    std::map<int, Levels> records;
    std::set<int> unreadable;
    std::map<int, int> answers;
    std::vector<std::string> calls;
    int leaveSlots = -1; // the modified slots the leave hook saw
    int firstFailed = 0; // the channel of a first load that failed
};
Recorder g_recorder;

// What the copy dialog chooses (bit channel - 1).
big_bit g_chosen{};

const option_entry kLevelOptions[] = {{"level0", 0}, {"level1", 1}, {"level2", 2}, {"level3", 3}};
const control_row kRows[] = {
    settings_apply_button("base_apply"),
    settings_exit_button("base_close"),
    {"camsel", COMBOBOX_CLASS_NAME, kChannelId, kComboStyle, 0, true},
    {"name",
     EDIT_CLASS_NAME,
     kNameId,
     kEditStyle,
     0,
     true,
     {},
     ROW_FIELD(Levels, name, row_value::text)},
    {"level",
     COMBOBOX_CLASS_NAME,
     kLevelId,
     kComboStyle,
     0,
     true,
     {kLevelOptions, kLevels},
     ROW_FIELD(Levels, level, row_value::choice)},
    foot_button("base_copy", kPageCopyId),
    foot_button("base_default", kDefaultId),
};

int Load(settings_page&, int channel, void* record) {
    g_recorder.calls.push_back("read " + std::to_string(channel));
    if (g_recorder.unreadable.count(channel)) return -1;
    std::memcpy(record, &g_recorder.records[channel], sizeof(Levels));
    return 0;
}

int Save(settings_page&, int channel, const void* record, bool read) {
    const auto& r = *static_cast<const Levels*>(record);
    g_recorder.calls.push_back("write " + std::to_string(channel) + " level " +
                               std::to_string(r.level) + (read ? " read" : " unread"));
    const auto answer = g_recorder.answers.find(channel);
    if (answer != g_recorder.answers.end()) return answer->second;
    Levels& kept = g_recorder.records[channel];
    kept.level = r.level;
    if (read) std::memcpy(kept.name, r.name, sizeof kept.name);
    return 0;
}

void Defaults(settings_page& s) {
    s.record_as<Levels>().level = 0;
}

void FirstLoadFailed(settings_page& s) {
    g_recorder.firstFailed = s.channel;
}

void Leave(settings_page& s) {
    g_recorder.leaveSlots = 0;
    for (int c = 1; c <= settings_page_channels(); ++c)
        if (s.cache && s.cache->modified(c)) ++g_recorder.leaveSlots;
}

const save_result_row kResults[] = {{kBadName, kSection, "badname", save_box::error, kNameId}};

settings_part MakePart(int slots) {
    return settings_part{
        .record_size = sizeof(Levels),
        .sheet_key = "tab_settingstest",
        .tab_key = "tab_settingstest_base",
        .rows = row_table_of(kSection, kRows),
        .default_id = kDefaultId,
        .channel_combo = kChannelId,
        .channel_kind = 2,
        .cache_slots = slots,
        .copy_fields = kCopied,
        .copy_field_count = std::size(kCopied),
        .load = Load,
        .save = Save,
        .defaults = Defaults,
        .results = kResults,
        .result_count = std::size(kResults),
        .first_load_failed = FirstLoadFailed,
        .leave = Leave,
    };
}
const settings_part kCachedPart = MakePart(kChannelCacheSlots);
const settings_part kUncachedPart = MakePart(0);

// A page with a plain tab before its settings tab, and a check that refuses
// Apply and Copy with the recorder's refusal code.
int g_refusal = 0;
int g_plainInits = 0;
LRESULT PlainTab(HWND tab, int message, WPARAM wParam, LPARAM lParam) {
    if (message == WMSG_INIT_PAGE) ++g_plainInits;
    return DefaultPageProc(tab, message, wParam, lParam);
}
const sheet_tab kTabs[] = {{"tab_settingstest_base", PlainTab}, {nullptr, nullptr}};
settings_part MakeCheckedPart() {
    settings_part part = MakePart(kChannelCacheSlots);
    part.tabs = kTabs;
    part.tab_count = static_cast<int>(std::size(kTabs));
    part.check = [](settings_page&, bool) { return g_refusal; };
    return part;
}
const settings_part kCheckedPart = MakeCheckedPart();

// Two tabs of one page that write one record of the recorder (channel 0):
// the first owns the level, the second the name.
const control_row kSharedRows[] = {
    settings_apply_button("base_apply"),
    settings_exit_button("base_close"),
    kRows[3],
    kRows[4],
};
constexpr record_bytes kLevelOwned[] = {{offsetof(Levels, level), 1}};
constexpr record_bytes kNameOwned[] = {{offsetof(Levels, name), sizeof(Levels::name)}};
settings_part MakeSharedPart(const record_bytes* owned) {
    return settings_part{
        .record_size = sizeof(Levels),
        .sheet_key = "tab_settingstest",
        .tab_key = "tab_settingstest_base",
        .rows = row_table_of(kSection, kSharedRows),
        .owned_fields = owned,
        .owned_field_count = owned ? 1u : 0u,
        .load = Load,
        .save = Save,
    };
}
const settings_part kLevelTab = MakeSharedPart(kLevelOwned);
const settings_part kNameTab = MakeSharedPart(kNameOwned);
const sheet_tab kSharedTabs[] = {{nullptr, nullptr}, {nullptr, nullptr}};
const settings_part* const kSharedParts[] = {&kLevelTab, &kNameTab};
settings_part MakeSharedPage() {
    settings_part part = kLevelTab;
    part.tabs = kSharedTabs;
    part.tab_count = static_cast<int>(std::size(kSharedTabs));
    part.tab_parts = kSharedParts;
    return part;
}
const settings_part kSharedPage = MakeSharedPage();
// The same two tabs, each of which shows (and may change) both fields.
const settings_part kUnownedTab = MakeSharedPart(nullptr);
const settings_part* const kUnownedParts[] = {&kUnownedTab, &kUnownedTab};
settings_part MakeUnownedPage() {
    settings_part part = kUnownedTab;
    part.tabs = kSharedTabs;
    part.tab_count = static_cast<int>(std::size(kSharedTabs));
    part.tab_parts = kUnownedParts;
    return part;
}
const settings_part kUnownedPage = MakeUnownedPage();

const page_descriptor kCachedPage{
    .section = kSection,
    .window_key = "win_settingstest",
    .create = settings_page_create,
    .settings = &kCachedPart,
};
const page_descriptor kUncachedPage{
    .section = kSection,
    .window_key = "win_settingstest",
    .create = settings_page_create,
    .settings = &kUncachedPart,
};
const page_descriptor kCheckedPage{
    .section = kSection,
    .window_key = "win_settingstest",
    .create = settings_page_create,
    .settings = &kCheckedPart,
};

const page_descriptor kSharedRecordPage{
    .section = kSection,
    .window_key = "win_settingstest",
    .create = settings_page_create,
    .settings = &kSharedPage,
};

const page_descriptor kUnownedRecordPage{
    .section = kSection,
    .window_key = "win_settingstest",
    .create = settings_page_create,
    .settings = &kUnownedPage,
};

const menu_entry_row kEntries[] = {
    {"first", "entry_bmp", "entry_sel_bmp", kSection, &kCachedPage},
    {"first", "entry_bmp", "entry_sel_bmp", kSection, &kUncachedPage},
    {"first", "entry_bmp", "entry_sel_bmp", kSection, &kCheckedPage},
    {"first", "entry_bmp", "entry_sel_bmp", kSection, &kSharedRecordPage},
    {"first", "entry_bmp", "entry_sel_bmp", kSection, &kUnownedRecordPage},
};
menu_frame_state g_state;
const menu_area kArea{
    .section = "settingsmenu",
    .rect_key = "settingsmenu_rect",
    .id_base = 0x7700,
    .usage_group = kGroupCamera,
    .entries = kEntries,
    .entry_count = static_cast<int>(std::size(kEntries)),
    .fallback_section = kSection,
    .fallback_key = "win_settingstest",
    .state = &g_state,
};

// The event area as the suite wants it: the copy dialog chooses g_chosen.
event_hooks g_events = kEventStandIn;

void* NoMemory(size_t, size_t) {
    return nullptr;
}

class SettingsPageTest : public DialogsTest {
  public:
    void SetUp() override {
        layout_ = std::make_unique<ov_test::ExtendedLayout>("settings_page/layout.cfg");
        ASSERT_TRUE(layout_->ok());
        DialogsTest::SetUp();
        ASSERT_EQ(zaduv_get_dev_ability(), 0);
        saved_ = g_dev_ability;
        custom_ = *saved_;
        custom_.analog_channels = 4;
        custom_.ip_channels = 0;
        g_dev_ability = &custom_;
        reset_display_states();
        g_recorder = Recorder{};
        for (int c = 1; c <= 4; ++c) {
            Levels r{};
            std::snprintf(r.name, sizeof r.name, "cam%d", c);
            r.level = static_cast<uint8_t>(c % kLevels);
            g_recorder.records[c] = r;
        }
        big_bit_zero(&g_chosen);
        g_events.copy_to_channels = [](HWND, int, int, big_bit* chosen) { *chosen = g_chosen; };
        set_event_hooks(&g_events);
    }
    void TearDown() override {
        set_event_hooks(nullptr);
        set_settings_cache_allocator(nullptr);
        g_dev_ability = saved_;
        reset_display_states();
        DialogsTest::TearDown();
        layout_.reset();
    }

    // Runs body on the open page (entry 0 cached, 1 without a cache).
    void WithPage(int entry, const std::function<void(settings_page&)>& body) {
        ov_test::WithAreaPage(kArea, entry, host_, [&](HWND window) {
            settings_page* s = settings_page_of(window);
            ASSERT_NE(s, nullptr);
            body(*s);
        });
    }

    static bool ApplyEnabled(settings_page& s) { return IsWindowEnabled(s.item(kPageApplyId)); }
    static void Command(settings_page& s, intptr_t id, int code = 0) {
        SendMessage(s.page, WMSG_COMMAND, MAKEWPARAM(id, code), 0);
    }
    static void ChooseLevel(settings_page& s, int level) {
        SendMessage(s.item(kLevelId), COMBO_SET_CUR_INDEX, static_cast<WPARAM>(level), 0);
        Command(s, kLevelId, COMBO_NOTE_CHANGED);
    }
    static std::string Name(settings_page& s) {
        char text[16] = {};
        GetWindowText(s.item(kNameId), text, sizeof text);
        return text;
    }
    static int Shown(settings_page& s, intptr_t id) {
        return static_cast<int>(SendMessage(s.item(id), COMBO_GET_CUR_INDEX, 0, 0));
    }

    // Runs action and reads the message box it opens (closing it): its text,
    // empty when none opened.
    std::string BoxOf(const std::function<void()>& action) {
        std::string text;
        const char* attention = find_caption("commons", "attention");
        Steps().clear();
        Steps().push_back([&] {
            const HWND box = GetActiveWindow();
            const char* title = GetWindowCaption(box);
            if (!IsDialog(box) || !title || !attention || std::strcmp(title, attention) != 0)
                return;
            HWND last = 0;
            for (HWND h = GetNextChild(box, 0); h && h != HWND_INVALID; h = GetNextChild(box, h))
                if (GetDlgCtrlID(h) <= 0) last = h;
            const char* caption = last ? GetWindowCaption(last) : nullptr;
            text = caption ? caption : "?";
            SendMessage(box, WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
        });
        PostNextStep(host_);
        action();
        Pump(); // the step, when no box ran it
        Steps().clear();
        return text;
    }
    // A channel chosen in the combo, as a user would.
    std::string Choose(settings_page& s, int channel) {
        return BoxOf([&] {
            SendMessage(s.item(kChannelId), COMBO_SET_CUR_INDEX, static_cast<WPARAM>(channel), 0);
            Command(s, kChannelId, COMBO_NOTE_CHANGED);
        });
    }
    static std::string SaveFailed(int code) { return ov_test::SaveFailedText(code); }

    std::unique_ptr<ov_test::ExtendedLayout> layout_;
    const dev_ability* saved_ = nullptr;
    dev_ability custom_{};
};

TEST_F(SettingsPageTest, ApplyWaitsForAnEditAChoiceDefaultOrCopyAndASaveDisablesIt) {
    struct Case {
        const char* name;
        std::function<void(SettingsPageTest&, settings_page&)> act;
    } const cases[] = {
        {"an edit", [](SettingsPageTest&, settings_page& s) { ChooseLevel(s, 2); }},
        {"the same channel again",
         [](SettingsPageTest& t, settings_page& s) { EXPECT_EQ(t.Choose(s, 1), ""); }},
        {"another channel",
         [](SettingsPageTest& t, settings_page& s) { EXPECT_EQ(t.Choose(s, 3), ""); }},
        {"Default", [](SettingsPageTest&, settings_page& s) { Command(s, kDefaultId); }},
        {"Copy to nothing", [](SettingsPageTest&, settings_page& s) { Command(s, kPageCopyId); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WithPage(0, [&](settings_page& s) {
            EXPECT_EQ(s.channel, 1);
            EXPECT_EQ(Name(s), "cam1");
            EXPECT_FALSE(ApplyEnabled(s));
            c.act(*this, s);
            EXPECT_TRUE(ApplyEnabled(s));
            EXPECT_EQ(BoxOf([&] { Command(s, kPageApplyId); }), "");
            EXPECT_FALSE(ApplyEnabled(s));
        });
    }
}

TEST_F(SettingsPageTest, TheSheetMayAlwaysLeaveThePage) {
    WithPage(0, [&](settings_page& s) {
        EXPECT_EQ(SendMessage(s.page, SHEET_PAGE_MAY_LEAVE, 0, 0), 1);
    });
}

TEST_F(SettingsPageTest, AChannelsEditsWaitInItsSlotAndApplyWritesThemInOrder) {
    WithPage(0, [&](settings_page& s) {
        ChooseLevel(s, 2); // channel 1
        EXPECT_EQ(Choose(s, 3), "");
        ChooseLevel(s, 0); // channel 3
        EXPECT_EQ(Choose(s, 1), "");
        // Channel 1 comes back from its slot, not from the recorder.
        EXPECT_EQ(Shown(s, kLevelId), 2);
        EXPECT_EQ(g_recorder.calls, (std::vector<std::string>{"read 1", "read 3"}));
        EXPECT_EQ(Choose(s, 2), "");
        ChooseLevel(s, 1); // channel 2, current
        g_recorder.calls.clear();
        EXPECT_EQ(BoxOf([&] { Command(s, kPageApplyId); }), "");
        EXPECT_EQ(g_recorder.calls, (std::vector<std::string>{"read 2", "write 2 level 1 read",
                                                              "read 1", "write 1 level 2 read",
                                                              "read 3", "write 3 level 0 read"}));
        // The slots are cleared: channel 3 is read again.
        g_recorder.calls.clear();
        EXPECT_EQ(Choose(s, 3), "");
        EXPECT_EQ(g_recorder.calls, std::vector<std::string>{"read 3"});
        EXPECT_EQ(Shown(s, kLevelId), 0);
    });
}

TEST_F(SettingsPageTest, AFailedWriteIsReportedOnceAndKeptForTheNextApply) {
    g_recorder.answers = {{1, 5}, {3, 6}};
    WithPage(0, [&](settings_page& s) {
        ChooseLevel(s, 2);
        EXPECT_EQ(Choose(s, 3), "");
        ChooseLevel(s, 1);
        EXPECT_EQ(Choose(s, 2), "");
        ChooseLevel(s, 3);
        g_recorder.calls.clear();
        // Channel 2 (current) is taken; 1 and 3 fail; only the first says so.
        EXPECT_EQ(BoxOf([&] { Command(s, kPageApplyId); }), SaveFailed(5));
        EXPECT_EQ(g_recorder.calls.size(), 6u); // each write over a fresh read
        EXPECT_TRUE(ApplyEnabled(s));
        g_recorder.answers.clear();
        g_recorder.calls.clear();
        EXPECT_EQ(BoxOf([&] { Command(s, kPageApplyId); }), "");
        EXPECT_EQ(g_recorder.calls, (std::vector<std::string>{"read 2", "write 2 level 3 read",
                                                              "read 1", "write 1 level 2 read",
                                                              "read 3", "write 3 level 1 read"}));
        EXPECT_FALSE(ApplyEnabled(s));
    });
    EXPECT_EQ(g_recorder.records[3].level, 1);
}

TEST_F(SettingsPageTest, APageReportsItsOwnCodesItsOwnWay) {
    g_recorder.answers = {{1, kBadName}};
    WithPage(0, [&](settings_page& s) {
        ChooseLevel(s, 2);
        EXPECT_EQ(BoxOf([&] { Command(s, kPageApplyId); }), find_caption(kSection, "badname"));
        EXPECT_EQ(GetFocusChild(s.page), s.item(kNameId));
    });
}

// The page stays on the channel it was on: its record and controls too, so
// that Apply cannot write the old channel's values to the new one.
TEST_F(SettingsPageTest, AChannelThatCannotBeReadKeepsThePageWhereItWas) {
    g_recorder.unreadable = {3};
    WithPage(0, [&](settings_page& s) {
        ChooseLevel(s, 2);
        EXPECT_EQ(Choose(s, 3), find_caption("commons", "getcamerahint"));
        EXPECT_EQ(s.channel, 1);
        EXPECT_EQ(Shown(s, kChannelId), 1);
        EXPECT_EQ(Shown(s, kLevelId), 2);
        EXPECT_EQ(Name(s), "cam1");
        g_recorder.calls.clear();
        EXPECT_EQ(BoxOf([&] { Command(s, kPageApplyId); }), "");
        EXPECT_EQ(g_recorder.calls, (std::vector<std::string>{"read 1", "write 1 level 2 read"}));
    });
    EXPECT_EQ(g_recorder.firstFailed, 0);
    // At the first load the page says nothing; the page learns of it.
    g_recorder.unreadable = {1};
    WithPage(0, [&](settings_page& s) { EXPECT_EQ(s.channel, 1); });
    EXPECT_EQ(g_recorder.records[1].level, 2);
    EXPECT_EQ(g_recorder.firstFailed, 1);
}

TEST_F(SettingsPageTest, WithoutACacheUnsavedEditsKeepTheChannel) {
    struct Case {
        const char* name;
        int entry;
        bool allocate;
    } const cases[] = {{"no cache", 1, true}, {"no memory for it", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_settings_cache_allocator(c.allocate ? nullptr : NoMemory);
        WithPage(c.entry, [&](settings_page& s) {
            EXPECT_EQ(Choose(s, 2), ""); // nothing to lose
            EXPECT_EQ(s.channel, 2);
            ChooseLevel(s, 3);
            EXPECT_EQ(Choose(s, 4), SaveFailed(-1));
            EXPECT_EQ(s.channel, 2);
            EXPECT_EQ(Shown(s, kChannelId), 2);
            EXPECT_EQ(Shown(s, kLevelId), 3);
            g_recorder.calls.clear();
            EXPECT_EQ(BoxOf([&] { Command(s, kPageApplyId); }), "");
            EXPECT_EQ(g_recorder.calls,
                      (std::vector<std::string>{"read 2", "write 2 level 3 read"}));
            EXPECT_EQ(Choose(s, 4), ""); // saved: free to go
        });
    }
}

TEST_F(SettingsPageTest, CopyCarriesItsFieldsOntoEachTargetsOwnRecord) {
    g_recorder.unreadable = {4};
    // Channel 2 was edited before; 3 is read for the copy; 4 cannot be read,
    // so it is left out with the read failure's box.
    big_bit_set(&g_chosen, 1);
    big_bit_set(&g_chosen, 2);
    big_bit_set(&g_chosen, 3);
    WithPage(0, [&](settings_page& s) {
        EXPECT_EQ(Choose(s, 2), "");
        ChooseLevel(s, 0);
        EXPECT_EQ(Choose(s, 1), "");
        ChooseLevel(s, 3);
        EXPECT_EQ(BoxOf([&] { Command(s, kPageCopyId); }),
                  find_caption("commons", "getcamerahint"));
        EXPECT_FALSE(s.cache->modified(4));
        g_recorder.calls.clear();
        EXPECT_EQ(BoxOf([&] { Command(s, kPageApplyId); }), "");
        EXPECT_EQ(g_recorder.calls, (std::vector<std::string>{"read 1", "write 1 level 3 read",
                                                              "read 2", "write 2 level 3 read",
                                                              "read 3", "write 3 level 3 read"}));
    });
    EXPECT_STREQ(g_recorder.records[3].name, "cam3"); // the target's own name
    EXPECT_EQ(g_recorder.records[4].level, 0);        // not read: not written
}

TEST_F(SettingsPageTest, LeavingDropsTheEditsAfterTheLeaveHook) {
    WithPage(0, [&](settings_page& s) {
        ChooseLevel(s, 2);
        EXPECT_EQ(Choose(s, 3), "");
        ChooseLevel(s, 1);
        Command(s, kPageExitId); // closes the frame
    });
    EXPECT_EQ(g_recorder.leaveSlots, 1);
    EXPECT_EQ(g_recorder.records[1].level, 1);
    EXPECT_EQ(g_recorder.records[3].level, 3);
    EXPECT_EQ(g_state.frame, HWND_INVALID);
}

TEST_F(SettingsPageTest, APlainTabStandsBesideTheSettingsTabAndACheckStopsApplyAndCopy) {
    g_plainInits = 0;
    big_bit_set(&g_chosen, 2);
    struct Case {
        int refusal;
        std::string box;
    } const cases[] = {{kSaveReported, ""}, {-9, SaveFailed(-9)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusal);
        g_refusal = c.refusal;
        WithPage(2, [&](settings_page& s) {
            const HWND sheet = GetDlgItem(s.window, kPageSheetId);
            EXPECT_EQ(SendMessage(sheet, SHEET_GET_PAGE_COUNT, 0, 0), 2);
            EXPECT_EQ(SendMessage(sheet, SHEET_GET_PAGE_INDEX, reinterpret_cast<WPARAM>(s.page), 0),
                      1);
            ChooseLevel(s, 0);
            g_recorder.calls.clear();
            EXPECT_EQ(BoxOf([&] { Command(s, kPageApplyId); }), c.box);
            EXPECT_TRUE(ApplyEnabled(s));
            EXPECT_EQ(BoxOf([&] { Command(s, kPageCopyId); }), c.box);
            EXPECT_FALSE(s.cache->modified(3)) << "nothing copied";
            EXPECT_TRUE(g_recorder.calls.empty());
            g_refusal = 0;
            EXPECT_EQ(BoxOf([&] { Command(s, kPageApplyId); }), "");
            EXPECT_FALSE(ApplyEnabled(s));
        });
    }
    EXPECT_EQ(g_plainInits, 2);
}

// Each tab writes what it owns over the recorder's record read afresh: the
// second tab's Apply keeps the first tab's saved level.
TEST_F(SettingsPageTest, TabsSharingARecordKeepEachOthersSavedEdits) {
    Levels& stored = g_recorder.records[0];
    std::snprintf(stored.name, sizeof stored.name, "cam0");
    stored.level = 1;
    WithPage(3, [&](settings_page& levelTab) {
        ASSERT_NE(levelTab.next_tab, nullptr);
        settings_page& nameTab = *levelTab.next_tab;
        ChooseLevel(levelTab, 3);
        EXPECT_EQ(BoxOf([&] { Command(levelTab, kPageApplyId); }), "");
        SetWindowText(nameTab.item(kNameId), "hall");
        Command(nameTab, kNameId, EDIT_NOTE_CHANGED);
        EXPECT_EQ(BoxOf([&] { Command(nameTab, kPageApplyId); }), "");
        EXPECT_EQ(stored.level, 3);
        EXPECT_STREQ(stored.name, "hall");

        // A re-read that fails writes nothing and keeps the edit.
        ChooseLevel(levelTab, 2);
        g_recorder.unreadable = {0};
        g_recorder.calls.clear();
        EXPECT_EQ(BoxOf([&] { Command(levelTab, kPageApplyId); }),
                  find_caption("commons", "getsettingshint"));
        EXPECT_EQ(g_recorder.calls, std::vector<std::string>{"read 0"});
        EXPECT_TRUE(ApplyEnabled(levelTab));
        g_recorder.unreadable.clear();
        EXPECT_EQ(BoxOf([&] { Command(levelTab, kPageApplyId); }), "");
    });
    EXPECT_EQ(stored.level, 2);
    EXPECT_STREQ(stored.name, "hall");
}

// The page's window leaves its shown tab's box to the tab, whose own erase
// fills it whenever the page's does: the page's background goes around it.
TEST_F(SettingsPageTest, ThePageWindowErasesAroundItsShownTab) {
    WithPage(0, [&](settings_page& s) {
        Pump();
        RECT tab{};
        GetClientRect(s.page, &tab);
        ClientToScreen(s.page, &tab.left, &tab.top);
        ClientToScreen(s.page, &tab.right, &tab.bottom);
        RECT page{};
        GetClientRect(s.window, &page);
        ClientToScreen(s.window, &page.left, &page.top);
        ClientToScreen(s.window, &page.right, &page.bottom);
        ASSERT_GT(tab.top, page.top) << "the page shows beside its tab";
        const POINT inside{(tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2};
        const POINT outside{(page.left + page.right) / 2, page.top + 1};
        constexpr uint32_t kMark = 0x00A1B2C3;
        const HDC screen = GetClientDC(s.window);
        SetDCAttr(screen, DC_ATTR_BRUSH_COLOR, kMark);
        for (const POINT& p : {inside, outside}) {
            int x = p.x, y = p.y;
            ScreenToClient(s.window, &x, &y);
            FillBox(screen, x, y, 1, 1);
        }
        ReleaseDC(screen);
        SendMessage(s.window, WMSG_ERASE_BACKGROUND, 0, 0);
        EXPECT_EQ(ov_test::FramePixel(inside.x, inside.y), kMark);
        EXPECT_EQ(ov_test::FramePixel(outside.x, outside.y),
                  static_cast<uint32_t>(SystemInfo.menu_bkcolor));
    });
}

} // namespace
} // namespace dialogs_test

namespace dialogs_test {
namespace {

// Tabs that both show both fields of one record, whichever owns what: each
// Apply writes only what its own user changed, in either order.
TEST_F(SettingsPageTest, TabsOverOneRecordKeepBothEditsInEitherOrder) {
    for (const int entry : {3, 4}) {
        for (const bool levelFirst : {true, false}) {
            SCOPED_TRACE(std::to_string(entry) + (levelFirst ? " level first" : " name first"));
            Levels& stored = g_recorder.records[0];
            stored = Levels{};
            std::snprintf(stored.name, sizeof stored.name, "cam0");
            stored.level = 1;
            WithPage(entry, [&](settings_page& levelTab) {
                ASSERT_NE(levelTab.next_tab, nullptr);
                settings_page& nameTab = *levelTab.next_tab;
                ChooseLevel(levelTab, 3);
                SetWindowText(nameTab.item(kNameId), "hall");
                Command(nameTab, kNameId, EDIT_NOTE_CHANGED);
                settings_page& first = levelFirst ? levelTab : nameTab;
                settings_page& second = levelFirst ? nameTab : levelTab;
                EXPECT_EQ(BoxOf([&] { Command(first, kPageApplyId); }), "");
                EXPECT_EQ(BoxOf([&] { Command(second, kPageApplyId); }), "");
            });
            EXPECT_EQ(stored.level, 3);
            EXPECT_STREQ(stored.name, "hall");
        }
    }
}

// What another writer changed after the page read the record stays, and so
// does a value the page cannot show (a level no item offers) and a name as
// wide as its field: an Apply writes only the field its user changed.
TEST_F(SettingsPageTest, ASaveWritesOnlyWhatItsUserChanged) {
    struct Case {
        const char* name;
        uint8_t level;         // as stored
        const char* stored;    // the name as stored (8 bytes, maybe unterminated)
        const char* meanwhile; // the name another writer stores after the read
        bool edit_level;       // else the name is edited
        uint8_t level_after;   // as stored after the Apply
        const char* name_after;
    } const cases[] = {
        {"unshown level kept", 9, "cam1", nullptr, false, 9, "hall"},
        {"full-width name kept", 2, "ABCDEFGH", nullptr, true, 3, "ABCDEFGH"},
        {"name changed meanwhile kept", 2, "cam1", "newname", true, 3, "newname"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Levels& stored = g_recorder.records[1];
        stored = Levels{};
        std::memcpy(stored.name, c.stored, std::min(std::strlen(c.stored), sizeof stored.name));
        stored.level = c.level;
        WithPage(0, [&](settings_page& s) {
            EXPECT_EQ(Name(s), std::string(c.stored, std::min<size_t>(std::strlen(c.stored), 8)));
            if (c.meanwhile) std::snprintf(stored.name, sizeof stored.name, "%s", c.meanwhile);
            if (c.edit_level) {
                ChooseLevel(s, 3);
            } else {
                SetWindowText(s.item(kNameId), "hall");
                Command(s, kNameId, EDIT_NOTE_CHANGED);
            }
            EXPECT_EQ(BoxOf([&] { Command(s, kPageApplyId); }), "");
        });
        EXPECT_EQ(stored.level, c.level_after);
        EXPECT_EQ(std::string(stored.name, strnlen(stored.name, sizeof stored.name)), c.name_after);
    }
}

// A channel whose first read failed is never written from what the page
// holds: its edits go over a fresh read, and while that fails too the save
// fails with the read failure's box and keeps them.
TEST_F(SettingsPageTest, ARecordNeverReadIsNeverWritten) {
    g_recorder.unreadable = {1};
    WithPage(0, [&](settings_page& s) {
        EXPECT_EQ(g_recorder.firstFailed, 1);
        ChooseLevel(s, 3);
        g_recorder.calls.clear();
        EXPECT_EQ(BoxOf([&] { Command(s, kPageApplyId); }),
                  find_caption("commons", "getcamerahint"));
        EXPECT_EQ(g_recorder.calls, std::vector<std::string>{"read 1"});
        EXPECT_TRUE(ApplyEnabled(s));
        g_recorder.unreadable.clear();
        EXPECT_EQ(BoxOf([&] { Command(s, kPageApplyId); }), "");
        EXPECT_FALSE(ApplyEnabled(s));
    });
    EXPECT_EQ(g_recorder.records[1].level, 3);
    EXPECT_STREQ(g_recorder.records[1].name, "cam1"); // as the recorder held it
}

} // namespace
} // namespace dialogs_test

namespace dialogs_test {
namespace {

// Copy onto a channel that cannot be read shows its box; the channel is
// chosen while that box is up (a second box), and the frame closes under
// both: the page's state outlives its tab until the handlers waiting in the
// boxes have returned, and they touch nothing of the closed page.
TEST_F(SettingsPageTest, AFrameClosedUnderTwoOfThePagesBoxesFreesNothingTheyRead) {
    g_recorder.unreadable = {3};
    big_bit_set(&g_chosen, 2);
    int boxes = 0;
    WithPage(0, [&](settings_page& s) {
        const HWND page = s.page;
        const HWND combo = s.item(kChannelId);
        Steps().clear();
        // Inside the copy's box: choose channel 3, whose box opens over it.
        Steps().push_back([&] {
            if (IsDialog(GetActiveWindow())) ++boxes;
            const HWND first = GetActiveWindow();
            PostNextStep(host_);
            SendMessage(combo, COMBO_SET_CUR_INDEX, 3, 0);
            SendMessage(page, WMSG_COMMAND, MAKEWPARAM(kChannelId, COMBO_NOTE_CHANGED), 0);
            if (IsWindow(first)) SendMessage(first, WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
        });
        // Inside the channel's box: the frame closes, then the box.
        Steps().push_back([&] {
            if (IsDialog(GetActiveWindow())) ++boxes;
            const HWND second = GetActiveWindow();
            SendMessage(g_state.frame, WMSG_CLOSE, 0, 10);
            if (IsWindow(second)) SendMessage(second, WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
        });
        PostNextStep(host_);
        Command(s, kPageCopyId);
    });
    EXPECT_EQ(boxes, 2);
    EXPECT_EQ(g_state.frame, HWND_INVALID);
}

} // namespace
} // namespace dialogs_test
