// The camera menu's PTZ page in both forms and its serial settings dialog:
// the work buffers' clear rules, the page's start state in the menu and the
// dialog form, the serial dialog's rates, address range and copy coverage,
// OK writing every channel and clearing the PTZ data of channels whose
// protocol changed, and how the page and the dialog look.
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/camera/camera_device.h"
#include "app/camera/camera_menu.h"
#include "app/camera/caption_format.h"
#include "app/camera/ptz_panel.h"
#include "app/camera/ptzset_page.h"
#include "app/camera/ptzset_serial.h"
#include "app/common/captions.h"
#include "app/common/labelled_controls.h"
#include "app/core/display_state.h"
#include "app/core/riskpasswd_dialog.h"
#include "app/core/status_windows.h"
#include "app/core/event_hooks.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/trackbar.h"
#include "ov/input.h"
#include "ov/preview.h"
#include "ov/control.h"
#include "ov/window.h"
#include "ov/ctrl/propsheet.h"
#include "support/box_script.h"
#include "support/dialog_steps.h"
#include "support/layout_patch.h"
#include "support/menu_frame_fixture.h"
#include "support/page_check.h"
#include "support/save_failed_text.h"

namespace dialogs_test {
namespace {

// Drives the PTZ page and its serial dialog through window messages and checks what they leave in
// the work buffers, the auto bits and a device table answering from memory. The dialogs run their
// own message loops, so a test queues its steps first, and the call that opens the dialog returns
// once a step has closed it. Steps carry their findings out in locals that are checked afterwards.
// Lost PTZ data is measured by filling buffers with 0xAB and counting the zero bytes. The buffers,
// bits, device table and event hooks are reached through free functions, so the fixture and the
// double set them up and put them back around each test.
constexpr int kPtzEntry = 3;
// Channels 1 to 4 are analog and 5 to 12 are IP, so 13 is the first number out of range and 5 the
// first IP channel; the cases below probe these edges.
constexpr int kChannels = 12; // 4 analog, 8 IP

// Serial records, protocols and the rate list of a recorder double.
class SerialDouble {
  public:
    // Starts from the current device table and replaces five entries, so other calls behave as
    // before. The entries are plain function pointers whose lambdas can capture nothing; they
    // reach the object through g_self, which allows one live double at a time.
    SerialDouble() {
        g_self = this;
        table_ = camera_pages_device();
        // A channel no test has filled gets a zeroed record, because the map's operator[] creates
        // it on first use.
        table_.read_serial = [](int channel, ptz_serial_config* out) {
            *out = g_self->stored[channel];
            return 0;
        };
        // The attempt is logged before the refusal is looked up, so written also lists refused
        // channels. A refusal returns its code and leaves the stored record as it was.
        table_.write_serial = [](int channel, const ptz_serial_config* r) {
            g_self->written.push_back(channel);
            if (g_self->refused.count(channel)) return g_self->refused[channel];
            g_self->stored[channel] = *r;
            return 0;
        };
        table_.read_protocols = [](ptz_protocol_list* out) {
            *out = g_self->protocols;
            return 0;
        };
        table_.read_address_range = [](int, uint8_t* lo, uint8_t* hi) {
            *lo = g_self->lowest;
            *hi = g_self->highest;
            return 0;
        };
        // With rates_fail set the list stays untouched and the call answers -1; otherwise the
        // simulator's own rates pass through.
        table_.read_baud_rates = [](mode_list_entry* list, int kind) {
            return g_self->rates_fail ? -1 : sim_get_baud_rates(list, kind);
        };
        // Installs the address of a member, so the double must stay alive and in place while any
        // page or dialog may call the device.
        set_camera_page_device(&table_);
    }
    // The table is uninstalled before g_self is cleared, so no installed entry is left pointing at
    // a null object.
    ~SerialDouble() {
        set_camera_page_device(nullptr);
        g_self = nullptr;
    }
    // Entries keep the order in which they are added, and a test picks one by that position: after
    // 7 and 9 are added, selection 1 is protocol 9.
    void AddProtocol(int id, const char* name) {
        ptz_protocol_entry& e = protocols.entries[protocols.count++];
        e.id = id;
        std::strncpy(e.name, name, sizeof e.name);
    }
    // Keyed by channel number from 1, as the dialog passes it, not by a zero-based index.
    std::map<int, ptz_serial_config> stored;
    std::map<int, int> refused; // a channel's write answers this, keeping nothing
    std::vector<int> written;
    ptz_protocol_list protocols{};
    // Both ends are inclusive. Left at 0..0, the range accepts address 0 and refuses address 1.
    uint8_t lowest = 0, highest = 0;
    bool rates_fail = false;

  private:
    camera_page_device table_{};
    // Set by the constructor and cleared by the destructor; a second double made while the first
    // lives would take over the first one's calls.
    static inline SerialDouble* g_self = nullptr;
};

// Logs the administrator in on a simulated recorder and holds one PTZ work buffer per channel for
// the length of a test. Its helpers fill and measure those buffers, run the serial dialog with
// scripted steps and stand in for the channel chooser behind the Copy button.
class PtzsetTest : public frames_test::FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        Use(frames_test::Recorder{});
        LogIn(frames_test::kAdmin);
        ASSERT_EQ(ptzset_alloc_buffers(kChannels), kChannels);
        // The auto bits live outside the fixture, so a bit left on by an earlier test would turn
        // this test's first toggle into a switch off.
        ptzset_clear_auto();
    }
    void TearDown() override {
        ptzset_free_buffers();
        // Drops the hook table that CopyTo may have installed, so a later test does not get this
        // one's channel choice.
        set_event_hooks(nullptr);
        FrameTest::TearDown();
    }
    static void Fill(int channel, uint8_t value) {
        std::memset(ptzset_channel_buffer(channel), value, kPtzBufferSize);
    }
    // The count equals the bytes cleared only if the buffer was first filled with a value other
    // than zero, as the tests do with 0xAB.
    static int ZeroBytes(int channel) {
        const uint8_t* b = ptzset_channel_buffer(channel);
        int n = 0;
        for (size_t i = 0; i < kPtzBufferSize; ++i)
            n += b[i] == 0;
        return n;
    }
    // Runs the serial dialog for channel with steps inside its loop; the
    // dialog's window is given to every step.
    int RunSerial(int channel, std::vector<std::function<void(HWND)>> steps) {
        // Steps left over from an earlier run would otherwise be played into this dialog.
        Steps().clear();
        // The active window is asked for when the step runs, since the dialog does not exist yet
        // while the steps are queued.
        for (auto& step : steps)
            Steps().push_back([step] { step(GetActiveWindow()); });
        // The first step has to be posted before the dialog is created: the create call runs the
        // dialog's loop and comes back only when the dialog has ended.
        PostNextStep(live_);
        const int code = ptzset_serial_create(live_, channel);
        Pump();
        Steps().clear();
        return code;
    }
    // Posted rather than sent, so the step returns before OK is handled. A box raised by OK then
    // runs its loop outside this step, and the next step can answer it.
    static void Ok(HWND dialog) { PostMessage(dialog, WMSG_COMMAND, DIALOG_ID_OK, 0); }
    static void Address(HWND dialog, const char* text) {
        SetWindowText(GetDlgItem(dialog, kSerialAddressId), text);
    }
    // Static because the hook's lambda can capture nothing and has to find the chosen channels
    // somewhere.
    static std::vector<int> Chosen;
    // Makes the Copy button's channel chooser answer at once with these channels instead of
    // opening. Call it before the dialog runs; a later call replaces the choice.
    static void CopyTo(std::vector<int> channels) {
        Chosen = std::move(channels);
        static event_hooks events = kEventStandIn;
        // Channel c is bit c - 1 of the set: channels 2 and 3 set bits 1 and 2.
        events.copy_to_channels = [](HWND, int, int, big_bit* out) {
            big_bit_zero(out);
            for (int c : Chosen)
                big_bit_set(out, static_cast<uint32_t>(c - 1));
        };
        set_event_hooks(&events);
    }
};
std::vector<int> PtzsetTest::Chosen;

// A channel's buffer is 32 patrol slots of 1536 bytes, 49152 in all. Patrol numbers start at 1, so
// 33 is past the last slot. Channel 0 stands for all channels but clears only their first slots,
// while a single channel's number clears its whole buffer.
TEST_F(PtzsetTest, TheWorkBuffersClearByTheirRules) {
    struct Case {
        const char* name;
        std::function<void()> clear;
        std::vector<int> zeroes; // zero bytes per channel 1..4
    } const cases[] = {
        {"patrol 3 of channel 2", [] { ptzset_clear_patrol(2, 3); }, {0, 1536, 0, 0}},
        {"patrol 33 is none", [] { ptzset_clear_patrol(2, 33); }, {0, 0, 0, 0}},
        {"channel 0: every first slot",
         [] { ptzset_clear_channel_data(0); },
         {1536, 1536, 1536, 1536}},
        {"channel 3 whole", [] { ptzset_clear_channel_data(3); }, {0, 0, 49152, 0}},
        {"channel 13 is none", [] { ptzset_clear_channel_data(13); }, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All four buffers are refilled for each case, so zeroes from the case before are not
        // counted and a clear that strays into a neighbour shows up.
        for (int ch = 1; ch <= 4; ++ch)
            Fill(ch, 0xAB);
        c.clear();
        for (int ch = 1; ch <= 4; ++ch)
            EXPECT_EQ(ZeroBytes(ch), c.zeroes[ch - 1]) << ch;
    }
    // Patrol 3's slot is bytes 3072..4607.
    Fill(1, 0xAB);
    // Patrol 3 starts at (3 - 1) * 1536 = 3072 and ends before 4608. The bytes on either side of
    // both edges catch a slot that is shifted or one byte too long.
    ptzset_clear_patrol(1, 3);
    EXPECT_EQ(ptzset_channel_buffer(1)[3071], 0xAB);
    EXPECT_EQ(ptzset_channel_buffer(1)[3072], 0);
    EXPECT_EQ(ptzset_channel_buffer(1)[4607], 0);
    EXPECT_EQ(ptzset_channel_buffer(1)[4608], 0xAB);
}

TEST_F(PtzsetTest, AutoBitsFollowTheirChannelsAndNoChannelTogglesNothing) {
    // 0 and 13 lie just outside the channels in use. The loop then reads the whole bit set, so a
    // toggle that landed on some other channel would be seen too.
    ptzset_toggle_auto(0);
    ptzset_toggle_auto(kChannels + 1);
    for (int c = 1; c <= kPtzChannelBits; ++c)
        EXPECT_FALSE(ptzset_auto_on(c)) << c;
    ptzset_toggle_auto(5);
    ptzset_toggle_auto(6);
    EXPECT_TRUE(ptzset_auto_on(5));
    // Clearing a channel's PTZ data switches off its auto bit as well and leaves its neighbour's
    // alone; channel 0 switches off those still on.
    ptzset_clear_channel_data(5);
    EXPECT_FALSE(ptzset_auto_on(5));
    EXPECT_TRUE(ptzset_auto_on(6));
    ptzset_clear_channel_data(0);
    EXPECT_FALSE(ptzset_auto_on(6));
}

TEST_F(PtzsetTest, TheMenuFormStartsAtSpeedFourWithEveryOperationOff) {
    // The request count starts from zero here so that the check after the page has closed, one
    // capability request, covers just this opening.
    sim_reset_camera_requests();
    ov_test::WithAreaPage(kCameraArea, kPtzEntry, live_, [&](HWND window) {
        EXPECT_EQ(ptzset_opened_from_menu(MainDisplayIndex), 1);
        const HWND sheet = GetDlgItem(window, kPageSheetId);
        const HWND tab = static_cast<HWND>(SendMessage(sheet, SHEET_GET_PAGE, 0, 0));
        ASSERT_TRUE(IsWindow(tab));
        EXPECT_EQ(ptzset_current_channel(), 1);
        EXPECT_EQ(SendDlgItemMessage(tab, kPtzsetSpeedId, TRACKBAR_GET_POS, 0, 0), 4);
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(tab, kPtzsetLiveId)));
        // The id range has gaps and contains a label. Ids without a control and the label are
        // passed over, and whatever else exists must be disabled.
        for (intptr_t id = kPtzsetPresetSetId; id <= kPtzsetScanRightId; ++id)
            if (id != kPtzsetScanLabelId && IsWindow(GetDlgItem(tab, id)))
                EXPECT_FALSE(IsWindowEnabled(GetDlgItem(tab, id))) << id;
        // The pad's auto button toggles the channel's bit.
        SendMessage(tab, WMSG_COMMAND, MAKEWPARAM(kPtzsetAutoId, BUTTON_NOTE_PUSHED), 0);
        EXPECT_TRUE(ptzset_auto_on(1));
        // The speed bar's changes are the page's speed.
        SendDlgItemMessage(tab, kPtzsetSpeedId, TRACKBAR_SET_POS, 6, 0);
        // The note is sent by the test itself, standing for a user's drag; the page takes its
        // speed from the bar on this note.
        SendMessage(tab, WMSG_COMMAND, MAKEWPARAM(kPtzsetSpeedId, TRACKBAR_NOTE_CHANGED), 0);
        EXPECT_EQ(ptzset_speed(), 6);
        // No preset number passes, and no box says so: the field takes the focus.
        SendMessage(tab, WMSG_COMMAND, MAKEWPARAM(kPtzsetPresetSetId, BUTTON_NOTE_CLICKED), 0);
        EXPECT_EQ(GetFocusChild(tab), GetDlgItem(tab, kPtzsetPresetNoId));
    });
    EXPECT_EQ(sim_camera_request_count(SIM_REQUEST_PTZ_CAPABILITY), 1);
}

// A zoom, focus or iris label takes the widest caption, never less than
// designed, and is cut so that the strip picture beside it ends inside the
// control frame.
TEST(PtzsetGeometry, StripWidths) {
    // The room for a label is right - strip - x. At x 620 that is 718 - 38 - 620 = 60, so a widest
    // caption of 70 is cut to 60. At 640 it is 40, below the design, and at 700 it is -20, which
    // becomes 0. At 500 there is room for 180 and the 70 stands.
    struct Case {
        const char* name;
        int widest, designed, x, strip, right;
        int width;
    } const cases[] = {
        {"a narrow caption keeps the design", 40, 60, 620, 38, 718, 60},
        {"a wide caption widens", 70, 60, 500, 38, 718, 70},
        {"cut at the frame's edge", 70, 60, 620, 38, 718, 60},
        {"cut below the design", 70, 60, 640, 38, 718, 40},
        {"no room at all", 70, 60, 700, 38, 718, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ptzset_strip_width(c.widest, c.designed, c.x, c.strip, c.right), c.width)
            << c.name;
}

// A control's rectangle in its parent's client coordinates.
RECT ClientRectIn(HWND, HWND child) {
    // GetWindowRect gives a child's rectangle relative to its parent here, so the result can be
    // compared with layout positions without conversion.
    RECT rc{};
    GetWindowRect(child, &rc);
    return rc;
}

// The PTZ controls sit on the sheet's first page, so ids are looked up in that page and not in the
// window holding the sheet.
HWND PtzTab(HWND window) {
    const HWND sheet = GetDlgItem(window, kPageSheetId);
    return static_cast<HWND>(SendMessage(sheet, SHEET_GET_PAGE, 0, 0));
}

// The control area stands at its design place moved by the offset, whose y
// follows the screen's height (576 lines on a PAL auxiliary output against
// 480 designed); the pictures and strips move with it, the rest does not.
TEST_F(PtzsetTest, TheControlAreaMovesByItsOffset) {
    // The patched offset is 6 across and 10 down. Display 0 stretches the y part, 10 * 576 / 480 =
    // 12, while display 2 keeps 10; the x part is 6 on both.
    ov_test::LayoutPatch offset(kPtzsetSection, "ctrl_btn_offset", 6, 10, 450, 0);
    const struct {
        int display;
        POINT moved;
    } displays[] = {{2, POINT{6, 10}}, {0, POINT{6, 12}}};
    for (const auto& d : displays) {
        const POINT p = ptzset_control_offset(d.display);
        EXPECT_EQ(p.x, d.moved.x) << d.display;
        EXPECT_EQ(p.y, d.moved.y) << d.display;
    }
    ov_test::WithAreaPage(kCameraArea, kPtzEntry, live_, [&](HWND window) {
        const HWND sheet = GetDlgItem(window, kPageSheetId);
        const HWND tab = static_cast<HWND>(SendMessage(sheet, SHEET_GET_PAGE, 0, 0));
        ASSERT_TRUE(IsWindow(tab));
        // The expected shift further down is 10 and not 12, so the page must open on a display
        // that does not stretch the offset. The serial button is the row that must stay at its
        // layout place.
        const struct {
            const char* key;
            intptr_t id;
            bool moves;
        } rows[] = {
            {"lefttop", 256, true},
            {"irisduce", 273, true},
            {"zoom", 512, true},
            {"ptzspeed", kPtzsetSpeedId + kLabelIdOffset, true},
            {"485set", kPtzsetSerialId, false},
        };
        for (const auto& row : rows) {
            const ControlResource* r = layout_record(kPtzsetSection, row.key);
            ASSERT_NE(r, nullptr) << row.key;
            const RECT rc = ClientRectIn(tab, GetDlgItem(tab, row.id));
            EXPECT_EQ(rc.left, r->x + (row.moves ? 6 : 0)) << row.key;
            EXPECT_EQ(rc.top, r->y + (row.moves ? 10 : 0)) << row.key;
        }
    });
}

// The strips are as wide as designed or as the widest caption, cut at the
// control frame; the speed row grows by what the zoom strip grew.
TEST_F(PtzsetTest, TheStripsTakeTheWidestCaptionAndTheSpeedRowFollows) {
    // With the figures used in StripWidths, a strip moved from 620 to 626 has 718 - 38 - 626 = 54
    // left, the width expected of the second case.
    const struct {
        const char* name;
        int offset;
        int width; // of every strip; 0: the widest caption or the design
    } cases[] = {
        {"as designed", 0, 0},
        {"moved right: cut at the frame", 6, 54},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ov_test::LayoutPatch offset(kPtzsetSection, "ctrl_btn_offset", c.offset, 0, 450, 0);
        ov_test::WithAreaPage(kCameraArea, kPtzEntry, live_, [&](HWND window) {
            const HWND tab = PtzTab(window);
            ASSERT_TRUE(IsWindow(tab));
            int widest = 0;
            // The three strips share one width, so the widest of their captions decides for all of
            // them. Each text is measured through its own control.
            for (intptr_t id : {512, 513, 514}) {
                SIZE extent{};
                const char* text = GetWindowCaption(GetDlgItem(tab, id));
                ControlTextExtent(GetDlgItem(tab, id), text, static_cast<int>(std::strlen(text)),
                                  &extent);
                widest = std::max(widest, static_cast<int>(extent.cx));
            }
            const int designed = layout_record(kPtzsetSection, "zoom")->w;
            const int expected = c.width ? c.width : std::max(widest, designed);
            for (intptr_t id : {512, 513, 514}) {
                const RECT strip = ClientRectIn(tab, GetDlgItem(tab, id));
                EXPECT_EQ(strip.right - strip.left, expected) << id;
            }
            const RECT zoom = ClientRectIn(tab, GetDlgItem(tab, 512));
            const RECT label = ClientRectIn(tab, GetDlgItem(tab, kPtzsetSpeedId + kLabelIdOffset));
            const RECT bar = ClientRectIn(tab, GetDlgItem(tab, kPtzsetSpeedId));
            // The row runs from the label's left edge to the bar's right edge. A strip cut below
            // its design makes the added difference negative, and the row shrinks by as much.
            EXPECT_EQ(bar.right - label.left, layout_record(kPtzsetSection, "ptzspeed")->w +
                                                  (zoom.right - zoom.left) - designed);
        });
    }
}

// On a small main output the channel row's label takes three tenths and the
// later rows the small output's share; the main outputs give every row the
// application's share.
TEST_F(PtzsetTest, SmallMainOutputsShareTheRowsTheirOwnWay) {
    // The shares are 4 tenths for the label and 6 for the control. The channel row on display 0 is
    // expected to ignore them and use 3.
    ov_test::LayoutPatch share("commons", "zaduv_ctrl_scale", 4, 6, 0, 0);
    const struct {
        int main;
        int channel, preset, speed; // tenths of the row the label takes
    } cases[] = {{2, 4, 4, 4}, {0, 3, 4, 4}};
    const int saved = MainDisplayIndex;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.main);
        // Switched before the login and the opening of the page, so both work with the new main
        // output.
        MainDisplayIndex = c.main;
        LogIn(frames_test::kAdmin);
        ov_test::WithAreaPage(kCameraArea, kPtzEntry, live_, [&](HWND window) {
            const HWND sheet = GetDlgItem(window, kPageSheetId);
            const HWND tab = static_cast<HWND>(SendMessage(sheet, SHEET_GET_PAGE, 0, 0));
            ASSERT_TRUE(IsWindow(tab));
            const struct {
                intptr_t id;
                int tenths;
            } rows[] = {{kPtzsetChannelId, c.channel},
                        {kPtzsetPresetNoId, c.preset},
                        {kPtzsetSpeedId, c.speed}};
            for (const auto& row : rows) {
                const RECT label = ClientRectIn(tab, GetDlgItem(tab, row.id + kLabelIdOffset));
                const RECT control = ClientRectIn(tab, GetDlgItem(tab, row.id));
                const int w = control.right - label.left;
                // Multiplied before dividing, because tenths / 10 alone would be 0 in integers. A
                // row 255 wide with 4 tenths gives a label of 102.
                EXPECT_EQ(label.right - label.left, w * row.tenths / 10) << row.id;
            }
        });
        // Put back after each case. A failed ASSERT in the lambda leaves only the lambda, so this
        // line is still reached.
        MainDisplayIndex = saved;
    }
}

// The "PTZ" button runs the live PTZ panel over the display's quick menu
// with the PTZ status window up; a user whose record is missing passes the
// risky-password dialog first, and its close-all ends the step there.
TEST_F(PtzsetTest, TheLiveControlRunsThePanelAfterTheRiskyPasswordStep) {
    // seen lists the windows in the order they must come up. riskClose travels as the close
    // message's LPARAM: 0 lets the panel follow, and CLOSE_ALL_CODE ends the sequence after the
    // password dialog.
    const struct {
        const char* name;
        bool missing;
        LPARAM riskClose; // the risky-password dialog's close code
        std::vector<std::string> seen;
    } cases[] = {
        {"record present", false, 0, {"panel"}},
        {"record missing, skipped", true, 0, {"risk", "panel"}},
        {"record missing, closed by a close-all", true, CLOSE_ALL_CODE, {"risk"}},
    };
    // The owner stands in for the live view's window, over which the quick
    // menu and the status window are made.
    DropLiveView();
    // The extended style makes this host the display's preview window, which the next check
    // confirms.
    live_ = MakeHost(RECT{0, 0, 1024, 768}, 0, WEXSTYLE_OVER_PREVIEW);
    ASSERT_EQ(GetPreviewWindow(MainDisplayIndex), live_);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A query answering 1 reports the record as missing. The unary plus turns the lambda into
        // a function pointer, without which the conditional could not pair it with nullptr.
        set_ptzset_user_record_query(c.missing ? +[] { return 1; } : nullptr);
        std::vector<std::string> seen;
        bool statusUp = false, quickHidden = false;
        ov_test::WithAreaPage(kCameraArea, kPtzEntry, live_, [&](HWND window) {
            const HWND sheet = GetDlgItem(window, kPageSheetId);
            const HWND tab = static_cast<HWND>(SendMessage(sheet, SHEET_GET_PAGE, 0, 0));
            ASSERT_TRUE(IsWindow(tab));
            const int display = CurrentDisplayIndex;
            // One step serves both windows: it closes whichever is up, and after the password
            // dialog it queues itself again for the panel. When a close-all means no panel comes,
            // the copy left in the queue is cleared below.
            std::function<void()> look = [&] {
                if (IsWindow(riskpasswd_window())) {
                    seen.push_back("risk");
                    SendMessage(riskpasswd_window(), WMSG_CLOSE, 0, c.riskClose);
                    Steps().push_back(look);
                } else if (const HWND panel = get_ptz_panel_window(); IsWindow(panel)) {
                    seen.push_back("panel");
                    statusUp = IsWindow(ptzstatus_window(display)) != 0;
                    // A quick menu that does not exist counts as hidden. It is read while the
                    // panel is still open, because closing the panel may change it.
                    const HWND quick = get_left_menu_window(display);
                    quickHidden = !IsWindow(quick) || !IsWindowVisible(quick);
                    SendMessage(panel, WMSG_CLOSE, 0, 0);
                }
            };
            Steps().clear();
            Steps().push_back(look);
            // Queued before the button is pressed: the command is sent, and the dialogs it opens
            // run their loops before it returns.
            PostNextStep(live_);
            SendMessage(tab, WMSG_COMMAND, MAKEWPARAM(kPtzsetLiveId, BUTTON_NOTE_CLICKED), 0);
            Pump();
            Steps().clear();
            EXPECT_TRUE(IsWindowVisible(window));
        });
        EXPECT_EQ(seen, c.seen);
        // A sequence that ended at the password dialog never looked at the status window or the
        // quick menu, so their flags say nothing there.
        if (!seen.empty() && seen.back() == "panel") {
            EXPECT_TRUE(statusUp);
            EXPECT_TRUE(quickHidden);
        }
    }
    set_ptzset_user_record_query(nullptr);
    const HWND quick = get_left_menu_window(MainDisplayIndex);
    // The quick menu goes before the window it was made over. A plain host then takes live_'s
    // place, so the fixture does not tear down a destroyed window.
    if (IsMainWindow(quick)) DestroyMainWindowIndirect(quick);
    DestroyPreviewWindow(live_);
    MainWindowThreadCleanup(live_);
    live_ = MakeHost(RECT{0, 0, 1024, 768});
}

TEST_F(PtzsetTest, TheDialogFormTakesThePanelsSpeedAndClosesOnEscape) {
    ptzplay_reset_state();
    // Set in the panel's own bits, not the page's. Finding it through ptzset_auto_on at the end
    // shows that the dialog form takes over the panel's auto state along with its speed.
    ptzplay_toggle_channel_bit(kPtzSetAuto, 2);
    // Starts as the opposite of what is expected, so the test fails if the step never runs.
    bool liveShown = true;
    int speed = 0;
    Steps().clear();
    Steps().push_back([&] {
        const HWND dialog = GetActiveWindow();
        const HWND sheet = GetDlgItem(dialog, kPageSheetId);
        const HWND tab = static_cast<HWND>(SendMessage(sheet, SHEET_GET_PAGE, 0, 0));
        liveShown = IsWindowVisible(GetDlgItem(tab, kPtzsetLiveId)) != 0;
        speed = static_cast<int>(SendDlgItemMessage(tab, kPtzsetSpeedId, TRACKBAR_GET_POS, 0, 0));
        SendMessage(dialog, WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
    });
    PostNextStep(live_);
    // Returns only after the step's Escape has ended the dialog, so the values read by the step
    // are ready below.
    ptzset_page.open_dialog(live_);
    Pump();
    Steps().clear();
    EXPECT_EQ(ptzset_opened_from_menu(MainDisplayIndex), 0);
    EXPECT_FALSE(liveShown);
    EXPECT_EQ(speed, ptzplay_speed());
    EXPECT_TRUE(ptzset_auto_on(2));
}

TEST_F(PtzsetTest, TheBaudComboListsTheCapabilityOrEveryRate) {
    SerialDouble recorder;
    const std::vector<std::string> model{"2400",  "4800",  "9600",  "19200",
                                         "38400", "57600", "115200"};
    EXPECT_EQ(ptzset_serial_rates(), model);
    // The same double now fails the capability call, and the function falls back to its full list
    // of 15 rates.
    recorder.rates_fail = true;
    const std::vector<std::string> all = ptzset_serial_rates();
    ASSERT_EQ(all.size(), 15u);
    EXPECT_EQ(all.front(), "50");
    EXPECT_EQ(all[13], "76800");
}

TEST_F(PtzsetTest, TheAddressRangeIsSwappedRightToLeftAndFormatsAreChecked) {
    EXPECT_EQ(ptzset_serial_range_text(0, 0, false), "Address range: 0~0");
    EXPECT_EQ(ptzset_serial_range_text(1, 255, false), "Address range: 1~255");
    EXPECT_EQ(ptzset_serial_range_text(1, 255, true), "Address range: 255~1");
    // A caption is formatted only if its conversions are %d and match the number of values; %% is
    // not counted as one. Otherwise the text comes out unchanged, since a %s or %n in a caption
    // would make the formatter treat a number as a pointer.
    struct Case {
        const char* caption;
        const char* want;
    } const cases[] = {
        {"%d to %d", "1 to 2"},
        {"%d%% %d", "1% 2"},
        {"%s to %d", "%s to %d"}, // a string conversion is never formatted
        {"%d", "%d"},             // one number short
        {"%d %d %d", "%d %d %d"},
        {"%n%d", "%n%d"},
    };
    const int values[2] = {1, 2};
    for (const Case& c : cases) {
        char out[64];
        format_caption_numbers(out, sizeof out, c.caption, values, 2);
        EXPECT_STREQ(out, c.want) << c.caption;
    }
}

TEST_F(PtzsetTest, ACopyCoversEveryOtherAnalogChannelAndTheIpChannelsOfTheSet) {
    const auto set = [](std::vector<int> channels) {
        big_bit b{};
        big_bit_zero(&b);
        for (int c : channels)
            big_bit_set(&b, static_cast<uint32_t>(c - 1));
        return b;
    };
    // With 4 analog channels the copy must hold each of them but the current one, plus the IP
    // channels named in the set. IP channels are numbered on from the analog ones, so channel 6 is
    // bit 5 in both sets.
    struct Case {
        const char* name;
        std::vector<int> copied;
        int current;
        std::vector<int> ip_set;
        bool covers;
    } const cases[] = {
        {"every other analog channel", {2, 3, 4}, 1, {}, true},
        {"one analog channel missing", {2, 3}, 1, {}, false},
        {"an IP channel of the set missing", {2, 3, 4}, 1, {6}, false},
        {"the IP channel of the set too", {2, 3, 4, 6}, 1, {6}, true},
        {"the current channel is never needed", {1, 2, 3}, 4, {}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ptzset_serial_covers_all(set(c.copied), c.current, 4, 8, set(c.ip_set)), c.covers)
            << c.name;
}

// Address 1 is out of the 0..0 range: the box says so and the dialog stays;
// address 0 passes and OK closes it.
TEST_F(PtzsetTest, AnAddressOutsideTheRangeKeepsTheDialogOpen) {
    SerialDouble recorder;
    std::string box;
    // Remembered from the first step because the box's step needs the window the box stands over,
    // and the last step checks that the same dialog is still open.
    HWND dialog = 0;
    RunSerial(1, {
                     [&](HWND d) {
                         dialog = d;
                         Address(d, "1");
                         Ok(d);
                     },
                     [&](HWND) { AnswerBoxOver(dialog, 0, &box); },
                     [&](HWND d) {
                         EXPECT_EQ(d, dialog);
                         Address(d, "0");
                         Ok(d);
                     },
                 });
    char expected[160];
    std::snprintf(expected, sizeof expected, find_caption(kPtzsetSection, "exceed"), 0, 0);
    EXPECT_EQ(box, expected);
    // Two OKs but a single write: the refused address stopped the first before anything reached
    // the device.
    EXPECT_EQ(recorder.written, std::vector<int>{1});
}

// Copy to channels 2 and 3 with another protocol, then OK: the three
// channels are written; channels 2 and 3 lose their whole PTZ data, the
// others keep theirs. A copy to every other analog channel clears only the
// first slot of every channel.
TEST_F(PtzsetTest, OkClearsThePtzDataOfChannelsWhoseProtocolChanged) {
    // Copying to 2 and 3 leaves channel 4 out, so each changed channel is cleared whole. Copying
    // to 2, 3 and 4 covers every analog channel and takes the channel 0 rule: 1536 bytes go from
    // each channel, IP channel 5 included, while current channel 1 still loses all 49152.
    struct Case {
        const char* name;
        std::vector<int> copy;
        std::vector<int> zeroes; // zero bytes of channels 1..5
    } const cases[] = {
        {"channels 2 and 3", {2, 3}, {49152, 49152, 49152, 0, 0}},
        {"every analog channel", {2, 3, 4}, {49152, 1536, 1536, 1536, 1536}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so the stored records and the write log start empty.
        SerialDouble recorder;
        recorder.AddProtocol(7, "alpha");
        recorder.AddProtocol(9, "beta");
        for (int ch = 1; ch <= 5; ++ch) {
            recorder.stored[ch].protocol = 7;
            Fill(ch, 0xAB);
        }
        CopyTo(c.copy);
        RunSerial(1, {[&](HWND d) {
                      // Selection 1 is the protocol added second, 9, while all the records hold 7,
                      // so each channel written counts as changed.
                      SendDlgItemMessage(d, kSerialProtocolId, COMBO_SET_CUR_SEL, 1, 0);
                      // Copy and OK are both posted and are handled in that order, so the channel
                      // set is in place when OK writes.
                      PostMessage(d, WMSG_COMMAND, kPageCopyId, 0);
                      Ok(d);
                  }});
        // The dialog's own channel is written first, then the copies in rising order.
        std::vector<int> want{1};
        want.insert(want.end(), c.copy.begin(), c.copy.end());
        EXPECT_EQ(recorder.written, want);
        EXPECT_EQ(recorder.stored[2].protocol, 9);
        for (int ch = 1; ch <= 5; ++ch)
            EXPECT_EQ(ZeroBytes(ch), c.zeroes[ch - 1]) << ch;
    }
}

// A write refused for one copied channel is reported; a channel whose write
// went through with another protocol still loses its PTZ data.
TEST_F(PtzsetTest, APartlyRefusedOkStillClearsTheChannelsItWrote) {
    SerialDouble recorder;
    recorder.AddProtocol(7, "alpha");
    recorder.AddProtocol(9, "beta");
    for (int ch = 1; ch <= 3; ++ch) {
        recorder.stored[ch].protocol = 7;
        Fill(ch, 0xAB);
    }
    // Channel 3 keeps its record with protocol 7, so its PTZ data still fits and must survive,
    // while channels 1 and 2 are cleared whole.
    recorder.refused[3] = -1;
    CopyTo({2, 3});
    std::string box;
    HWND dialog = 0;
    RunSerial(1, {[&](HWND d) {
                      dialog = d;
                      SendDlgItemMessage(d, kSerialProtocolId, COMBO_SET_CUR_SEL, 1, 0);
                      PostMessage(d, WMSG_COMMAND, kPageCopyId, 0);
                      Ok(d);
                  },
                  [&](HWND) { AnswerBoxOver(dialog, 0, &box); },
                  [&](HWND d) { PostMessage(d, WMSG_COMMAND, DIALOG_ID_CANCEL, 0); }});
    const std::string failed = ov_test::SaveFailedText(-1);
    EXPECT_EQ(box, failed);
    // Channel 3 is listed because the double logs the attempt; its untouched buffer below shows
    // that the write did not count.
    EXPECT_EQ(recorder.written, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(ZeroBytes(1), 49152);
    EXPECT_EQ(ZeroBytes(2), 49152);
    EXPECT_EQ(ZeroBytes(3), 0);
}

TEST_F(PtzsetTest, AnIpChannelsLineCannotBeSet) {
    SerialDouble recorder;
    // Channels 4 and 5 are the two sides of the analog and IP border. The baud rate stands for the
    // line settings; the protocol can be chosen on either side.
    struct Case {
        int channel;
        bool enabled;
    } const cases[] = {{1, true}, {4, true}, {5, false}};
    for (const Case& c : cases) {
        // Begins as the wrong answer, so a step that did not run cannot pass for a right one.
        bool enabled = !c.enabled;
        RunSerial(c.channel, {[&](HWND d) {
                      enabled = IsWindowEnabled(GetDlgItem(d, kSerialBaudId)) != 0;
                      EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, kSerialProtocolId)));
                      PostMessage(d, WMSG_COMMAND, DIALOG_ID_CANCEL, 0);
                  }});
        EXPECT_EQ(enabled, c.enabled) << c.channel;
    }
}

TEST_F(PtzsetTest, ThePageAndTheSerialDialogLookLikeARecordersInBothLanguages) {
    for (const auto& [language, suffix] : {std::pair{1, "_en"}, std::pair{2, "_zh"}}) {
        SCOPED_TRACE(suffix);
        // The live view is dropped before the restart in the other language and made again after
        // it, followed by the recorder and the login that SetUp had given.
        DropLiveView();
        RestartIn(language);
        live_ = MakeHost(RECT{0, 0, 1024, 768});
        Use(frames_test::Recorder{});
        LogIn(frames_test::kAdmin);
        ov_test::RgbImage picture;
        ov_test::WithAreaPage(kCameraArea, kPtzEntry, live_, [&](HWND window) {
            // Painted first, so that the picture does not show a page whose drawing is still
            // pending.
            ov_test::PaintPage(window);
            picture = ov_test::PagePicture(window);
        });
        const std::string page = std::string("ptzset") + suffix;
        // Saved before it is compared, so the picture is there to look at when the comparison
        // fails.
        SaveScreenshot(page.c_str(), picture);
        ov_test::ExpectMatchesGolden(page.c_str(), picture);
        ov_test::RgbImage serial;
        RunSerial(1, {[&](HWND d) {
                      ov_test::PaintPage(d);
                      serial = ov_test::PagePicture(d);
                      PostMessage(d, WMSG_COMMAND, DIALOG_ID_CANCEL, 0);
                  }});
        const std::string name = std::string("ptzset_serial") + suffix;
        SaveScreenshot(name.c_str(), serial);
        ov_test::ExpectMatchesGolden(name.c_str(), serial);
    }
}

} // namespace
} // namespace dialogs_test
