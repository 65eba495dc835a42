// The system menu's exception settings page and the event-hint list:
// the types each recorder lists, what Apply writes (every type of "All",
// only the bits the page shows, the hint switch, the event-hint table the
// list changed), what the list keeps and where it writes, and how both look.
#include "app/event/exception_page.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/common/captions.h"
#include "app/core/settings_page.h"
#include "app/event/event_list.h"
#include "app/event/event_sources.h"
#include "app/system/system.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/listview.h"
#include "ov/keyboard.h"
#include "support/display_records_double.h"
#include "support/menu_frame_fixture.h"
#include "support/golden.h"
#include "support/page_check.h"
#include "support/save_failed_text.h"

namespace dialogs_test {
namespace {

constexpr int kExceptionEntry = 6;

// The recorder's exception settings and event-hint record, and every write.
struct ExceptionRecorder {
    exception_config config{};
    event_hint_record hint{};
    int answer = 0;      // of each write
    int read_answer = 0; // of each read (the record is given all the same)
    std::vector<exception_config> configs_written;
    std::vector<event_hint_record> hints_written;
};
ExceptionRecorder* g_recorder = nullptr;

const event_settings_source kDouble = [] {
    event_settings_source s{};
    s.read_exceptions = [](void* r) {
        std::memcpy(r, &g_recorder->config, sizeof g_recorder->config);
        return g_recorder->read_answer;
    };
    s.write_exceptions = [](const void* r) {
        exception_config c;
        std::memcpy(&c, r, sizeof c);
        g_recorder->configs_written.push_back(c);
        if (g_recorder->answer == 0) g_recorder->config = c;
        return g_recorder->answer;
    };
    s.read_event_hint = [](void* r) {
        std::memcpy(r, &g_recorder->hint, sizeof g_recorder->hint);
        return g_recorder->read_answer;
    };
    s.write_event_hint = [](const void* r) {
        event_hint_record h;
        std::memcpy(&h, r, sizeof h);
        g_recorder->hints_written.push_back(h);
        if (g_recorder->answer == 0) g_recorder->hint = h;
        return g_recorder->answer;
    };
    return s;
}();

class ExceptionPageTest : public frames_test::FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        Use(frames_test::Recorder{.analog = 4, .ip = 0, .alarm_outputs = 2});
        HintMode(false);
        LogIn(frames_test::kAdmin);
    }
    void TearDown() override {
        set_event_settings_source(nullptr);
        g_recorder = nullptr;
        FrameTest::TearDown();
    }
    void UseDouble(ExceptionRecorder& r) {
        g_recorder = &r;
        set_event_settings_source(&kDouble);
    }
    void HintMode(bool on = true) {
        if (on)
            custom_.preview_mouse_flags |= kEventHintModeFlag;
        else
            custom_.preview_mouse_flags &= ~kEventHintModeFlag;
    }
    void WithPage(const std::function<void(settings_page&)>& body) {
        ov_test::WithAreaPage(kSystemArea, kExceptionEntry, live_, [&](HWND window) {
            settings_page* s = settings_page_of(window);
            ASSERT_NE(s, nullptr);
            body(*s);
        });
    }
    static void Command(settings_page& s, intptr_t id, int code = 0) {
        SendMessage(s.page, WMSG_COMMAND, MAKEWPARAM(id, code), 0);
    }
    static void Tick(settings_page& s, intptr_t id) {
        const HWND box = s.item(id);
        SendMessage(box, BUTTON_SET_CHECK, SendMessage(box, BUTTON_GET_CHECK, 0, 0) ? 0 : 1, 0);
        Command(s, id, BUTTON_NOTE_CLICKED);
    }
    static bool Ticked(settings_page& s, intptr_t id) {
        return SendMessage(s.item(id), BUTTON_GET_CHECK, 0, 0) == 1;
    }
    static void ChooseType(settings_page& s, int type) {
        SendMessage(s.item(kExceptionTypeId), COMBO_SET_CUR_INDEX, static_cast<WPARAM>(type), 0);
        Command(s, kExceptionTypeId, COMBO_NOTE_CHANGED);
    }
    static bool ApplyEnabled(settings_page& s) { return IsWindowEnabled(s.item(kPageApplyId)); }
    // Runs action and answers the box it opens; its text, empty when none.
    std::string BoxOf(const std::function<void()>& action) {
        std::string text;
        Steps().clear();
        Steps().push_back([&] {
            const HWND box = GetActiveWindow();
            const char* attention = find_caption("commons", "attention");
            const char* title = GetWindowCaption(box);
            if (!IsDialog(box) || !title || !attention || std::strcmp(title, attention) != 0)
                return;
            HWND last = 0;
            for (HWND h = GetNextChild(box, 0); h && h != HWND_INVALID; h = GetNextChild(box, h))
                if (GetDlgCtrlID(h) <= 0) last = h;
            text = last && GetWindowCaption(last) ? GetWindowCaption(last) : "?";
            SendMessage(box, WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
        });
        PostNextStep(live_);
        action();
        Pump();
        Steps().clear();
        return text;
    }
    // Runs open, which opens the event list, with step run inside the list
    // (the dialog at hand).
    void WithList(const std::function<void()>& open, const std::function<void(HWND dialog)>& step) {
        Steps().clear();
        Steps().push_back([&] { step(GetActiveWindow()); });
        PostNextStep(live_);
        open();
        Steps().clear();
    }
    void WithList(HWND owner, const std::function<void(HWND dialog)>& step) {
        WithList([owner] { eventset_create(owner); }, step);
    }
    static std::string Code(int code) { return ov_test::SaveFailedText(code); }
};

// The types the combo offers, by what the recorder has.
TEST_F(ExceptionPageTest, TheTypesFollowTheRecorder) {
    struct Case {
        const char* name;
        int analog;
        uint8_t cvbs;
        uint32_t features;
        std::vector<int32_t> types;
    } const cases[] = {
        {"analog channels", 4, 0, 0, {255, 1, 2, 3, 4, 5, 6, 13}},
        {"analog and a video output", 4, 1, 0, {255, 1, 2, 3, 4, 5, 6, 7, 13}},
        {"no analog channel", 0, 1, 0, {255, 1, 2, 3, 4, 5, 13}},
        {"hot spare", 0, 0, SIM_FEATURE_HOT_SPARE, {255, 1, 2, 3, 4, 5, 13, 18}},
    };
    for (const Case& c : cases) {
        custom_.analog_channels = static_cast<uint8_t>(c.analog);
        custom_.cvbs_out = c.cvbs;
        custom_.features1 = c.features;
        int32_t types[16];
        const int n = exception_listed_types(types, 16);
        EXPECT_EQ(std::vector<int32_t>(types, types + n), c.types) << c.name;
    }
}

// The simulated recorder cannot read its exception settings: Apply writes
// nothing over them, says so and stays enabled, in event-hint mode too.
TEST_F(ExceptionPageTest, OnTheSimulatedRecorderApplySaysTheSettingsCannotBeRead) {
    for (bool hint : {false, true}) {
        HintMode(hint);
        WithPage([&](settings_page& s) {
            EXPECT_EQ(s.item(kExceptionHintId) != HWND_INVALID, hint);
            EXPECT_EQ(s.item(kExceptionListButtonId) != HWND_INVALID, hint);
            EXPECT_FALSE(ApplyEnabled(s));
            Tick(s, kExceptionAudioId);
            EXPECT_TRUE(ApplyEnabled(s));
            EXPECT_EQ(BoxOf([&] { Command(s, kPageApplyId); }),
                      find_caption("commons", "getsettingshint"))
                << hint;
            EXPECT_TRUE(ApplyEnabled(s));
        });
    }
}

// Without event-hint mode the type row takes the switch's place.
TEST_F(ExceptionPageTest, WithoutTheHintRowsTheTypeRowMovesUp) {
    int y[2] = {};
    for (bool hint : {false, true}) {
        HintMode(hint);
        WithPage([&](settings_page& s) {
            RECT rc{};
            GetWindowRect(s.item(kExceptionTypeId), &rc);
            y[hint] = rc.top;
        });
    }
    EXPECT_EQ(y[1] - y[0], 64);
}

// "All" stores the shown actions into types 1-7, 13, 16 and 18 (16 is never
// listed); leaving it for a type keeps that; the bits the page does not
// show stay as the recorder has them.
TEST_F(ExceptionPageTest, AllStoresIntoItsTenTypesAndKeepsHiddenBits) {
    ExceptionRecorder recorder;
    for (linkage_record& t : recorder.config.types) {
        t.actions = LINKAGE_ACTION_POPSCREEN | LINKAGE_ACTION_EMAIL;
        t.local_outputs = 0x10; // an output beyond the recorder's two
        t.ip_outputs[3] = 7;
    }
    UseDouble(recorder);
    struct Case {
        const char* name;
        bool leave; // choose hdfull after the edit, before Apply
    } const cases[] = {{"applied on All", false}, {"All left for a type first", true}};
    for (const Case& c : cases) {
        recorder.configs_written.clear();
        WithPage([&](settings_page& s) {
            ChooseType(s, kExceptionAllTypes);
            EXPECT_TRUE(ApplyEnabled(s));
            Tick(s, kExceptionAudioId);
            Tick(s, kExceptionEmailId); // shown ticked from type 1: now clear
            if (c.leave) ChooseType(s, 1);
            if (c.leave) EXPECT_TRUE(Ticked(s, kExceptionAudioId)) << c.name;
            EXPECT_EQ(BoxOf([&] { Command(s, kPageApplyId); }), "") << c.name;
        });
        ASSERT_EQ(recorder.configs_written.size(), 1u) << c.name;
        const exception_config& w = recorder.configs_written[0];
        for (int t = 1; t <= SIM_EXCEPTION_TYPES; ++t) {
            const bool target =
                std::count(std::begin(kExceptionAllTargets), std::end(kExceptionAllTargets), t) > 0;
            const linkage_record& r = w.types[t - 1];
            const uint32_t expected = target ? LINKAGE_ACTION_POPSCREEN | LINKAGE_ACTION_AUDIO
                                             : LINKAGE_ACTION_POPSCREEN | LINKAGE_ACTION_EMAIL;
            EXPECT_EQ(r.actions, expected) << c.name << " type " << t;
            EXPECT_EQ(r.local_outputs, 0x10u) << c.name << " type " << t;
            EXPECT_EQ(r.ip_outputs[3], 7) << c.name << " type " << t;
        }
        // Back to the recorder's values for the next case.
        for (linkage_record& t : recorder.config.types)
            t.actions = LINKAGE_ACTION_POPSCREEN | LINKAGE_ACTION_EMAIL;
    }
}

// Network types cannot notify the centre; the alarm-output box shows the
// list and its rows follow the type.
TEST_F(ExceptionPageTest, TypesShowTheirOwnRecord) {
    ExceptionRecorder recorder;
    recorder.config.types[1].actions = LINKAGE_ACTION_OUTPUTS;
    recorder.config.types[1].local_outputs = 0x2;
    UseDouble(recorder);
    WithPage([&](settings_page& s) {
        const HWND list = s.item(kExceptionOutputListId);
        EXPECT_FALSE(IsWindowVisible(list));
        struct Step {
            int type;
            bool center_enabled;
            bool outputs;
            std::vector<int> checked;
        } const steps[] = {
            {2, true, true, {0, 1}},
            {3, false, false, {0, 0}},
            {4, false, false, {0, 0}},
            {5, true, false, {0, 0}},
        };
        for (const Step& st : steps) {
            ChooseType(s, st.type);
            EXPECT_EQ(IsWindowEnabled(s.item(kExceptionCenterId)), st.center_enabled) << st.type;
            EXPECT_EQ(Ticked(s, kExceptionOutputsId), st.outputs) << st.type;
            EXPECT_EQ(IsWindowVisible(list), st.outputs) << st.type;
            for (int i = 0; i < 2; ++i)
                EXPECT_EQ(SendMessage(list, LISTVIEW_GET_CHECK, static_cast<WPARAM>(i), 0),
                          st.checked[static_cast<size_t>(i)])
                    << st.type << " row " << i;
        }
    });
}

// The hint switch goes to the display settings and back, and the table the
// list changed to the recorder; an unchanged table is not written.
TEST_F(ExceptionPageTest, TheHintSwitchAndTableGoToTheRecorderAndBack) {
    HintMode();
    ExceptionRecorder recorder;
    ov_test::DisplayRecordsDouble display;
    UseDouble(recorder);
    WithPage([&](settings_page& s) {
        EXPECT_FALSE(Ticked(s, kExceptionHintId));
        EXPECT_FALSE(IsWindowEnabled(s.item(kExceptionListButtonId)));
        Tick(s, kExceptionHintId);
        EXPECT_TRUE(IsWindowEnabled(s.item(kExceptionListButtonId)));
        Command(s, kPageApplyId);
        EXPECT_FALSE(ApplyEnabled(s));
    });
    EXPECT_EQ(display.config.event_hint, 1);
    EXPECT_TRUE(recorder.hints_written.empty());
    WithPage([&](settings_page& s) {
        EXPECT_TRUE(Ticked(s, kExceptionHintId));
        // The list: untick the first row (type 0) and OK.
        WithList([&] { Command(s, kExceptionListButtonId, BUTTON_NOTE_CLICKED); },
                 [](HWND dialog) {
                     const HWND list = GetDlgItem(dialog, kEventListId);
                     SendMessage(list, LISTVIEW_UNCHECK_ITEM, 0, 0);
                     SendMessage(dialog, WMSG_COMMAND, MAKEWPARAM(DIALOG_ID_OK, 0), 0);
                 });
        EXPECT_TRUE(recorder.hints_written.empty()); // the page's cache only
        Command(s, kPageApplyId);
    });
    ASSERT_EQ(recorder.hints_written.size(), 1u);
    EXPECT_EQ(recorder.hint.table[0], 1);
    EXPECT_EQ(recorder.hint.table[1], 0);
}

// Apply lays what the user changed over the records as the recorder holds
// them now: a hint switch held as another non-zero value, and what another
// writer changed since the page opened, stay; the display settings are
// written only for a change of the switch, over their fresh read.
TEST_F(ExceptionPageTest, AnApplyKeepsWhatTheUserLeftAndAnotherWriterChanged) {
    HintMode();
    const struct {
        const char* name;
        intptr_t tick;
        size_t configs; // display settings written
        uint8_t hint;
    } cases[] = {{"an action", kExceptionAudioId, 0, 5}, {"the switch", kExceptionHintId, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExceptionRecorder recorder;
        ov_test::DisplayRecordsDouble display;
        UseDouble(recorder);
        display.config.event_hint = 5;
        WithPage([&](settings_page& s) {
            EXPECT_TRUE(Ticked(s, kExceptionHintId));
            // Another writer, after the page read the records.
            recorder.config.types[9].actions = LINKAGE_ACTION_CENTER;
            config_set<uint8_t>(display.config, config_at::kDateFormat, 2);
            Tick(s, c.tick);
            EXPECT_EQ(BoxOf([&] { Command(s, kPageApplyId); }), "");
        });
        EXPECT_EQ(display.configs_written.size(), c.configs);
        EXPECT_EQ(display.config.event_hint, c.hint);
        EXPECT_EQ(config_get<uint8_t>(display.config, config_at::kDateFormat), 2);
        EXPECT_EQ(recorder.config.types[9].actions, LINKAGE_ACTION_CENTER);
        EXPECT_TRUE(recorder.hints_written.empty());
    }
}

// Opened for the recorder, a list whose record cannot be read afresh writes
// nothing at OK, says so and stays with its rows.
TEST_F(ExceptionPageTest, AnEventListThatCannotReadWritesNothing) {
    ExceptionRecorder recorder;
    UseDouble(recorder);
    std::memset(eventset_page_cache, 1, sizeof eventset_page_cache);
    eventset_use_page_cache[MainDisplayIndex] = 0;
    std::string told;
    WithList(live_, [&](HWND dialog) {
        SendMessage(GetDlgItem(dialog, kEventListId), LISTVIEW_CHECK_ITEM, 1, 0);
        recorder.read_answer = -1;
        told = BoxOf([&] { SendMessage(dialog, WMSG_COMMAND, MAKEWPARAM(DIALOG_ID_OK, 0), 0); });
        EXPECT_TRUE(IsWindow(dialog));
        SendMessage(dialog, WMSG_COMMAND, MAKEWPARAM(DIALOG_ID_CANCEL, 0), 0);
    });
    EXPECT_EQ(told, find_caption("commons", "getsettingshint"));
    EXPECT_TRUE(recorder.hints_written.empty());
    EXPECT_EQ(eventset_page_cache[1], 1);
}

// The rows the list offers, by what the recorder has.
TEST_F(ExceptionPageTest, TheEventListRowsFollowTheRecorder) {
    struct Case {
        const char* name;
        int analog, ip;
        uint32_t features, vca, power;
        std::vector<int> types;
    } const cases[] = {
        {"analog only", 4, 0, 0, 0, 0, {0, 1, 2, 3, 4, 5, 7, 9, 10, 11, 12, 13}},
        {"no channel of either", 0, 0, 0, 0, 0, {0, 1, 2, 3, 4, 7, 9, 10, 11, 12, 13}},
        {"temperature, hot spare, line crossing",
         0,
         0,
         SIM_FEATURE_HOT_SPARE,
         kCrosslineEventFlag,
         kTemperatureEventFlag,
         {0, 1, 2, 3, 4, 7, 9, 10, 11, 12, 13, 16, 17, 22}},
        {"IP channels", 0, 2, 0, 0, 0, {0,  1,  2,  3,  4,  7,  9,  10, 11, 12, 13, 20, 22, 23, 24,
                                        25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38}},
    };
    for (const Case& c : cases) {
        custom_.analog_channels = static_cast<uint8_t>(c.analog);
        custom_.ip_channels = static_cast<uint16_t>(c.ip);
        custom_.features1 = c.features;
        custom_.zero_hdd_mode = c.vca;
        custom_.power_flags = c.power;
        std::vector<int> listed;
        for (int i = 0; i < kEventHintTypeRows; ++i)
            if (event_hint_type_listed(i)) listed.push_back(event_hint_types[i].value);
        EXPECT_EQ(listed, c.types) << c.name;
    }
    custom_.features1 = 0;
    EXPECT_STREQ(event_hint_type_caption_key(11), "event_record_except_nopic");
    custom_.features1 = SIM_FEATURE_PICTURES;
    EXPECT_STREQ(event_hint_type_caption_key(11), "event_record_except");
}

// Entry 0 checks a row; OK changes the entry of the row the user ticked and
// keeps every other entry as the table it started from had it (a row's "not
// chosen" value, the types without a row): opened for the recorder (the
// alarm window's Set) it writes that change over the recorder's record and
// the page's cache takes the result; from the page it changes only the
// page's cache.
TEST_F(ExceptionPageTest, TheEventListKeepsTypesWithoutARowAndWritesWhereItWasOpened) {
    ExceptionRecorder recorder;
    std::memset(recorder.hint.table, 1, sizeof recorder.hint.table);
    recorder.hint.table[0] = 0;  // listed and chosen
    recorder.hint.table[15] = 0; // never listed
    recorder.hint.table[8] = 5;  // no row
    recorder.hint.table[3] = 7;  // listed, not chosen
    UseDouble(recorder);
    for (int pageCache : {0, 1}) {
        recorder.hints_written.clear();
        std::memset(eventset_page_cache, 9, sizeof eventset_page_cache);
        eventset_page_cache[0] = 0;
        eventset_use_page_cache[MainDisplayIndex] = pageCache;
        std::vector<int> checked;
        bool header = true;
        WithList(live_, [&](HWND dialog) {
            const HWND list = GetDlgItem(dialog, kEventListId);
            const int rows = static_cast<int>(SendMessage(list, LISTVIEW_GET_ITEM_COUNT, 0, 0));
            for (int i = 0; i < rows; ++i)
                if (SendMessage(list, LISTVIEW_GET_CHECK, static_cast<WPARAM>(i), 0) == 1)
                    checked.push_back(i);
            header = SendMessage(list, LISTVIEW_GET_HEADER_CHECK, 0, 0) == LISTVIEW_HEAD_CHECKED;
            SendMessage(list, LISTVIEW_CHECK_ITEM, 1, 0); // type 1
            SendMessage(dialog, WMSG_COMMAND, MAKEWPARAM(DIALOG_ID_OK, 0), 0);
        });
        EXPECT_EQ(checked, std::vector<int>{0}) << pageCache;
        EXPECT_FALSE(header);
        // The rows the user left, and the types without a row, keep what
        // the table the list started from held: the cache's or the
        // recorder's.
        EXPECT_EQ(eventset_page_cache[0], 0) << pageCache;
        EXPECT_EQ(eventset_page_cache[1], 0) << pageCache;
        EXPECT_EQ(eventset_page_cache[2], pageCache ? 9 : 1);
        EXPECT_EQ(eventset_page_cache[3], pageCache ? 9 : 7);
        EXPECT_EQ(eventset_page_cache[8], pageCache ? 9 : 5);
        EXPECT_EQ(eventset_page_cache[15], pageCache ? 9 : 0);
        EXPECT_EQ(recorder.hints_written.size(), pageCache ? 0u : 1u);
        if (!pageCache) {
            EXPECT_EQ(std::memcmp(recorder.hint.table, eventset_page_cache, kEventHintTypes), 0);
        }
    }
}

// Opened for the recorder, an OK the recorder refuses is told and keeps the
// list open; the page's cache changes only with a table the recorder took.
TEST_F(ExceptionPageTest, ARefusedEventListIsToldAndOkTriesAgain) {
    ExceptionRecorder recorder;
    recorder.answer = 0x200555;
    UseDouble(recorder);
    std::memset(eventset_page_cache, 1, sizeof eventset_page_cache);
    eventset_use_page_cache[MainDisplayIndex] = 0;
    std::string told;
    uint8_t cachedAfterRefusal = 0;
    WithList(live_, [&](HWND dialog) {
        SendMessage(GetDlgItem(dialog, kEventListId), LISTVIEW_CHECK_ITEM, 1, 0); // type 1
        told = BoxOf([&] { SendMessage(dialog, WMSG_COMMAND, MAKEWPARAM(DIALOG_ID_OK, 0), 0); });
        cachedAfterRefusal = eventset_page_cache[1];
        recorder.answer = 0;
        SendMessage(dialog, WMSG_COMMAND, MAKEWPARAM(DIALOG_ID_OK, 0), 0);
    });
    EXPECT_EQ(told, Code(0x200555));
    EXPECT_EQ(cachedAfterRefusal, 1);
    ASSERT_EQ(recorder.hints_written.size(), 2u);
    EXPECT_EQ(recorder.hint.table[1], 0);
    EXPECT_EQ(eventset_page_cache[1], 0);
}

// Cancel keeps both the cache and the recorder.
TEST_F(ExceptionPageTest, CancelKeepsEverything) {
    ExceptionRecorder recorder;
    UseDouble(recorder);
    std::memset(eventset_page_cache, 1, sizeof eventset_page_cache);
    eventset_use_page_cache[MainDisplayIndex] = 0;
    WithList(live_, [](HWND dialog) {
        SendMessage(GetDlgItem(dialog, kEventListId), LISTVIEW_UNCHECK_ITEM, 0, 0);
        SendMessage(dialog, WMSG_COMMAND, MAKEWPARAM(DIALOG_ID_CANCEL, 0), 0);
    });
    EXPECT_TRUE(recorder.hints_written.empty());
    EXPECT_EQ(eventset_page_cache[0], 1);
}

TEST_F(ExceptionPageTest, LooksLikeARecorderExceptionPageInBothLanguages) {
    ov_test::ExpectPageGoldens(kSystemArea, kExceptionEntry, "exceptionset", [this](int language) {
        DropLiveView();
        RestartIn(language);
        live_ = MakeHost(RECT{0, 0, 1024, 768});
        Use(frames_test::Recorder{.analog = 4, .ip = 0, .alarm_outputs = 2});
        HintMode();
        LogIn(frames_test::kAdmin);
        return live_;
    });
}

// The simulated recorder's model lists 31 types; its zeroed record chooses
// every one (entry 0 means chosen), so the header box is checked too.
TEST_F(ExceptionPageTest, TheModelListsItsThirtyOneTypes) {
    g_dev_ability = saved_;
    eventset_use_page_cache[MainDisplayIndex] = 0;
    int rows = 0;
    LRESULT header = 0;
    WithList(live_, [&](HWND dialog) {
        const HWND list = GetDlgItem(dialog, kEventListId);
        rows = static_cast<int>(SendMessage(list, LISTVIEW_GET_ITEM_COUNT, 0, 0));
        header = SendMessage(list, LISTVIEW_GET_HEADER_CHECK, 0, 0);
        SendMessage(dialog, WMSG_COMMAND, MAKEWPARAM(DIALOG_ID_CANCEL, 0), 0);
    });
    EXPECT_EQ(rows, 31);
    EXPECT_EQ(header, LISTVIEW_HEAD_CHECKED);
}

TEST_F(ExceptionPageTest, TheEventListLooksLikeARecorderDialogInBothLanguages) {
    for (int language : {1, 2}) {
        DropLiveView();
        RestartIn(language);
        live_ = MakeHost(RECT{0, 0, 1024, 768});
        Use(frames_test::Recorder{.analog = 4, .ip = 0, .alarm_outputs = 2});
        LogIn(frames_test::kAdmin);
        ExceptionRecorder recorder;
        std::memset(recorder.hint.table, 1, sizeof recorder.hint.table);
        recorder.hint.table[0] = recorder.hint.table[2] = 0;
        UseDouble(recorder);
        eventset_use_page_cache[MainDisplayIndex] = 0;
        ov_test::RgbImage image;
        WithList(live_, [&](HWND dialog) {
            ov_test::PaintPage(dialog);
            image = ov_test::PagePicture(dialog);
            SendMessage(dialog, WMSG_COMMAND, MAKEWPARAM(DIALOG_ID_CANCEL, 0), 0);
        });
        ov_test::ExpectMatchesGolden(language == 1 ? "eventset_en" : "eventset_zh", image);
    }
}

// The list's keys tick its rows without enabling Apply; with the alarm
// output box cleared, Apply stores no local outputs for the type.
TEST_F(ExceptionPageTest, ListKeysAreNoEditAndAClearedOutputBoxStoresNoOutputs) {
    ExceptionRecorder recorder;
    recorder.config.types[0].actions = LINKAGE_ACTION_OUTPUTS;
    recorder.config.types[0].local_outputs = 0x1;
    UseDouble(recorder);
    bool applyAfterKeys = true;
    LRESULT second = 0;
    WithPage([&](settings_page& s) {
        const HWND list = s.item(kExceptionOutputListId);
        SetFocusChild(list);
        SendMessage(list, LISTVIEW_SELECT_ITEM, 1, 0);
        SendMessage(s.page, WMSG_KEY_DOWN, SCANCODE_NVR_SWITCH, 0);
        second = SendMessage(list, LISTVIEW_GET_CHECK, 1, 0);
        applyAfterKeys = ApplyEnabled(s);
        Tick(s, kExceptionOutputsId);
        EXPECT_FALSE(IsWindowVisible(list));
        Command(s, kPageApplyId);
    });
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(applyAfterKeys);
    ASSERT_EQ(recorder.configs_written.size(), 1u);
    EXPECT_EQ(recorder.configs_written[0].types[0].actions, 0u);
    EXPECT_EQ(recorder.configs_written[0].types[0].local_outputs, 0u);
}

} // namespace
} // namespace dialogs_test
