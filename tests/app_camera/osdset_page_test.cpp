// The camera menu's OSD page, opened through the camera frame: on the
// simulated recorder (reads fail, the OSD write is refused), and over a
// recorder double: the options each ability mask offers, the date box and
// the rows that follow it, the position lists, the boxes dragged over the
// live view, every field carried to the recorder and back, Copy that never
// changes a name, a name the recorder refuses, and how it looks.
#include "app/camera/osdset_page.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/camera/camera_menu.h"
#include "app/common/captions.h"
#include "app/common/labelled_controls.h"
#include "app/core/event_hooks.h"
#include "app/core/settings_page.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/edit.h"
#include "ov/input.h"
#include "support/channel_record_double.h"
#include "support/menu_frame_fixture.h"
#include "support/page_check.h"
#include "support/save_failed_text.h"

namespace dialogs_test {
namespace {

constexpr int kOsdEntry = 1;

// Everything offered, the positions chosen from lists.
void OfferLists(ov_test::ChannelRecordDouble& recorder, int channel) {
    osd_ability& a = recorder.osd(channel);
    a.name_supported = a.time_supported = a.week_supported = 1;
    a.attribute_supported = a.hour_format_supported = a.date_format_supported = 1;
    a.attribute_mask = 0xF;
    a.hour_format_mask = 0x3;
    a.date_format_mask = 0x1FF;
    a.name_position_mode = a.time_position_mode = OSD_POSITION_LIST;
    a.name_reference = a.time_reference = 0xF; // every corner
}

// Both positions dragged over the live view of a PAL picture.
void OfferDragging(ov_test::ChannelRecordDouble& recorder, int channel) {
    OfferLists(recorder, channel);
    osd_ability& a = recorder.osd(channel);
    a.name_position_mode = a.time_position_mode = OSD_POSITION_DRAG;
    a.name_reference = a.time_reference = 0;
}

std::vector<int> Items(HWND combo) {
    std::vector<int> values;
    const int n = static_cast<int>(SendMessage(combo, COMBO_GET_COUNT, 0, 0));
    const LRESULT kept = SendMessage(combo, COMBO_GET_CUR_SEL, 0, 0);
    for (int i = 0; i < n; ++i) {
        SendMessage(combo, COMBO_SET_CUR_SEL, static_cast<WPARAM>(i), 0);
        values.push_back(static_cast<int>(SendMessage(combo, COMBO_GET_CUR_INDEX, 0, 0)));
    }
    SendMessage(combo, COMBO_SET_CUR_SEL, static_cast<WPARAM>(kept), 0);
    return values;
}

// The tab's paints, counted by a procedure in front of the page's own.
int g_paints = 0;
WNDPROC g_pageProc = nullptr;
LRESULT CountingProc(HWND tab, int message, WPARAM wParam, LPARAM lParam) {
    if (message == WMSG_PAINT) ++g_paints;
    return g_pageProc(tab, message, wParam, lParam);
}

class OsdsetPageTest : public frames_test::FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        Use(frames_test::Recorder{});
        LogIn(frames_test::kAdmin);
    }
    void TearDown() override {
        set_event_hooks(nullptr);
        FrameTest::TearDown();
    }
    void WithPage(const std::function<void(settings_page&)>& body) {
        ov_test::WithAreaPage(kCameraArea, kOsdEntry, live_, [&](HWND window) {
            settings_page* s = settings_page_of(window);
            ASSERT_NE(s, nullptr);
            body(*s);
        });
    }
    static void Command(settings_page& s, intptr_t id, int code) {
        SendMessage(s.page, WMSG_COMMAND, MAKEWPARAM(id, code), 0);
    }
    static void Click(settings_page& s, intptr_t id) {
        const HWND box = s.item(id);
        SendMessage(box, BUTTON_SET_CHECK, SendMessage(box, BUTTON_GET_CHECK, 0, 0) ? 0 : 1, 0);
        Command(s, id, BUTTON_NOTE_CLICKED);
    }
    static void Choose(settings_page& s, intptr_t id, int value) {
        SendMessage(s.item(id), COMBO_SET_CUR_INDEX, static_cast<WPARAM>(value), 0);
        Command(s, id, COMBO_NOTE_CHANGED);
    }
    static bool Enabled(settings_page& s, intptr_t id) { return IsWindowEnabled(s.item(id)) != 0; }
    static bool Checked(settings_page& s, intptr_t id) {
        return SendMessage(s.item(id), BUTTON_GET_CHECK, 0, 0) == 1;
    }
    static void Mouse(settings_page& s, int message, int x, int y) {
        SendMessage(s.page, message, 0, MAKELPARAM(x, y));
    }
    // Runs action and reads the message box it opens (closing it); empty
    // when none opened.
};

TEST_F(OsdsetPageTest, OnTheSimulatedRecorderNothingIsWrittenOverAnUnreadChannel) {
    WithPage([&](settings_page& s) {
        EXPECT_EQ(s.channel, 1);
        EXPECT_FALSE(Enabled(s, kPageApplyId));
        // No position list offered: both position rows are hidden.
        EXPECT_FALSE(IsWindowVisible(s.item(kOsdsetTimePositionId)));
        EXPECT_FALSE(IsWindowVisible(s.item(kOsdsetNamePositionId + kLabelIdOffset)));
        Click(s, kOsdsetShowNameId);
        EXPECT_TRUE(Enabled(s, kPageApplyId));
        // The channel cannot be read: nothing is written over it.
        EXPECT_EQ(BoxOf([&] { Command(s, kPageApplyId, 0); }),
                  find_caption("commons", "getcamerahint"));
        EXPECT_TRUE(Enabled(s, kPageApplyId));
    });
}

TEST_F(OsdsetPageTest, EachMaskOffersItsOptions) {
    struct Case {
        const char* name;
        int32_t osd_ability::*mask;
        int32_t value;
        intptr_t id;
        std::vector<int> items;
    } const cases[] = {
        {"dates 0, 2, 8", &osd_ability::date_format_mask, 0x105, kOsdsetDateFormatId, {0, 2, 8}},
        {"the 12-hour format", &osd_ability::hour_format_mask, 0x2, kOsdsetHourFormatId, {1}},
        // The attributes take their bits in the reverse order of their values.
        {"attribute bit 8 is 1", &osd_ability::attribute_mask, 0x8, kOsdsetAttributeId, {1}},
        {"attribute bit 1 is 4", &osd_ability::attribute_mask, 0x3, kOsdsetAttributeId, {3, 4}},
        {"corners", &osd_ability::time_reference, 0x9, kOsdsetTimePositionId, {1, 8}},
        {"nothing", &osd_ability::date_format_mask, 0, kOsdsetDateFormatId, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ov_test::ChannelRecordDouble recorder;
        OfferLists(recorder, 1);
        recorder.osd(1).*c.mask = c.value;
        std::vector<int> items;
        WithPage([&](settings_page& s) { items = Items(s.item(c.id)); });
        EXPECT_EQ(items, c.items);
    }
}

// The weekday and the formats follow the date box; checked again, the
// weekday comes back from the record, not from the box's last state.
// Whatever the three show boxes report is an edit, not only a click; the
// date's box also sets the rows that follow it.
TEST_F(OsdsetPageTest, EveryNoteOfTheShowBoxesIsAnEdit) {
    ov_test::ChannelRecordDouble recorder;
    OfferLists(recorder, 1);
    recorder.record(1).show_date = 1;
    for (const intptr_t id : {kOsdsetShowNameId, kOsdsetShowDateId, kOsdsetShowWeekId})
        for (const int code : {BUTTON_NOTE_CLICKED, BUTTON_NOTE_PUSHED, BUTTON_NOTE_UNPUSHED,
                               BUTTON_NOTE_SETFOCUS, BUTTON_NOTE_KILLFOCUS}) {
            SCOPED_TRACE(testing::Message() << id << " " << code);
            WithPage([&](settings_page& s) {
                ASSERT_FALSE(Enabled(s, kPageApplyId));
                if (id == kOsdsetShowDateId)
                    SendMessage(s.item(id), BUTTON_SET_CHECK, 0, 0); // the date off
                Command(s, id, code);
                EXPECT_TRUE(Enabled(s, kPageApplyId));
                if (id == kOsdsetShowDateId) EXPECT_FALSE(Enabled(s, kOsdsetDateFormatId));
            });
        }
}

TEST_F(OsdsetPageTest, TheDateBoxLeadsItsRows) {
    ov_test::ChannelRecordDouble recorder;
    OfferLists(recorder, 1);
    recorder.record(1).show_date = 1;
    recorder.record(1).show_week = 1;
    WithPage([&](settings_page& s) {
        EXPECT_TRUE(Checked(s, kOsdsetShowWeekId));
        Click(s, kOsdsetShowWeekId); // unchecked by hand
        Click(s, kOsdsetShowDateId); // the date off
        for (intptr_t id : {kOsdsetShowWeekId, kOsdsetDateFormatId, kOsdsetHourFormatId})
            EXPECT_FALSE(Enabled(s, id)) << id;
        Click(s, kOsdsetShowDateId); // and on again
        for (intptr_t id : {kOsdsetShowWeekId, kOsdsetDateFormatId, kOsdsetHourFormatId})
            EXPECT_TRUE(Enabled(s, id)) << id;
        EXPECT_TRUE(Checked(s, kOsdsetShowWeekId));
    });
    // Without the weekday offered its box stays off.
    recorder.osd(1).week_supported = 0;
    WithPage([&](settings_page& s) { EXPECT_FALSE(Enabled(s, kOsdsetShowWeekId)); });
}

// The date and hour formats are usable by the stored date flag and what the
// camera offers, whatever its time OSD.
TEST_F(OsdsetPageTest, TheFormatsFollowTheDateFlagWhateverTheTimeOsd) {
    struct Case {
        int time, showDate, dateOffered, hourOffered;
        bool date, hour;
    } const cases[] = {
        {1, 1, 1, 1, true, true},   {0, 1, 1, 1, true, true},  {0, 1, 1, 0, true, false},
        {0, 0, 1, 1, false, false}, {1, 1, 0, 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.time) + std::to_string(c.showDate) +
                     std::to_string(c.dateOffered) + std::to_string(c.hourOffered));
        ov_test::ChannelRecordDouble recorder;
        OfferLists(recorder, 1);
        recorder.osd(1).time_supported = c.time;
        recorder.osd(1).date_format_supported = c.dateOffered;
        recorder.osd(1).hour_format_supported = c.hourOffered;
        recorder.record(1).show_date = static_cast<uint8_t>(c.showDate);
        WithPage([&](settings_page& s) {
            EXPECT_EQ(Enabled(s, kOsdsetDateFormatId), c.date);
            EXPECT_EQ(Enabled(s, kOsdsetHourFormatId), c.hour);
            EXPECT_EQ(Enabled(s, kOsdsetShowDateId), c.time != 0);
        });
    }
}

TEST_F(OsdsetPageTest, EveryFieldGoesToTheRecorderAndBack) {
    ov_test::ChannelRecordDouble recorder;
    OfferLists(recorder, 1);
    WithPage([&](settings_page& s) {
        SetWindowText(s.item(kOsdsetNameId), "Back Door");
        Command(s, kOsdsetNameId, EDIT_NOTE_CHANGED);
        Click(s, kOsdsetShowNameId);
        Click(s, kOsdsetShowDateId);
        Click(s, kOsdsetShowWeekId);
        Choose(s, kOsdsetDateFormatId, 5);
        Choose(s, kOsdsetHourFormatId, 1);
        Choose(s, kOsdsetAttributeId, 3);
        Choose(s, kOsdsetTimePositionId, 8);
        Choose(s, kOsdsetNamePositionId, 2);
        Command(s, kPageApplyId, 0);
        EXPECT_FALSE(Enabled(s, kPageApplyId));
    });
    const channel_config& r = recorder.record(1);
    EXPECT_STREQ(r.camera_name, "Back Door");
    EXPECT_EQ(std::vector<int>({r.show_name, r.show_date, r.show_week, r.date_format, r.hour_format,
                                r.osd_attribute, r.time_position, r.name_position}),
              std::vector<int>({1, 1, 1, 5, 1, 3, 8, 2}));
    WithPage([&](settings_page& s) {
        char name[40] = {};
        GetWindowText(s.item(kOsdsetNameId), name, sizeof name);
        EXPECT_STREQ(name, "Back Door");
        EXPECT_TRUE(Checked(s, kOsdsetShowWeekId));
        EXPECT_EQ(SendMessage(s.item(kOsdsetDateFormatId), COMBO_GET_CUR_INDEX, 0, 0), 5);
        EXPECT_EQ(SendMessage(s.item(kOsdsetNamePositionId), COMBO_GET_CUR_INDEX, 0, 0), 2);
    });
}

// A name takes 31 characters: its 32-byte field keeps the terminator.
TEST_F(OsdsetPageTest, ANameTakesThirtyOneCharacters) {
    ov_test::ChannelRecordDouble recorder;
    OfferLists(recorder, 1);
    WithPage([&](settings_page& s) {
        SetWindowText(s.item(kOsdsetNameId), std::string(40, 'n').c_str());
        Command(s, kOsdsetNameId, EDIT_NOTE_CHANGED);
        Command(s, kPageApplyId, 0);
    });
    EXPECT_EQ(std::strlen(recorder.record(1).camera_name), 31u);
}

TEST_F(OsdsetPageTest, ANameTheRecorderRefusesIsReportedWithTheNameHint) {
    ov_test::ChannelRecordDouble recorder;
    OfferLists(recorder, 1);
    recorder.osd_result[1] = SIM_RESULT_BAD_CAMERA_NAME;
    WithPage([&](settings_page& s) {
        Click(s, kOsdsetShowNameId);
        const std::string box = BoxOf([&] { Command(s, kPageApplyId, 0); });
        char expected[160];
        std::snprintf(expected, sizeof expected, find_caption("commons", "name_hint"),
                      find_caption(kOsdsetSection, "camname"));
        EXPECT_EQ(box, expected);
        EXPECT_EQ(GetFocusChild(s.page), s.item(kOsdsetNameId));
        EXPECT_TRUE(Enabled(s, kPageApplyId));
    });
}

// A refused write draws the live view's boxes again once its box has gone.
TEST_F(OsdsetPageTest, ARefusedWriteRepaintsTheViewAfterItsBox) {
    ov_test::ChannelRecordDouble recorder;
    OfferDragging(recorder, 1);
    recorder.osd_result[1] = -1;
    WithPage([&](settings_page& s) {
        Click(s, kOsdsetShowNameId);
        UpdateWindow(s.page, TRUE);
        RECT update{};
        bool pending = false;
        const std::string box = BoxOf([&] {
            Command(s, kPageApplyId, 0);
            pending = GetUpdateRect(s.page, &update) != 0;
        });
        EXPECT_FALSE(box.empty());
        ASSERT_TRUE(pending);
        EXPECT_LE(update.left, s.view.left);
        EXPECT_LE(update.top, s.view.top);
        EXPECT_GE(update.right, s.view.right);
        EXPECT_GE(update.bottom, s.view.bottom);
    });
}

// Dragged boxes stay inside the live view and land on even pixels; their
// positions go back in multiples of 16; a box not moved keeps its position.
TEST_F(OsdsetPageTest, DraggedBoxesStoreTheirPlacesInWholeSteps) {
    ov_test::ChannelRecordDouble recorder;
    OfferDragging(recorder, 1);
    channel_config& r = recorder.record(1);
    std::strcpy(r.camera_name, "Yard");
    r.time_x = 16;
    r.time_y = 16; // would read back as 0 from the view: kept as it is
    r.name_x = 352;
    r.name_y = 288;
    RECT view{};
    WithPage([&](settings_page& s) {
        view = s.view;
        // The name box (4 characters) from its middle, far past the right edge.
        const int x = view.left + (view.right - view.left) / 2 + 5;
        const int y = view.top + (view.bottom - view.top) / 2 + 4;
        Mouse(s, WMSG_LBUTTON_DOWN, x, y);
        Mouse(s, WMSG_MOUSE_MOVE, view.right, y + 40);
        Mouse(s, WMSG_LBUTTON_UP, view.right, y + 40);
        EXPECT_TRUE(Enabled(s, kPageApplyId));
        Command(s, kPageApplyId, 0);
    });
    EXPECT_EQ(r.time_x, 16);
    EXPECT_EQ(r.time_y, 16);
    EXPECT_EQ(r.name_x % 16, 0);
    EXPECT_EQ(r.name_y % 16, 0);
    // 4 characters of 16 units: the box's right edge at the view's.
    EXPECT_EQ(r.name_x, (704 - 64) & 0xfff0);
    EXPECT_GT(r.name_y, 288);
}

// A hundred steps of a drag repaint the view on the even ones and once more
// when the queue idles.
TEST_F(OsdsetPageTest, AHundredDragStepsRepaintTheViewAtMostFiftyOneTimes) {
    ov_test::ChannelRecordDouble recorder;
    OfferDragging(recorder, 1);
    std::strcpy(recorder.record(1).camera_name, "Yard");
    recorder.record(1).name_x = 352;
    recorder.record(1).name_y = 288;
    WithPage([&](settings_page& s) {
        const RECT v = s.view;
        const int x = v.left + (v.right - v.left) / 2 + 5;
        const int y = v.top + (v.bottom - v.top) / 2 + 4;
        Mouse(s, WMSG_LBUTTON_DOWN, x, y);
        Pump();
        g_pageProc = GetWindowCallbackProc(s.page);
        SetWindowCallbackProc(s.page, CountingProc);
        g_paints = 0;
        for (int i = 1; i <= 100; ++i) {
            Mouse(s, WMSG_MOUSE_MOVE, x - 40 + i / 2, y - 40 + i / 2 + (i % 2));
            Pump();
        }
        SetWindowCallbackProc(s.page, g_pageProc);
        Mouse(s, WMSG_LBUTTON_UP, x, y);
    });
    EXPECT_GT(g_paints, 0);
    EXPECT_LE(g_paints, 51);
}

// Copy carries the display fields onto each target's own record: the target
// keeps its name; one the recorder cannot read is left out with a box.
TEST_F(OsdsetPageTest, CopyNeverChangesATargetsName) {
    ov_test::ChannelRecordDouble recorder;
    for (int c = 1; c <= 3; ++c)
        OfferLists(recorder, c);
    std::strcpy(recorder.record(2).camera_name, "Garage");
    std::strcpy(recorder.record(3).camera_name, "Porch");
    recorder.unreadable = {3};
    static event_hooks events = kEventStandIn;
    events.copy_to_channels = [](HWND, int, int, big_bit* chosen) {
        big_bit_zero(chosen);
        big_bit_set(chosen, 1);
        big_bit_set(chosen, 2);
    };
    set_event_hooks(&events);
    WithPage([&](settings_page& s) {
        Choose(s, kOsdsetAttributeId, 4);
        EXPECT_EQ(BoxOf([&] { Command(s, kPageCopyId, 0); }),
                  find_caption("commons", "getcamerahint"));
        recorder.calls.clear();
        Command(s, kPageApplyId, 0);
    });
    EXPECT_EQ(recorder.Written("osd+name"), std::vector<int>({1, 2}));
    EXPECT_TRUE(recorder.Written("osd").empty());
    EXPECT_EQ(recorder.record(2).osd_attribute, 4);
    EXPECT_STREQ(recorder.record(2).camera_name, "Garage");
    EXPECT_EQ(recorder.record(3).osd_attribute, 0);
    EXPECT_STREQ(recorder.record(3).camera_name, "Porch");
}

// A channel whose first read failed shows an empty name: a name typed there
// reaches the recorder over a fresh read; left empty, the stored name is
// written back as read, never wiped.
TEST_F(OsdsetPageTest, ANameTypedOverAFailedReadIsWritten) {
    const struct {
        const char* typed;
        const char* kind;
        const char* stored;
    } cases[] = {{"Gate", "osd+name", "Gate"}, {"", "osd+name", "Porch"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ov_test::ChannelRecordDouble recorder;
        OfferLists(recorder, 1);
        std::strcpy(recorder.record(1).camera_name, "Porch");
        recorder.unreadable = {1};
        WithPage([&](settings_page& s) {
            SetWindowText(s.item(kOsdsetNameId), c.typed);
            Command(s, kOsdsetNameId, EDIT_NOTE_CHANGED);
            recorder.unreadable.clear();
            EXPECT_EQ(BoxOf([&] { Command(s, kPageApplyId, 0); }), "");
        });
        EXPECT_EQ(recorder.Written(c.kind), std::vector<int>{1});
        EXPECT_STREQ(recorder.record(1).camera_name, c.stored);
    }
}

TEST_F(OsdsetPageTest, LooksLikeARecorderOsdPageInBothLanguages) {
    ov_test::ChannelRecordDouble recorder;
    OfferDragging(recorder, 1);
    channel_config& r = recorder.record(1);
    std::strcpy(r.camera_name, "Front Gate");
    r.show_name = r.show_date = r.show_week = 1;
    r.osd_attribute = 2;
    r.time_x = 32;
    r.time_y = 32;
    r.name_x = 384;
    r.name_y = 480;
    for (const auto& [language, name] : {std::pair{1, "osdset_en"}, std::pair{2, "osdset_zh"}}) {
        SCOPED_TRACE(name);
        DropLiveView();
        RestartIn(language);
        live_ = MakeHost(RECT{0, 0, 1024, 768});
        Use(frames_test::Recorder{});
        LogIn(frames_test::kAdmin);
        ov_test::RgbImage picture;
        ov_test::WithAreaPage(kCameraArea, kOsdEntry, live_, [&](HWND window) {
            ov_test::PaintPage(window);
            picture = ov_test::PagePicture(window);
        });
        SaveScreenshot(name, picture);
        ov_test::ExpectMatchesGolden(name, picture);
    }
}

} // namespace
} // namespace dialogs_test
