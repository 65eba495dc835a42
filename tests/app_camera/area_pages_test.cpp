// The camera menu's video tampering and privacy mask pages, opened through
// the camera frame: on the simulated recorder (an all-zero area ability:
// nothing to draw), and over a recorder double whose channels draw grids or
// rectangles: the regions drawn with the mouse and the buttons, the writes
// Apply makes, Copy carrying only the page's fields, and how they look.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/camera/area_editor.h"
#include "app/camera/camera_device.h"
#include "app/camera/camera_menu.h"
#include "app/camera/privacyset_page.h"
#include "app/camera/ptzset_page.h"
#include "app/camera/tamperset_page.h"
#include "app/common/captions.h"
#include "app/common/labelled_controls.h"
#include "app/core/event_hooks.h"
#include "app/core/settings_page.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/propsheet.h"
#include "ov/ctrl/trackbar.h"
#include "ov/input.h"
#include "support/channel_record_double.h"
#include "support/menu_frame_fixture.h"
#include "support/image_files.h"
#include "support/layout_patch.h"
#include "support/page_check.h"
#include "support/wait.h"
#include "tests/host/xvfb_support.h"
#include "support/save_failed_text.h"

namespace dialogs_test {
namespace {

// Places in the camera frame's column. WithAreaPage takes them to open a page, and the walk on a
// real window adds them to kCameraItemBase to find the button that opens the same page.
constexpr int kPrivacyEntry = 5;
constexpr int kTamperEntry = 6;

// The area requests of the pages: each channel's ability, and every write
// as "tamper 3/0" (channel, part) or "privacy 3", with what it carried.
class AreaDouble {
  public:
    // Declare the double before the page is opened, so that it outlives the page: the table's
    // functions reach the test's maps through g_self, which also means one double at a time.
    AreaDouble() {
        g_self = this;
        set_camera_page_device(&kTable);
    }
    ~AreaDouble() {
        // The table goes out before g_self is cleared, so that no request can arrive through it
        // and find a null g_self.
        set_camera_page_device(nullptr);
        g_self = nullptr;
    }
    // Looked up with operator[], so a channel the test gives nothing for reads as a
    // value-initialised ability: no grid, no rectangles.
    std::map<int, area_ability> ability;
    std::map<int, holiday_arming_day> eighth;
    std::map<int, int> result; // a write's answer per channel (0 when not given)
    // Keeps the writes in the order they were made, while the two maps below hold just the last
    // record and row written per channel. After a tamper channel's three writes they show the
    // third.
    std::vector<std::string> calls;
    std::map<int, channel_config> written;
    std::map<int, holiday_arming_day> written_eighth;

  private:
    // Succeeds for any channel, so a test that sets no ability still gets a page that opens, with
    // nothing to draw.
    static int ReadAbility(int channel, area_ability* out) {
        *out = g_self->ability[channel];
        return 0;
    }
    static int ReadRow(int channel, holiday_arming_day* out) {
        *out = g_self->eighth[channel];
        return 0;
    }
    // Logs the write and keeps its data before answering, so a refused write shows up in calls and
    // written as well.
    static int WriteTamper(int channel, int part, const channel_config* r,
                           const holiday_arming_day* row) {
        g_self->calls.push_back("tamper " + std::to_string(channel) + "/" + std::to_string(part));
        g_self->written[channel] = *r;
        g_self->written_eighth[channel] = *row;
        return g_self->result[channel];
    }
    static int WritePrivacy(int channel, const channel_config* r) {
        g_self->calls.push_back("privacy " + std::to_string(channel));
        g_self->written[channel] = *r;
        return g_self->result[channel];
    }
    // The table holds plain function pointers, which carry no object with them, so its functions
    // find the double here.
    static inline AreaDouble* g_self = nullptr;
    // Positional, so the entries must stay in the order of camera_page_device's fields. The four
    // area requests go to the double, the diagnosis and PTZ ones stay with the simulated recorder,
    // which lets the walk open the PTZ page over this table too.
    static constexpr camera_page_device kTable{
        ReadAbility,
        ReadRow,
        WriteTamper,
        WritePrivacy,
        sim_get_video_diagnosis,
        sim_set_video_diagnosis,
        sim_get_ptz_serial_config,
        sim_set_ptz_serial_config,
        sim_get_ptz_protocols,
        sim_get_ptz_address_range,
        sim_get_ptz_ip_channel_set,
        sim_get_ptz_capability,
        sim_get_baud_rates,
    };
};

// 18 rows of 22 columns: a full row has bits 0 to 21 set, which reads as 0x3FFFFF in the checks
// below.
area_ability Grid() {
    area_ability a{};
    a.mode = SIM_AREA_MODE_GRID;
    a.rows_or_min_x = 18;
    a.cols_or_min_y = 22;
    return a;
}

// Rectangles on a grid of 16 reference units.
area_ability Zones(int count) {
    // The 16-unit cells make 44 x 36 of them in the 704 x 576 picture. Tests that draw freely with
    // the mouse set the cell size to 0 afterwards.
    area_ability a{};
    a.area_count = static_cast<uint16_t>(count);
    a.ref_width = 704;
    a.ref_height = 576;
    a.max_x = 704;
    a.max_y = 576;
    a.cell_width = a.cell_height = 16;
    return a;
}

// The pages' fields are reached by byte offset into the record. Copying the bytes out avoids
// reading through a pointer of the wrong type or alignment.
uint16_t Word(const channel_config& r, size_t offset) {
    uint16_t v;
    std::memcpy(&v, reinterpret_cast<const uint8_t*>(&r) + offset, sizeof v);
    return v;
}
// Also reads a grid row: rows lie 12 bytes apart, and the first four bytes hold columns 0 to 31,
// one bit each. Row 2 is therefore at the area's offset + 24.
uint32_t Dword(const channel_config& r, size_t offset) {
    uint32_t v;
    std::memcpy(&v, reinterpret_cast<const uint8_t*>(&r) + offset, sizeof v);
    return v;
}
void SetWord(channel_config& r, size_t offset, uint16_t v) {
    std::memcpy(reinterpret_cast<uint8_t*>(&r) + offset, &v, sizeof v);
}
// Entry i of the rectangle list that starts at offset. Indexes count from 0, so zone 1 is entry 0.
area_entry Entry(const channel_config& r, size_t offset, int i) {
    area_entry e;
    std::memcpy(&e, reinterpret_cast<const uint8_t*>(&r) + offset + i * sizeof e, sizeof e);
    return e;
}

// Drives a page by sending its window the messages its controls and the mouse would send, then
// looks at the controls, at s.record, or at what the doubles were given.
class AreaPagesTest : public frames_test::FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        Use(frames_test::Recorder{});
        LogIn(frames_test::kAdmin);
    }
    void TearDown() override {
        // CopyTo leaves a pointer to its own hooks installed. Taking it out here keeps one test's
        // copy targets from reaching the next.
        set_event_hooks(nullptr);
        FrameTest::TearDown();
    }
    void WithPage(int entry, const std::function<void(settings_page&)>& body) {
        // The assertion returns from the lambda alone: when the window has no settings page the
        // body is skipped and the test marked failed, but the checks after WithPage still run.
        ov_test::WithAreaPage(kCameraArea, entry, live_, [&](HWND window) {
            settings_page* s = settings_page_of(window);
            ASSERT_NE(s, nullptr);
            body(*s);
        });
    }
    // Sends the page a notification as if control id had reported code. The control itself gets no
    // message, so a test that needs a box checked must set that separately.
    static void Command(settings_page& s, intptr_t id, int code = BUTTON_NOTE_CLICKED) {
        SendMessage(s.page, WMSG_COMMAND, MAKEWPARAM(id, code), 0);
    }
    // x and y are in the page's client coordinates, the same as s.view, so callers add their
    // offsets to the view's left and top.
    static void Mouse(settings_page& s, int message, int x, int y) {
        SendMessage(s.page, message, 0, MAKELPARAM(x, y));
    }
    // A press, a single move and a release, with no pumping between them. The move goes straight
    // to the end point, so the region's far corner is known before the button is let go.
    static void Drag(settings_page& s, POINT from, POINT to) {
        Mouse(s, WMSG_LBUTTON_DOWN, from.x, from.y);
        Mouse(s, WMSG_MOUSE_MOVE, to.x, to.y);
        Mouse(s, WMSG_LBUTTON_UP, to.x, to.y);
    }
    // For an id the page does not have, item gives HWND_INVALID; callers that mix the ids of both
    // pages test for that first.
    static bool Enabled(settings_page& s, intptr_t id) { return IsWindowEnabled(s.item(id)) != 0; }
    static bool Visible(settings_page& s, intptr_t id) { return IsWindowVisible(s.item(id)) != 0; }
    static std::string Text(settings_page& s, intptr_t id) {
        // Holds 79 characters and the terminator, so captions compared through it must be shorter
        // than that.
        char text[80] = {};
        GetWindowText(s.item(id), text, sizeof text);
        return text;
    }
    // Chooses a channel and lets the page settle on it, as it has before
    // the user's next input.
    void Choose(settings_page& s, int channel) {
        // The channel number is used as the list's index as it is: channel 2 is index 2. The page
        // is then told of the change by a notification of its own.
        SendMessage(s.item(s.part->channel_combo), COMBO_SET_CUR_INDEX,
                    static_cast<WPARAM>(channel), 0);
        Command(s, s.part->channel_combo, COMBO_NOTE_CHANGED);
        Pump();
    }
    // Runs action and reads the message box it opens (closing it); empty
    // when none opened.
    // Copy chooses these channels.
    static void CopyTo(std::vector<int> channels) {
        // Static, because the hook below is a plain function pointer and cannot capture the list,
        // and because set_event_hooks is given the address of events, which has to stay valid
        // after this returns. A later call replaces the channels and uses the same hooks.
        static std::vector<int> chosen;
        chosen = std::move(channels);
        static event_hooks events = kEventStandIn;
        // Stands in for the dialog that asks for the targets. Channels count from 1 and bits from
        // 0, so channel 3 becomes bit 2; the set is emptied first because it belongs to the
        // caller.
        events.copy_to_channels = [](HWND, int, int, big_bit* out) {
            big_bit_zero(out);
            for (int c : chosen)
                big_bit_set(out, static_cast<uint32_t>(c - 1));
        };
        set_event_hooks(&events);
    }
};

// No AreaDouble here: the pages talk to the device they have without one. The drag across the view
// must leave Apply disabled, since with no grid and no rectangles it has nothing to change.
TEST_F(AreaPagesTest, OnTheSimulatedRecorderThereIsNothingToDraw) {
    for (int entry : {kTamperEntry, kPrivacyEntry}) {
        SCOPED_TRACE(entry);
        WithPage(entry, [&](settings_page& s) {
            EXPECT_EQ(s.channel, 1);
            // Buttons of both pages in one list. Each page owns some of them, and the loop passes
            // over those it does not have.
            const intptr_t editorButtons[] = {kTamperFillId,        kTamperClearId,
                                              kTamperAreaId,        kPrivacyFillId,
                                              kPrivacyClearZonesId, kPrivacyZone1Id};
            for (intptr_t id : editorButtons)
                if (s.item(id) != HWND_INVALID) EXPECT_FALSE(Visible(s, id)) << id;
            const RECT v = s.view;
            Drag(s, POINT{v.left + 10, v.top + 10}, POINT{v.left + 60, v.top + 60});
            EXPECT_FALSE(Enabled(s, kPageApplyId));
        });
    }
}

// Grid mode: the buttons of the grid; a drag sets cells, Apply writes the
// channel shown three times and every other modified channel once.
TEST_F(AreaPagesTest, TamperCellsDrawnOnTwoChannelsAreWrittenThreeTimesAndOnce) {
    // Channel 1 is drawn on, left for channel 2 and shown again, so the edits of a channel must
    // survive its being off the page. Channel 1 is the one shown at Apply and gets parts 0, 1 and
    // 2; channel 2 gets part 0 alone.
    ov_test::ChannelRecordDouble records;
    AreaDouble areas;
    areas.ability[1] = areas.ability[2] = Grid();
    WithPage(kTamperEntry, [&](settings_page& s) {
        EXPECT_TRUE(Visible(s, kTamperFillId));
        EXPECT_TRUE(Visible(s, kTamperClearId));
        EXPECT_FALSE(Visible(s, kTamperAreaId));
        const RECT v = s.view;
        // Whole pixels per cell, rounded down. The drag starts one pixel into cell 1 and ends one
        // pixel short of where cell 3 starts, so rounding at the borders cannot take in a
        // neighbour.
        const int cw = (v.right - v.left) / 22, ch = (v.bottom - v.top) / 18;
        // Cells 1..2 of rows 1..2: from inside cell (1, 1) to inside (2, 2).
        Drag(s, POINT{v.left + cw + 1, v.top + ch + 1},
             POINT{v.left + 3 * cw - 1, v.top + 3 * ch - 1});
        EXPECT_TRUE(Enabled(s, kPageApplyId));
        Choose(s, 2);
        Command(s, kTamperFillId);
        Choose(s, 1);
        // Drops whatever was logged up to here, so that the list compared below is Apply's work
        // alone.
        areas.calls.clear();
        Command(s, kPageApplyId, 0);
        EXPECT_FALSE(Enabled(s, kPageApplyId));
    });
    EXPECT_EQ(areas.calls,
              std::vector<std::string>({"tamper 1/0", "tamper 1/1", "tamper 1/2", "tamper 2/0"}));
    // Columns 1 and 2 are bits 1 and 2, 2 + 4 = 0x6, in rows 1 and 2 at offsets 12 and 24. Row 0
    // must have stayed empty.
    EXPECT_EQ(Dword(areas.written[1], kTamperAreaOffset + 12), 0x6u);
    EXPECT_EQ(Dword(areas.written[1], kTamperAreaOffset + 24), 0x6u);
    EXPECT_EQ(Dword(areas.written[1], kTamperAreaOffset), 0u);
    // Row 17 is the last of the 18: a full one here shows that the fill reached the bottom of the
    // grid, with no bit beyond column 21.
    EXPECT_EQ(Dword(areas.written[2], kTamperAreaOffset + 17 * 12), 0x3FFFFFu);
}

// A write the recorder refuses is reported and Apply stays enabled.
TEST_F(AreaPagesTest, ARefusedTamperWriteIsReported) {
    ov_test::ChannelRecordDouble records;
    AreaDouble areas;
    areas.ability[1] = Grid();
    // Each write to channel 1 is answered with -1, and the box must carry the text made for that
    // same code.
    areas.result[1] = -1;
    WithPage(kTamperEntry, [&](settings_page& s) {
        Command(s, kTamperFillId);
        const std::string expected = ov_test::SaveFailedText(-1);
        EXPECT_EQ(BoxOf([&] { Command(s, kPageApplyId, 0); }), expected);
        EXPECT_TRUE(Enabled(s, kPageApplyId));
    });
}

// Copy carries bytes 1600..2667 and the eighth row onto each target's own
// record: the target keeps its name and its privacy zones.
TEST_F(AreaPagesTest, TamperCopyCarriesOnlyTheTamperFields) {
    // The source gets a sensitivity and an eighth row, the target a name and a privacy switch.
    // What is found in the target's written record afterwards tells which fields Copy took and
    // which it left.
    ov_test::ChannelRecordDouble records;
    AreaDouble areas;
    areas.ability[1] = areas.ability[3] = Grid();
    SetWord(records.record(1), kTamperSensitivityOffset, 3);
    areas.eighth[1].segments[0] = arming_segment{1, 2, 3, 4};
    std::strcpy(records.record(3).camera_name, "Porch");
    SetWord(records.record(3), kPrivacyEnableOffset, 1);
    CopyTo({3});
    WithPage(kTamperEntry, [&](settings_page& s) {
        // The notification goes to the page, not to the box. The box is therefore checked by a
        // message of its own, and the second notification has the page look at it in its new
        // state.
        Command(s, kTamperEnableId);
        SendMessage(s.item(kTamperEnableId), BUTTON_SET_CHECK, 1, 0);
        Command(s, kTamperEnableId);
        Command(s, kTamperFillId);
        // Copy comes before Apply, so it has to carry edits that have not been written yet: the
        // switch and the filled grid exist on the page alone at this point.
        Command(s, kPageCopyId, 0);
        Command(s, kPageApplyId, 0);
    });
    const channel_config& target = areas.written[3];
    EXPECT_STREQ(target.camera_name, "Porch");
    EXPECT_EQ(Word(target, kPrivacyEnableOffset), 1);
    EXPECT_EQ(Word(target, kTamperEnableOffset), 1);
    EXPECT_EQ(Word(target, kTamperSensitivityOffset), 3);
    EXPECT_EQ(Dword(target, kTamperAreaOffset), 0x3FFFFFu);
    // Set as {1, 2, 3, 4} on channel 1, where the third value is the end hour. It travels outside
    // the channel record, so it is checked in its own map.
    EXPECT_EQ(areas.written_eighth[3].segments[0].end_hour, 3);
}

// A target the recorder cannot read is left out of the copy with the read
// failure's box: its zeroed record would wipe its name and image settings.
TEST_F(AreaPagesTest, ACopyLeavesOutATargetThatCannotBeRead) {
    // What Apply should write with channels 2 and 3 chosen as targets: the channel shown, three
    // times for tampering and twice for privacy, then channel 2 once. Channel 3 must not appear.
    const struct {
        int entry;
        std::vector<std::string> calls;
    } cases[] = {{kTamperEntry, {"tamper 1/0", "tamper 1/1", "tamper 1/2", "tamper 2/0"}},
                 {kPrivacyEntry, {"privacy 1", "privacy 1", "privacy 2"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        ov_test::ChannelRecordDouble records;
        AreaDouble areas;
        records.unreadable = {3};
        CopyTo({2, 3});
        WithPage(c.entry, [&](settings_page& s) {
            // The box belongs to Copy, which reads the targets. Apply, further down, must open
            // none, because the unreadable channel was never taken in.
            EXPECT_EQ(BoxOf([&] { Command(s, kPageCopyId, 0); }),
                      find_caption("commons", "getcamerahint"));
            areas.calls.clear();
            EXPECT_EQ(BoxOf([&] { Command(s, kPageApplyId, 0); }), "");
        });
        EXPECT_EQ(areas.calls, c.calls);
    }
}

// Zones added with the buttons take their captions, default sizes and
// colours; Apply writes the channel twice.
// Whatever the switch boxes report is an edit; the tamper sensitivity is
// edited as its knob is dragged or stepped, not by its press, its release
// or a position set from outside.
TEST_F(AreaPagesTest, TheSwitchesAndTheSensitivityLightApplyAsTheyReport) {
    struct Case {
        const char* name;
        int entry;
        intptr_t id;
        int code;
        bool edit;
    } const cases[] = {
        {"tamper box clicked", kTamperEntry, kTamperEnableId, BUTTON_NOTE_CLICKED, true},
        {"tamper box pushed", kTamperEntry, kTamperEnableId, BUTTON_NOTE_PUSHED, true},
        {"tamper box focused", kTamperEntry, kTamperEnableId, BUTTON_NOTE_SETFOCUS, true},
        {"privacy box clicked", kPrivacyEntry, kPrivacyEnableId, BUTTON_NOTE_CLICKED, true},
        {"privacy box let go", kPrivacyEntry, kPrivacyEnableId, BUTTON_NOTE_UNPUSHED, true},
        {"privacy box left", kPrivacyEntry, kPrivacyEnableId, BUTTON_NOTE_KILLFOCUS, true},
        {"sensitivity dragged", kTamperEntry, kTamperSensitivityId, TRACKBAR_NOTE_DRAGGED, true},
        {"sensitivity stepped", kTamperEntry, kTamperSensitivityId, TRACKBAR_NOTE_STEPPED, true},
        {"sensitivity pressed", kTamperEntry, kTamperSensitivityId, TRACKBAR_NOTE_PRESSED, false},
        {"sensitivity released", kTamperEntry, kTamperSensitivityId, TRACKBAR_NOTE_RELEASED, false},
        {"sensitivity set", kTamperEntry, kTamperSensitivityId, TRACKBAR_NOTE_CHANGED, false},
    };
    // Nothing is applied in these cases, so the records stay as they were and one double serves
    // them all.
    ov_test::ChannelRecordDouble records;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WithPage(c.entry, [&](settings_page& s) {
            // Each case opens the page afresh, so Apply starts disabled and its state after the
            // one notification is that notification's doing.
            ASSERT_FALSE(Enabled(s, kPageApplyId));
            Command(s, c.id, c.code);
            EXPECT_EQ(Enabled(s, kPageApplyId), c.edit);
        });
    }
}

// Dragging the sensitivity's knob lights Apply before the knob is let go,
// and Apply writes where it was dragged to.
TEST_F(AreaPagesTest, TheSensitivityIsAnEditWhileItsKnobIsDragged) {
    ov_test::ChannelRecordDouble records;
    AreaDouble areas;
    WithPage(kTamperEntry, [&](settings_page& s) {
        // These messages go to the trackbar itself, unlike Command's, so the notifications the
        // page acts on are the ones the control really sends.
        const HWND track = s.item(kTamperSensitivityId);
        RECT rc{};
        GetClientRect(track, &rc);
        const int y = (rc.top + rc.bottom) / 2;
        // From two pixels inside the left end to two inside the right, which takes the knob to
        // position 3, the value found in the written record.
        SendMessage(track, WMSG_LBUTTON_DOWN, 0, MAKELPARAM(rc.left + 2, y));
        SendMessage(track, WMSG_MOUSE_MOVE, 0, MAKELPARAM(rc.right - 2, y));
        // Pumped while the button is still down: the check that follows would prove nothing about
        // dragging if the release had already been sent.
        Pump();
        EXPECT_TRUE(Enabled(s, kPageApplyId));
        SendMessage(track, WMSG_LBUTTON_UP, 0, MAKELPARAM(rc.right - 2, y));
        Pump();
        Command(s, kPageApplyId, 0);
    });
    EXPECT_EQ(Word(areas.written[1], kTamperSensitivityOffset), 3);
}

// The privacy page makes its controls in the recorder's order: the area
// buttons, the all-zones button, then the four zones.
TEST_F(AreaPagesTest, ThePrivacyPagesControlsComeInTheirOrder) {
    const std::vector<intptr_t> order = {
        kPageApplyId,        kPageExitId,         kPrivacyChannelId,    kPrivacyEnableId,
        kPrivacyFillId,      kPrivacyClearId,     kPrivacyClearZonesId, kPrivacyZone1Id,
        kPrivacyZone1Id + 1, kPrivacyZone1Id + 2, kPrivacyZone1Id + 3,  kPageCopyId};
    WithPage(kPrivacyEntry, [&](settings_page& s) {
        std::vector<intptr_t> made;
        // Starts from 0 for the first child and stops at 0 or HWND_INVALID. Controls that are not
        // in the list, such as labels, are passed over, so the comparison fails on a missing,
        // doubled or misplaced id but not on an extra label.
        for (HWND h = GetNextChild(s.page, 0); h && h != HWND_INVALID; h = GetNextChild(s.page, h))
            if (std::find(order.begin(), order.end(), GetDlgCtrlID(h)) != order.end())
                made.push_back(GetDlgCtrlID(h));
        EXPECT_EQ(made, order);
    });
}

TEST_F(AreaPagesTest, PrivacyZonesComeFromTheirButtons) {
    ov_test::ChannelRecordDouble records;
    AreaDouble areas;
    // Three rectangles: the page has four zone buttons and must hide the last one. The grid's fill
    // button must be hidden too, as this is not a grid.
    areas.ability[1] = Zones(3);
    WithPage(kPrivacyEntry, [&](settings_page& s) {
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(Visible(s, kPrivacyZone1Id + k), k < 3) << k;
        EXPECT_TRUE(Visible(s, kPrivacyClearZonesId));
        EXPECT_FALSE(Visible(s, kPrivacyFillId));
        EXPECT_EQ(Text(s, kPrivacyZone1Id), find_caption(kPrivacysetSection, "addzone1"));
        // Zones 1 and 3, leaving a gap: zone 2 must keep its add caption and its empty entry,
        // which shows that each button works on its own entry and not on the next free one.
        Command(s, kPrivacyZone1Id);
        Command(s, kPrivacyZone1Id + 2);
        EXPECT_EQ(Text(s, kPrivacyZone1Id), find_caption(kPrivacysetSection, "clearzone1"));
        EXPECT_EQ(Text(s, kPrivacyZone1Id + 1), find_caption(kPrivacysetSection, "addzone2"));
        areas.calls.clear();
        Command(s, kPageApplyId, 0);
    });
    EXPECT_EQ(areas.calls, std::vector<std::string>({"privacy 1", "privacy 1"}));
    const channel_config& r = areas.written[1];
    // Zone 1 is 5 x 4 cells of 16 units, 80 x 64. Zone 3 is half the picture's width, 704 / 2 =
    // 352. A right edge of 0 marks the entry between them as empty.
    const area_entry z1 = Entry(r, kPrivacyAreaOffset, 0);
    EXPECT_EQ(z1.right, 80);
    EXPECT_EQ(z1.bottom, 64);
    EXPECT_EQ(Entry(r, kPrivacyAreaOffset, 1).right, 0);
    EXPECT_EQ(Entry(r, kPrivacyAreaOffset, 2).right, 352);
    // Clear all takes every zone and gives the buttons their add captions.
    WithPage(kPrivacyEntry, [&](settings_page& s) {
        Command(s, kPrivacyClearZonesId);
        EXPECT_EQ(Text(s, kPrivacyZone1Id), find_caption(kPrivacysetSection, "addzone1"));
    });
}

// A zone drawn over the view without a grid keeps its stored coordinates
// when it comes back unchanged.
TEST_F(AreaPagesTest, APrivacyZoneDrawnWithTheMouseRoundTrips) {
    ov_test::ChannelRecordDouble records;
    AreaDouble areas;
    areas.ability[1] = Zones(4);
    // Without a cell size the rectangle is not snapped, so the stored numbers come from the mouse
    // positions scaled to the picture, where a second conversion could shift them by rounding.
    areas.ability[1].cell_width = areas.ability[1].cell_height = 0;
    WithPage(kPrivacyEntry, [&](settings_page& s) {
        const RECT v = s.view;
        Drag(s, POINT{v.left + 20, v.top + 20}, POINT{v.left + 120, v.top + 100});
        EXPECT_TRUE(Enabled(s, kPageApplyId));
        Command(s, kPageApplyId, 0);
    });
    const area_entry drawn = Entry(areas.written[1], kPrivacyAreaOffset, 0);
    // Just the order of the edges is checked: the exact units depend on the size of the view.
    EXPECT_GT(drawn.right, drawn.left);
    EXPECT_GT(drawn.bottom, drawn.top);
    // The area double keeps its writes to itself. The record is handed over here so that the page
    // opened next reads the drawn zone back.
    records.record(1) = areas.written[1];
    WithPage(kPrivacyEntry, [&](settings_page& s) {
        // An edit that has nothing to do with the zone, made so that Apply has something to write.
        // The zone goes through the view and back without being touched.
        SendMessage(s.item(kPrivacyEnableId), BUTTON_SET_CHECK, 1, 0);
        Command(s, kPrivacyEnableId);
        Command(s, kPageApplyId, 0);
    });
    const area_entry again = Entry(areas.written[1], kPrivacyAreaOffset, 0);
    // Compared as lists so that a failure prints all four edges of both rectangles.
    EXPECT_EQ(std::vector<int>({again.left, again.top, again.right, again.bottom}),
              std::vector<int>({drawn.left, drawn.top, drawn.right, drawn.bottom}));
    EXPECT_EQ(Dword(areas.written[1], kPrivacyEnableOffset), 1u);
}

// The tab's paints, counted by a procedure in front of the page's own.
int g_paints = 0;
// The page's own procedure, kept while CountingProc is in front of it. It must be set before the
// replacement, since the first message that arrives is passed on through it.
WNDPROC g_pageProc = nullptr;
// Counts a paint and hands every message on unchanged, so the page behaves as it would without it.
LRESULT CountingProc(HWND tab, int message, WPARAM wParam, LPARAM lParam) {
    if (message == WMSG_PAINT) ++g_paints;
    return g_pageProc(tab, message, wParam, lParam);
}

// A hundred steps of a drag repaint the view on the even ones and once more
// when the queue idles, in both modes.
TEST_F(AreaPagesTest, AHundredDragStepsRepaintTheViewAtMostFiftyOneTimes) {
    // The pages must not paint for each mouse move: of 100 steps the 50 even ones may repaint, and
    // the idle queue adds one for the last position, hence 51.
    struct Case {
        const char* name;
        int entry;
        area_ability ability;
    } const cases[] = {
        {"tamper grid", kTamperEntry, Grid()},
        {"privacy rectangle", kPrivacyEntry, Zones(4)},
    };
    // Taken by value, because the ability is changed for the run and the table is const.
    for (Case c : cases) {
        SCOPED_TRACE(c.name);
        c.ability.cell_width = c.ability.cell_height = 0; // rectangles drawn freely
        ov_test::ChannelRecordDouble records;
        AreaDouble areas;
        areas.ability[1] = c.ability;
        g_paints = 0;
        WithPage(c.entry, [&](settings_page& s) {
            const RECT v = s.view;
            const int x = v.left + 10, y = v.top + 10;
            Mouse(s, WMSG_LBUTTON_DOWN, x, y);
            // Lets the paint caused by the press go by before counting starts.
            Pump();
            g_pageProc = GetWindowCallbackProc(s.page);
            SetWindowCallbackProc(s.page, CountingProc);
            for (int i = 1; i <= 100; ++i) {
                // Step 1 is at (20, 21) from the press, step 2 at (21, 21), step 3 at (21, 22):
                // one pixel along one axis each time, so no step repeats the last position. Step
                // 100 ends at (70, 70), where the button is let go.
                Mouse(s, WMSG_MOUSE_MOVE, x + 20 + i / 2, y + 20 + i / 2 + (i % 2));
                // Pumped after each step, because paints still waiting are merged into one. A
                // hundred moves sent in a row could otherwise stay under the limit whatever the
                // page asked for.
                Pump();
            }
            // Taken off before the release, so that the repaint of the finished region is not
            // counted.
            SetWindowCallbackProc(s.page, g_pageProc);
            Mouse(s, WMSG_LBUTTON_UP, x + 70, y + 70);
        });
        // Without this a page that never repainted during the drag would pass the limit below.
        EXPECT_GT(g_paints, 0);
        EXPECT_LE(g_paints, 51);
    }
}

// A button let go outside the tab reaches the page's main window as a
// non-client release: the drag ends there as it does on the tab, and the
// pointer moving on draws nothing more.
TEST_F(AreaPagesTest, AReleaseOnTheMainWindowEndsTheDrag) {
    struct Case {
        const char* name;
        int entry;
        area_ability ability;
    } const cases[] = {
        {"tamper grid", kTamperEntry, Grid()},
        {"privacy rectangle", kPrivacyEntry, Zones(4)},
    };
    for (Case c : cases) {
        SCOPED_TRACE(c.name);
        c.ability.cell_width = c.ability.cell_height = 0;
        ov_test::ChannelRecordDouble records;
        AreaDouble areas;
        areas.ability[1] = c.ability;
        WithPage(c.entry, [&](settings_page& s) {
            const RECT v = s.view;
            Mouse(s, WMSG_LBUTTON_DOWN, v.left + 10, v.top + 10);
            Mouse(s, WMSG_MOUSE_MOVE, v.left + 60, v.top + 50);
            // The region is not an edit while it is being dragged; Apply lights when the drag
            // ends. That makes it the sign, two lines on, that the release was understood.
            EXPECT_FALSE(Enabled(s, kPageApplyId));
            // Sent to the main window and not to the tab, with a position far outside the view.
            // The region must end at the last move, not here.
            SendMessage(s.window, WMSG_NC_LBUTTON_UP, HIT_OUT, MAKELPARAM(2000, 2000));
            EXPECT_TRUE(Enabled(s, kPageApplyId));
            // Applying puts Apply out again, so that if it is lit later on, the stray move or
            // release has made an edit.
            Command(s, kPageApplyId, 0);
            // A copy of the record's bytes, since the check is that they do not change.
            const wiped_bytes saved = s.record;
            Mouse(s, WMSG_MOUSE_MOVE, v.right - 5, v.bottom - 5);
            Mouse(s, WMSG_LBUTTON_UP, v.right - 5, v.bottom - 5);
            EXPECT_FALSE(Enabled(s, kPageApplyId)) << "a move after the release drew";
            EXPECT_EQ(s.record, saved);
        });
    }
}

// The channel list closing over the view repaints it; its other
// notifications do not.
TEST_F(AreaPagesTest, TheChannelListClosingRepaintsTheView) {
    struct Case {
        int entry;
        intptr_t combo;
        int code;
        bool repaints;
    } const cases[] = {
        {kTamperEntry, kTamperChannelId, COMBO_NOTE_CLOSEUP, true},
        {kPrivacyEntry, kPrivacyChannelId, COMBO_NOTE_CLOSEUP, true},
        {kTamperEntry, kTamperChannelId, COMBO_NOTE_DROPDOWN, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.entry << " code " << c.code);
        ov_test::ChannelRecordDouble records;
        AreaDouble areas;
        areas.ability[1] = Grid();
        WithPage(c.entry, [&](settings_page& s) {
            // Lets the paints of the opening page pass, so that those counted below come from the
            // notification.
            Pump();
            g_paints = 0;
            g_pageProc = GetWindowCallbackProc(s.page);
            SetWindowCallbackProc(s.page, CountingProc);
            Command(s, c.combo, c.code);
            // The paint is delivered from the queue, so it has to be pumped while the counting
            // procedure is still in place.
            Pump();
            SetWindowCallbackProc(s.page, g_pageProc);
            EXPECT_EQ(g_paints > 0, c.repaints) << g_paints;
        });
    }
}

// On a small main output the labels up to the page's switch take three
// tenths of their rows and the later ones the small output's share; the main
// outputs give every row the application's share.
TEST_F(AreaPagesTest, SmallMainOutputsShareTheRowsTheirOwnWay) {
    // Sets the application's share to 4 to 6 for this test, so a row that follows it has a label
    // of four tenths and can be told from the three tenths of the small output's first rows.
    ov_test::LayoutPatch share("commons", "zaduv_ctrl_scale", 4, 6, 0, 0);
    struct Row {
        intptr_t id;
        int tenths;
    };
    const struct {
        const char* name;
        int entry;
        int main;
        std::vector<Row> rows;
    } cases[] = {
        {"tamper, main output",
         kTamperEntry,
         2,
         {{kTamperChannelId, 4}, {kTamperEnableId, 4}, {kTamperLinkageId, 4}}},
        {"tamper, small output",
         kTamperEntry,
         0,
         {{kTamperChannelId, 3},
          {kTamperEnableId, 3},
          {kTamperLinkageId, 4},
          {kTamperSensitivityId, 4}}},
        {"privacy, small output",
         kPrivacyEntry,
         0,
         {{kPrivacyChannelId, 3}, {kPrivacyEnableId, 3}}},
    };
    // The index is global to the program, so each case puts it back. A failed assertion inside
    // WithPage leaves just the lambda, so the line that restores it is still reached.
    const int saved = MainDisplayIndex;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MainDisplayIndex = c.main;
        LogIn(frames_test::kAdmin);
        ov_test::ChannelRecordDouble records;
        WithPage(c.entry, [&](settings_page& s) {
            for (const Row& row : c.rows) {
                RECT label{}, control{};
                GetWindowRect(s.item(row.id + kLabelIdOffset), &label);
                GetWindowRect(s.item(row.id), &control);
                // A row runs from the label's left edge to the control's right edge. In a row 300
                // pixels wide, three tenths make a label of 90 and four tenths one of 120.
                EXPECT_EQ(label.right - label.left, (control.right - label.left) * row.tenths / 10)
                    << row.id;
            }
        });
        MainDisplayIndex = saved;
    }
}

TEST_F(AreaPagesTest, LookLikeRecorderPagesInBothLanguages) {
    struct Shot {
        int entry;
        const char* name;
        bool grid;
    } const shots[] = {
        {kTamperEntry, "videotamperset_grid", true},
        {kPrivacyEntry, "privacyset_zones", false},
    };
    for (const Shot& shot : shots) {
        for (const auto& [language, suffix] : {std::pair{1, "_en"}, std::pair{2, "_zh"}}) {
            const std::string name = std::string(shot.name) + suffix;
            SCOPED_TRACE(name);
            // The old view goes before the restart, and the host, the recorder and the login are
            // then made again in the order SetUp relies on, as each language is a fresh start.
            DropLiveView();
            RestartIn(language);
            live_ = MakeHost(RECT{0, 0, 1024, 768});
            Use(frames_test::Recorder{});
            LogIn(frames_test::kAdmin);
            ov_test::ChannelRecordDouble records;
            AreaDouble areas;
            areas.ability[1] = shot.grid ? Grid() : Zones(4);
            ov_test::RgbImage picture;
            WithPage(shot.entry, [&](settings_page& s) {
                const RECT v = s.view;
                if (shot.grid) {
                    Drag(s, POINT{v.left + 30, v.top + 30}, POINT{v.left + 120, v.top + 90});
                } else {
                    // Three of the four zones, so the picture shows both captions of the zone
                    // buttons: clear on the first three and add on the fourth.
                    Command(s, kPrivacyZone1Id);
                    Command(s, kPrivacyZone1Id + 1);
                    Command(s, kPrivacyZone1Id + 2);
                }
                // Painted and read while the page is open. The picture is declared outside so that
                // it can be compared after the page has closed.
                ov_test::PaintPage(s.window);
                picture = ov_test::PagePicture(s.window);
            });
            // Saved before the comparison, so the picture is there to look at when it does not
            // match.
            SaveScreenshot(name.c_str(), picture);
            ov_test::ExpectMatchesGolden(name.c_str(), picture);
        }
    }
}

// ---- On a real window: the camera frame opened on the tamper page, a grid
// drawn with the X pointer, then the privacy, PTZ and diagnosis pages chosen
// from the frame's column, each pictured.

constexpr const char* kChildMark = "OV_AREA_PAGES_XVFB_CHILD";
constexpr int kPtzEntry = 3;

// The section of the page the camera frame shows, "" when none.
std::string OpenSection() {
    // Asked again and again while the frame changes pages, when there may be no page for a moment;
    // that counts as "" and the waiting goes on.
    const hosted_page* hosted = hosted_page_of(cameramenu_state.page);
    return hosted && hosted->page ? hosted->page->section : "";
}

// The parent uses the result as a position in the host window, where it moves the X pointer.
POINT ScreenCentre(HWND window) {
    RECT rc{};
    GetClientRect(window, &rc);
    ClientToScreen(window, &rc.left, &rc.top);
    ClientToScreen(window, &rc.right, &rc.bottom);
    return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

// The PTZ page's parameter button, on the screen.
POINT SerialButton() {
    const HWND sheet = GetDlgItem(cameramenu_state.page, kPageSheetId);
    const HWND tab = static_cast<HWND>(SendMessage(sheet, SHEET_GET_PAGE, 0, 0));
    return ScreenCentre(GetDlgItem(tab, kPtzsetSerialId));
}

// Run only as the child of the test below: reports the live view's place
// and the column buttons ("ready ..."), that cells were drawn ("drawn"), and
// each page the frame opens ("opened <section>"), then waits to be ended.
TEST_F(AreaPagesTest, ChildWalksTheCameraPages) {
    // An ordinary run of all the tests comes past here as well and must not wait for a parent that
    // is not there.
    if (!getenv(kChildMark)) GTEST_SKIP() << "started by CameraPagesXvfb.WalkedOnARealWindow";
    ov_test::ChannelRecordDouble records;
    AreaDouble areas;
    for (int c = 1; c <= 12; ++c)
        areas.ability[c] = Grid();
    ov_test::WithAreaPage(kCameraArea, kTamperEntry, live_, [&](HWND window) {
        settings_page* s = settings_page_of(window);
        ASSERT_NE(s, nullptr);
        RECT v = s->view;
        // The parent knows nothing of the page's client coordinates, so both corners of the view
        // are turned into screen positions before they are reported.
        ClientToScreen(s->page, &v.left, &v.top);
        ClientToScreen(s->page, &v.right, &v.bottom);
        const HWND frame = cameramenu_state.frame;
        const POINT privacy = ScreenCentre(GetDlgItem(frame, kCameraItemBase + kPrivacyEntry));
        const POINT ptz = ScreenCentre(GetDlgItem(frame, kCameraItemBase + kPtzEntry));
        // Settles the page before the parent hears "ready", as the parent starts dragging at once.
        Pump();
        char line[160];
        std::snprintf(line, sizeof line, "ready %d %d %d %d %d %d %d %d", v.left, v.top, v.right,
                      v.bottom, privacy.x, privacy.y, ptz.x, ptz.y);
        xvfb_test::ReportToParent(line);
        // Looks the page up anew at each try. Row 3 will do as the sign: the parent's drag runs
        // from near the top of the view to its middle, across about half of the 18 rows.
        const auto drawn = [&] {
            settings_page* now = settings_page_of(cameramenu_state.page);
            return now && Dword(now->record_as<channel_config>(), kTamperAreaOffset + 3 * 12) != 0;
        };
        // On a timeout the child just leaves. The report the parent waits for does not come, and
        // the failure is raised there.
        if (!ov_test::WaitFor(drawn, std::chrono::seconds(30))) return;
        Pump();
        xvfb_test::ReportToParent("drawn");
        // The same order as the parent's clicks: each side waits for the other, so a different
        // order would leave both waiting until they time out.
        for (const char* section : {kPrivacysetSection, kPtzsetSection}) {
            if (!ov_test::WaitFor([&] { return OpenSection() == section; },
                                  std::chrono::seconds(30)))
                return;
            Pump();
            ov_test::PaintPage(cameramenu_state.page);
            // Asked for on the privacy page too, where it has no meaning. The parent overwrites it
            // with the numbers of the next report, the PTZ page's.
            const POINT serial = SerialButton();
            std::snprintf(line, sizeof line, "opened %s %d %d", section, serial.x, serial.y);
            xvfb_test::ReportToParent(line);
        }
        // The PTZ parameter dialog runs its own loop: a step that looks again
        // until it is up reports from inside it.
        const auto serialOpen = [] {
            // Checks for a dialog and for a title before comparing, because the step also runs
            // while another window, or none with a caption, is active.
            const char* title = GetWindowCaption(GetActiveWindow());
            return IsDialog(GetActiveWindow()) == 1 && title &&
                   std::string(title) == find_caption(kPtzsetSection, "win_ptzset_serial");
        };
        // Puts itself back at the front of the queue until the dialog is up. The queued copies
        // refer to look by reference, so this scope has to last until they have run; the wait at
        // the end sees to that.
        std::function<void()> look = [&] {
            if (!serialOpen()) {
                Steps().push_front(look);
                return;
            }
            ov_test::PaintPage(GetActiveWindow());
            xvfb_test::ReportToParent("opened serial");
            // Stays inside the dialog, which keeps it on the screen while the parent takes its
            // picture.
            ov_test::WaitToBeEnded(xvfb_test::kChildLifeBound);
        };
        Steps().push_back(look);
        PostNextStep(live_);
        ov_test::WaitFor([] { return Steps().empty(); }, std::chrono::seconds(30));
    });
}

// The child's test output comes through the same pipe, so lines that start otherwise are skipped.
// An empty read ends the search and gives "", which callers take as failure. The limit applies to
// each line read, not to the whole search.
std::string LineStarting(int fd, const std::string& word) {
    for (std::string line = xvfb_test::ReadLine(fd, 30000); !line.empty();
         line = xvfb_test::ReadLine(fd, 30000))
        if (line.rfind(word, 0) == 0) return line;
    return "";
}

// Plays the user from outside: starts an X server and this same program as its child, then takes
// turns with it. A mouse action is sent, and the next one waits until the child has reported what
// came of it.
TEST(CameraPagesXvfb, WalkedOnARealWindow) {
    using namespace xvfb_test;
    // The child runs this same binary; the mark keeps it from starting a child of its own.
    if (getenv(kChildMark)) GTEST_SKIP();
    for (const char* tool : {"Xvfb", "xdotool", "xwd"})
        if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed";
    // Declared before app and so destroyed after it: the server outlasts the program that draws on
    // it.
    Child server;
    const std::string display = StartXvfb(&server);
    ASSERT_FALSE(display.empty()) << "Xvfb did not report its display";
    char self[4096] = {};
    // readlink adds no terminator. The buffer is zeroed and one byte is held back, so the path
    // ends properly whatever its length.
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
    Child app;
    ASSERT_TRUE(Spawn({self, "--gtest_filter=AreaPagesTest.ChildWalksTheCameraPages"},
                      {"DISPLAY=" + display, "SDL_VIDEODRIVER=x11", std::string(kChildMark) + "=1"},
                      &app, 1));
    long v[4] = {}, p[4] = {};
    // All eight numbers must be there: the corners of the view, then the centres of the privacy
    // and PTZ buttons. When no line came, sscanf gets an empty string and the assertion fails with
    // its message.
    ASSERT_EQ(std::sscanf(LineStarting(app.out, "ready").c_str(),
                          "ready %ld %ld %ld %ld %ld %ld %ld %ld", &v[0], &v[1], &v[2], &v[3],
                          &p[0], &p[1], &p[2], &p[3]),
              8)
        << "the tamper page did not show under Xvfb";
    const std::string id = HostWindowId(display);
    ASSERT_FALSE(id.empty()) << "no window titled VorGUI";
    const std::string tool = "DISPLAY=" + display + " xdotool ";
    const auto to = [&](long x, long y) {
        return "mousemove --window " + id + " " + std::to_string(x) + " " + std::to_string(y);
    };
    // Leaves a picture for people to look at and compares it with nothing. A failed assertion
    // inside ends this function alone; the walk goes on.
    const auto shoot = [&](const char* name) {
        Screenshot shot;
        ASSERT_TRUE(ShootWindow(display, id, testing::TempDir() + name + ".xwd", &shot));
        ov_test::RgbImage image(shot.width, shot.height);
        image.pixels = shot.rgb;
        const std::string png = ov_test::ArtifactDir("screens") + "/" + name + ".png";
        ASSERT_TRUE(ov_test::WriteFileBytes(png, ov_test::Png(image)));
    };
    // A drag across the upper left of the view sets its cells.
    const long x0 = v[0] + 12, y0 = v[1] + 12, x1 = v[0] + (v[2] - v[0]) / 2,
               y1 = v[1] + (v[3] - v[1]) / 2;
    // The pointer passes through the middle of the path, so the program sees motion with the
    // button down before the end point is reached.
    ASSERT_EQ(system((tool + to(x0, y0) + " mousedown 1 " + to((x0 + x1) / 2, (y0 + y1) / 2) + " " +
                      to(x1, y1) + " mouseup 1")
                         .c_str()),
              0);
    ASSERT_FALSE(LineStarting(app.out, "drawn").empty()) << "the drag drew no cell";
    shoot("camera_walk_tamper");
    const struct {
        long x, y;
        const char* section;
        const char* picture;
    } steps[] = {{p[0], p[1], "privacyset", "camera_walk_privacy"},
                 {p[2], p[3], "ptzset", "camera_walk_ptz"}};
    long serial[2] = {};
    for (const auto& step : steps) {
        ASSERT_EQ(system((tool + to(step.x, step.y) + " click 1").c_str()), 0);
        const std::string opened = LineStarting(app.out, std::string("opened ") + step.section);
        ASSERT_FALSE(opened.empty()) << step.section << " did not open";
        // Reads what follows the section's name: in "opened ptzset 500 300" it skips 7 + 6
        // characters and takes 500 and 300. After the loop the PTZ page's numbers are left for the
        // last click.
        std::sscanf(opened.c_str() + std::strlen("opened ") + std::strlen(step.section), "%ld %ld",
                    &serial[0], &serial[1]);
        shoot(step.picture);
    }
    ASSERT_EQ(system((tool + to(serial[0], serial[1]) + " click 1").c_str()), 0);
    // This report comes from inside the dialog's own loop, so the dialog is already painted when
    // the picture is taken.
    ASSERT_FALSE(LineStarting(app.out, "opened serial").empty()) << "the PTZ dialog did not open";
    shoot("camera_walk_ptz_serial");
}

} // namespace
} // namespace dialogs_test
