// The live-view settings page: the outputs and divisions a recorder offers,
// the outputs visited and what Apply writes of them (over a recorder double
// that records its writes), the refusals, the merge conflict both ways, the
// view tab's panes, channel assignment and division, the merge tab, and how
// the three tabs look.
#include "app/system/previewset.h"

#include <cstring>
#include <string>
#include <vector>

#include "app/common/device_info.h"
#include "app/common/channel_names.h"
#include "app/common/labelled_controls.h"
#include "app/core/settings_page.h"
#include "base/display_model.h"
#include "ov/ctrl/combine.h"
#include "ov/ctrl/trackbar.h"
#include "ov/dc.h"
#include "ov/ime.h"
#include "ov/sysres.h"
#include "ov/text.h"
#include "ov/video.h"
#include "support/golden.h"
#include "tests/app_system/liveinfo_fixture.h"
#include "tests/app_system/preview_double.h"

namespace liveinfo_test {
namespace {

using previewset_test::Double;

// Positions of the tabs in the page's sheet. The merge tab comes last, so the other two keep their
// positions whether or not the recorder merges.
constexpr int kBaseTab = 0;
constexpr int kViewTab = 1;
constexpr int kMergeTab = 2;

// Puts the double in place for each test and offers shorthands for the view tab's panes and
// channel list. Ability() describes the recorder's capabilities and Double() its live-view
// records; a test sets both before it opens a tab.
class PreviewsetTest : public LiveinfoTest {
  protected:
    void SetUp() override {
        LiveinfoTest::SetUp();
        previewset_test::Install();
    }
    void TearDown() override {
        // The IP channel source is cleared here because the test that sets it does not clear it
        // itself; left in place it would change the channel lists of the tests that follow.
        previewset_test::Remove();
        set_ip_channel_set_source(nullptr);
        set_device_info_source(nullptr);
        LiveinfoTest::TearDown();
    }
    // A record of an output with every base field set and an order.
    static preview_output_config Record(uint8_t mode, uint16_t dwell, uint8_t audio,
                                        uint8_t volume) {
        preview_output_config r{};
        r.mode = mode;
        r.dwell_time = dwell;
        r.audio = audio;
        r.volume = volume;
        // The order repeats channels 0 to 3, so pane 1 has channel 1 ("A2") and pane 5 has 5 % 4 =
        // 1 again. A test can therefore tell an untouched pane from an edited one by its channel.
        for (int p = 0; p < SIM_PREVIEW_ORDER_SIZE; ++p)
            r.order[p] = static_cast<uint8_t>(p % 4);
        r.carried134[0] = 0x5A; // a byte no tab owns
        return r;
    }
    void WithPreviewTab(int index, const std::function<void(HWND tab)>& body) {
        WithTab(kSystemArea, kPreviewEntry, index, [&](HWND, HWND tab) { body(tab); });
    }
    // The pane's rectangle relative to the order area's first pane's origin.
    static RECT PaneRect(HWND tab, int position) {
        // Callers only compare these edges with, or subtract them from, another rectangle taken by
        // the same call, so the origin they are measured from cancels out.
        RECT rc{};
        GetWindowRect(GetDlgItem(tab, kViewPaneFirstId + position), &rc);
        return rc;
    }
    static std::string PaneText(HWND tab, int position) {
        // Zeroed first, so the result is an empty string if the control writes nothing.
        char text[32] = {};
        SendDlgItemMessage(tab, kViewPaneFirstId + position, COMBINE_GET_TEXT, sizeof text,
                           reinterpret_cast<LPARAM>(text));
        return text;
    }
    // The picked pane stays the target of each Assign that follows, until another is picked.
    static void PickPane(HWND tab, int position) {
        Command(tab, kViewPaneFirstId + position, COMBINE_NOTE_CLICKED);
    }
    // The channel list's row chosen and double-clicked.
    static void Assign(HWND tab, int row) {
        // The row is a position in the list as shown, which is not the channel's index once an IP
        // channel is left out. Selecting comes first because the double-click is delivered
        // straight to the list's callback and carries no row of its own.
        const HWND list = GetDlgItem(tab, kViewChannelListId);
        SendMessage(list, LISTVIEW_SELECT_ITEM, static_cast<WPARAM>(row), 0);
        GetNotificationCallback(list)(list, kViewChannelListId, LISTVIEW_NOTE_DBLCLK, 0);
    }
};

// ---- The base tab.

TEST_F(PreviewsetTest, TheOutputsFollowTheRecordersOutputs) {
    // Each case sets all the capabilities that shape the list, so none carries over from the case
    // before. The ids are fixed places: a second CVBS output takes id 2 from HDMI, auxiliary
    // outputs count up from 4, and extra HDMI outputs from 5. With extra = 2 the list gains 5 and
    // 6, labelled "3" and "4" because the numbering of the labels goes on from the first two
    // outputs.
    struct Case {
        const char* name;
        uint8_t cvbs, aux_count, aux_hdmi, extra;
        bool two_outputs;
        uint32_t display;
        int32_t vga_kind;
        std::vector<std::pair<int, std::string>> expected;
    };
    const std::string hdmi = Caption("previewset", "vout_hdmi");
    const std::string vga = Caption("previewset", "vout_vga");
    const std::string aux = Caption("previewset", "vout_auxoutput");
    const Case cases[] = {
        {"plain", 0, 0, 0, 0, false, 0x2, 0, {{2, hdmi}, {3, vga}}},
        {"one cvbs",
         1,
         0,
         0,
         0,
         false,
         0,
         0,
         {{1, Caption("previewset", "vout_maincvbs")}, {2, hdmi}, {3, vga}}},
        {"two cvbs",
         2,
         0,
         0,
         0,
         false,
         0,
         0,
         {{1, Caption("previewset", "vout_maincvbs")},
          {2, Caption("previewset", "vout_auxcvbs")},
          {3, vga}}},
        {"vga carries hdmi", 0, 0, 0, 0, false, 0, SIM_VGA_OUTPUT_IS_HDMI, {{2, hdmi}, {3, hdmi}}},
        {"aux hdmi",
         0,
         0,
         1,
         0,
         false,
         0,
         0,
         {{2, hdmi}, {3, vga}, {4, Caption("previewset", "vout_auxhdmi")}}},
        {"aux outputs capped at four",
         0,
         6,
         0,
         0,
         false,
         0,
         0,
         {{2, hdmi}, {3, vga}, {4, aux + " 1"}, {5, aux + " 2"}, {6, aux + " 3"}, {7, aux + " 4"}}},
        {"extra hdmi",
         0,
         0,
         0,
         2,
         false,
         0,
         0,
         {{2, hdmi}, {3, vga}, {5, hdmi + "3"}, {6, hdmi + "4"}}},
        {"two outputs, one picture",
         0,
         0,
         1,
         0,
         true,
         kDisplayMorePanes | kDisplayAuxVgaHdmi,
         0,
         {{4, Caption("previewset", "vout_auxvga_auxhdmi")}}},
        {"two outputs, own pictures",
         0,
         0,
         1,
         0,
         true,
         0,
         0,
         {{2, hdmi}, {3, vga}, {4, Caption("previewset", "vout_auxhdmi")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ability().cvbs_out = c.cvbs;
        Ability().aux_out_count = c.aux_count;
        Ability().aux_vga_hdmi_out = c.aux_hdmi;
        Ability().out_extra = c.extra;
        // The HDMI and VGA counts move together. Together with the auxiliary HDMI output and both
        // display bits they fold the list into the single entry 4; without those bits the three
        // outputs stay apart.
        Ability().hdmi_out = Ability().vga_out = c.two_outputs ? 1 : 0;
        Ability().display_features = c.display;
        Double().vga.kind = c.vga_kind;
        // The tab is opened anew for each case, after the capabilities are set, so both lists are
        // built from this case's values. The event list must offer the same outputs as the main
        // one.
        WithPreviewTab(kBaseTab, [&](HWND tab) {
            EXPECT_EQ(ItemsOf(tab, kPreviewOutputId), c.expected);
            EXPECT_EQ(ItemsOf(tab, kPreviewEventOutputId), c.expected);
        });
    }
}

TEST_F(PreviewsetTest, TheDivisionsAreThoseTheOutputCanSplitInto) {
    // splits is a bit mask. 0x6d has bits 0, 2, 3, 5 and 6 set, five bits for the five modes
    // expected. 0x7fff has every one of its 15 bits set, yet gives six modes without
    // kDisplayMorePanes and ten with it.
    struct Case {
        uint32_t splits, display;
        std::vector<int> modes;
    };
    const Case cases[] = {
        {0x6d, 0x2, {1, 2, 3, 4, 5}},      // the simulated model: 1, 4, 6, 8, 9
        {0x7fff, 0x0, {1, 2, 3, 4, 5, 6}}, // above 16 panes needs word 52's bit
        {0x7fff, kDisplayMorePanes, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {0x1, 0x0, {1}},
    };
    // Output 2 is the one the tab opens on, so this is the record it reads first.
    Double().outputs[2] = Record(1, 0, 0, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.splits);
        Ability().preview_splits = c.splits;
        Ability().display_features = c.display;
        WithPreviewTab(kBaseTab, [&](HWND tab) {
            std::vector<int> values;
            for (const auto& item : ItemsOf(tab, kPreviewModeId))
                values.push_back(item.first);
            EXPECT_EQ(values, c.modes);
        });
    }
}

// The simulated recorder cannot tell an output's live view: the tab selects
// nothing it was not told.
TEST_F(PreviewsetTest, AnOutputThatCannotBeReadSelectsNothing) {
    // Takes the double out so the reads go to the simulated recorder. TearDown calls Remove again,
    // which only sets the same null source a second time.
    previewset_test::Remove();
    WithPreviewTab(kBaseTab, [&](HWND tab) {
        EXPECT_EQ(Value(tab, kPreviewOutputId), MainDisplayIndex);
        EXPECT_EQ(TextOf(tab, kPreviewModeId), "");
        EXPECT_EQ(TextOf(tab, kPreviewEventOutputId), "");
        EXPECT_EQ(TextOf(tab, kPreviewDelayId), "");
        EXPECT_EQ(TextOf(tab, kPreviewDwellId), "");
        // With no record read there is nothing to save, so Apply starts disabled.
        EXPECT_FALSE(Enabled(tab, kPageApplyId));
    });
}

TEST_F(PreviewsetTest, VisitedOutputsAreKeptAndApplyWritesThemAll) {
    // The arguments are mode, dwell, audio and volume: output 2 starts with dwell 1 and output 3
    // with dwell 2 and volume 2. The values differ so that a mix-up between the two outputs would
    // show.
    Double().outputs[2] = Record(2, 1, 0, 3);
    Double().outputs[3] = Record(1, 2, 1, 2);
    Double().event = event_output_config{3, 4, {}};
    WithPreviewTab(kBaseTab, [&](HWND tab) {
        EXPECT_EQ(Value(tab, kPreviewModeId), 2);
        Choose(tab, kPreviewDwellId, 5);
        // Changing the output keeps the edit of output 2 in the tab and reads output 3; nothing is
        // written yet.
        std::vector<std::string> boxes = Boxes([&] { Choose(tab, kPreviewOutputId, 3); });
        EXPECT_TRUE(boxes.empty());
        EXPECT_EQ(Value(tab, kPreviewDwellId), 2);
        // Setting the position is followed by the release notification, so the tab hears of the
        // change as it would after a drag.
        SendDlgItemMessage(tab, kPreviewVolumeId, TRACKBAR_SET_POS, 5, 0);
        Command(tab, kPreviewVolumeId, TRACKBAR_NOTE_RELEASED);
        // Back to the first output: its edit is there, no box.
        boxes = Boxes([&] { Choose(tab, kPreviewOutputId, 2); });
        EXPECT_TRUE(boxes.empty());
        EXPECT_EQ(Value(tab, kPreviewDwellId), 5);
        Choose(tab, kPreviewDelayId, 7);
        EXPECT_TRUE(Enabled(tab, kPageApplyId));
        EXPECT_TRUE(Boxes([&] { Command(tab, kPageApplyId); }).empty());
        // The outputs were visited in the order 2, 3, 2, but each is written once, in ascending
        // order, and the event output goes last.
        EXPECT_EQ(Double().writes, (std::vector<std::string>{"output 2", "output 3", "event"}));
        ASSERT_EQ(Double().written.size(), 2u);
        // written is filled in step with the "output" lines of writes, so entry 0 is output 2 and
        // entry 1 is output 3.
        EXPECT_EQ(Double().written[0].dwell_time, 5);
        EXPECT_EQ(Double().written[1].volume, 5);
        // The tab writes its own fields over the recorder's record.
        EXPECT_EQ(Double().written[0].carried134[0], 0x5A);
        EXPECT_EQ(Double().written[0].order[1], 1);
        // Only the delay was edited, from 4 to 7; the event output itself must go back as it was
        // read.
        EXPECT_EQ(Double().written_event.output, 3);
        EXPECT_EQ(Double().written_event.delay, 7);
        EXPECT_FALSE(Enabled(tab, kPageApplyId));
        // The visited outputs are forgotten: the next Apply writes the current one.
        Double().writes.clear();
        Command(tab, kPageApplyId);
        EXPECT_EQ(Double().writes, (std::vector<std::string>{"output 2", "event"}));
    });
}

// Output 3 has no record, so the double's read answers -1. The tab must show one box, put the list
// back on output 2 and keep the unsaved dwell; Apply then writes output 2 and nothing for output
// 3.
TEST_F(PreviewsetTest, AnOutputThatCannotBeReadLeavesTheTabOnItsOutput) {
    Double().outputs[2] = Record(2, 1, 0, 3);
    WithPreviewTab(kBaseTab, [&](HWND tab) {
        Choose(tab, kPreviewDwellId, 5);
        const std::vector<std::string> boxes = Boxes([&] { Choose(tab, kPreviewOutputId, 3); });
        EXPECT_EQ(boxes, std::vector<std::string>{Caption("commons", "getsettingshint")});
        EXPECT_EQ(Value(tab, kPreviewOutputId), 2);
        EXPECT_EQ(Value(tab, kPreviewDwellId), 5);
        Command(tab, kPageApplyId);
        EXPECT_EQ(Double().writes, (std::vector<std::string>{"output 2", "event"}));
    });
}

TEST_F(PreviewsetTest, ARefusedWriteIsReportedAndKeptForTheNextApply) {
    Double().outputs[2] = Record(2, 1, 0, 3);
    Double().outputs[3] = Record(1, 2, 1, 2);
    // Only output 3 is refused; the other writes still get write_answer, which is 0. The code must
    // turn up in the box unchanged.
    Double().output_answers[3] = 0x200050;
    WithPreviewTab(kBaseTab, [&](HWND tab) {
        Choose(tab, kPreviewOutputId, 3);
        Choose(tab, kPreviewDwellId, 6);
        // Back on output 2 before Apply, so the dwell of 6 can only reach the recorder from the
        // kept record of output 3, not from the controls on show.
        Choose(tab, kPreviewOutputId, 2);
        EXPECT_EQ(Boxes([&] { Command(tab, kPageApplyId); }),
                  std::vector<std::string>{SaveFailed(0x200050)});
        EXPECT_TRUE(Enabled(tab, kPageApplyId));
        Double().output_answers.clear();
        Double().writes.clear();
        EXPECT_TRUE(Boxes([&] { Command(tab, kPageApplyId); }).empty());
        // Output 2 was accepted the first time and is written again all the same: after a refusal
        // the whole set of visited outputs is kept, not just the refused one.
        EXPECT_EQ(Double().writes, (std::vector<std::string>{"output 2", "output 3", "event"}));
        EXPECT_EQ(Double().written.back().dwell_time, 6);
    });
}

// Apart from display_features the set-up matches the unreadable-output test, where no "sync" is
// expected, so that bit alone accounts for the extra call. The sync has to follow the output
// writes, since it is meant to spread what they changed.
TEST_F(PreviewsetTest, OutputsThatShareAPictureAreSyncedBeforeTheEventOutput) {
    Ability().display_features = kDisplayMorePanes;
    Double().outputs[2] = Record(2, 1, 0, 3);
    WithPreviewTab(kBaseTab, [&](HWND tab) {
        Choose(tab, kPreviewDwellId, 3);
        Command(tab, kPageApplyId);
        EXPECT_EQ(Double().writes, (std::vector<std::string>{"output 2", "sync", "event"}));
    });
}

TEST_F(PreviewsetTest, EventPopUpsOnAMergedOutputAreRefusedOnTheBaseTab) {
    Ability().features3 |= kFeatureMerge;
    // Four extra outputs put ids 5 to 8 in the list. They are the ones a merge takes over, so
    // choosing 5 for event pop-ups clashes with the merge that is on.
    Ability().out_extra = 4;
    Double().outputs[2] = Record(2, 1, 0, 3);
    Double().outputs[3] = Record(1, 2, 1, 2);
    Double().merge = merge_config{1, 0, 1};
    WithPreviewTab(kBaseTab, [&](HWND tab) {
        Choose(tab, kPreviewEventOutputId, 5);
        const std::string conflict = Caption("previewset", "merge_conflict");
        EXPECT_EQ(Boxes([&] { Command(tab, kPageApplyId); }), std::vector<std::string>{conflict});
        // The check comes before the first write, so a refusal leaves the recorder untouched
        // rather than half saved.
        EXPECT_TRUE(Double().writes.empty());
        // Leaving the output refuses the same way and stays.
        EXPECT_EQ(Boxes([&] { Choose(tab, kPreviewOutputId, 3); }),
                  std::vector<std::string>{conflict});
        EXPECT_EQ(Value(tab, kPreviewOutputId), 2);
        // Without the merge it goes.
        Double().merge.on = 0;
        EXPECT_TRUE(Boxes([&] { Command(tab, kPageApplyId); }).empty());
        EXPECT_EQ(Double().written_event.output, 5);
    });
}

TEST_F(PreviewsetTest, OutputsWithoutADivisionOrAudioDisableTheirRows) {
    struct Case {
        int output;
        uint32_t mouse;
        bool mode, audio;
    };
    // The flag 0x8 matters for output 1 only in its audio rows: without it they are disabled while
    // the division stays usable. Output 4 loses both even with the flag, and output 3 keeps both
    // without it.
    const Case cases[] = {
        {4, 0x8, false, false}, // an auxiliary output: nothing of its own
        {1, 0x0, true, false},  // the auxiliary display without live audio there
        {1, 0x8, true, true},
        {3, 0x0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        Ability().cvbs_out = 1;
        Ability().aux_out_count = 1;
        Ability().preview_mouse_flags = c.mouse;
        // Output 2 needs a record as well, because the tab opens on it before the test moves to
        // the output of the case. Assigning the whole map drops the previous case's output.
        Double().outputs = {{2, Record(2, 1, 0, 3)}, {c.output, Record(1, 0, 1, 2)}};
        WithPreviewTab(kBaseTab, [&](HWND tab) {
            Choose(tab, kPreviewOutputId, c.output);
            EXPECT_EQ(Value(tab, kPreviewOutputId), c.output);
            EXPECT_EQ(Enabled(tab, kPreviewModeId), c.mode);
            EXPECT_EQ(Enabled(tab, kPreviewAudioId), c.audio);
            EXPECT_EQ(Enabled(tab, kPreviewVolumeId), c.audio);
            // A control's label has the control's id plus kLabelIdOffset, and must be disabled
            // along with it.
            EXPECT_EQ(Enabled(tab, kPreviewModeId + kLabelIdOffset), c.mode);
        });
    }
}

// ---- The view tab.

TEST_F(PreviewsetTest, EachDivisionLaysThePanesOutOnItsGrid) {
    Double().outputs[2] = Record(1, 0, 0, 1);
    WithPreviewTab(kViewTab, [&](HWND tab) {
        const RECT area = PaneRect(tab, 0); // the one-pane division covers the area
        const int w = area.right - area.left, h = area.bottom - area.top;
        // The panes fill a square grid, with the first one enlarged in the uneven divisions. Six
        // panes on 3 x 3 cells are one of 2 x 2 and five single ones, 4 + 5 = 9; eight panes on 4
        // x 4 are one of 3 x 3 and seven single ones, 9 + 7 = 16.
        struct Case {
            int kind, panes, side;
            RECT first; // in cells of the grid
        };
        const Case cases[] = {
            {1, 1, 1, {0, 0, 1, 1}}, {2, 4, 2, {0, 0, 1, 1}}, {3, 6, 3, {0, 0, 2, 2}},
            {4, 8, 4, {0, 0, 3, 3}}, {5, 9, 3, {0, 0, 1, 1}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.kind);
            // The layout buttons follow the kinds, which start at 1, so kind 3 is the button at
            // offset 2.
            Command(tab, kViewLayoutFirstId + c.kind - 1, BUTTON_NOTE_CLICKED);
            int shown = 0;
            // Looks at 16 panes rather than just c.panes, so a pane left over from a larger
            // division is counted too.
            for (int p = 0; p < 16; ++p)
                shown += Shown(tab, kViewPaneFirstId + p);
            EXPECT_EQ(shown, c.panes);
            const RECT first = PaneRect(tab, 0);
            // Whole-pixel cells: an area 100 wide on a grid of 3 has cells of 33, and a first pane
            // two cells wide ends at 66.
            const int cw = w / c.side, ch = h / c.side;
            EXPECT_EQ(first.left - area.left, c.first.left * cw);
            EXPECT_EQ(first.right - area.left, c.kind == 1 ? w : c.first.right * cw);
            EXPECT_EQ(first.bottom - area.top, c.kind == 1 ? h : c.first.bottom * ch);
            // The last pane ends at the area's far corner.
            const RECT last = PaneRect(tab, c.panes - 1);
            // Three cells of 33 reach only 99 of those 100 pixels, so the last pane has to take up
            // the remainder.
            EXPECT_EQ(last.right, area.right);
            EXPECT_EQ(last.bottom, area.bottom);
        }
        // Buttons of divisions the output cannot show are never made.
        EXPECT_FALSE(Exists(tab, kViewLayoutFirstId + 5));
        // The limit is 16 panes although the largest division with a button here has nine, so the
        // two must not be taken for the same figure.
        EXPECT_EQ(previewset_max_panes(MainDisplayIndex), 16);
    });
}

TEST_F(PreviewsetTest, AChannelGoesIntoThePickedPaneAndOutAgain) {
    // A four-pane division with the order 0, 1, 2, 3, shown as A1 to A4.
    Double().outputs[2] = Record(2, 0, 0, 1);
    WithPreviewTab(kViewTab, [&](HWND tab) {
        EXPECT_EQ(PaneText(tab, 1), "A2");
        PickPane(tab, 1);
        // Pane 2 holds A3 already. The assignment neither refuses the duplicate nor takes the
        // channel out of the other pane.
        Assign(tab, 2);
        EXPECT_EQ(PaneText(tab, 1), "A3");
        EXPECT_TRUE(Enabled(tab, kPageApplyId));
        // The channel that is there already comes out.
        Assign(tab, 2);
        EXPECT_EQ(PaneText(tab, 1), "X");
        // Pane 1 is still the picked one after its channel was taken out, so row 3 fills it with
        // A4.
        Assign(tab, 3);
        PickPane(tab, 2);
        // The pane's own clear notification empties it, a second way besides assigning the same
        // channel twice.
        Command(tab, kViewPaneFirstId + 2, COMBINE_NOTE_CLEARED);
        EXPECT_EQ(PaneText(tab, 2), "X");
        Command(tab, kPageApplyId);
        ASSERT_EQ(Double().written.size(), 1u);
        const preview_output_config& w = Double().written[0];
        EXPECT_EQ(w.order[0], 0);
        // Channel 3 is now in panes 1 and 3, and both entries are saved.
        EXPECT_EQ(w.order[1], 3);
        EXPECT_EQ(w.order[2], SIM_PREVIEW_NO_CHANNEL);
        EXPECT_EQ(w.order[3], 3);
        // The base tab's fields are the recorder's.
        EXPECT_EQ(w.volume, 1);
    });
}

// IpSet is a plain function with no context argument, so the set it answers with is kept at
// namespace scope, where the test can fill it.
big_bit g_ip_set{};
int IpSet(big_bit* out) {
    *out = g_ip_set;
    return 0;
}

TEST_F(PreviewsetTest, AnIpChannelLeftOutOfTheListKeepsTheOthersInPlace) {
    // D1 and D3 are connected, D2 is not: the list has A1..A4, D1, D3.
    g_ip_set = big_bit{};
    // The bits count IP channels from zero: bit 0 is D1, bit 2 is D3, and bit 1 stays clear for
    // D2.
    big_bit_set(&g_ip_set, 0);
    big_bit_set(&g_ip_set, 2);
    set_ip_channel_set_source(IpSet);
    Double().outputs[2] = Record(1, 0, 0, 1);
    WithPreviewTab(kViewTab, [&](HWND tab) {
        EXPECT_EQ(Rows(tab, kViewChannelListId).size(), 6u);
        PickPane(tab, 0);
        // Rows 0 to 3 are A1 to A4, row 4 is D1, and row 5 is D3 because D2 has no row.
        Assign(tab, 5);
        EXPECT_EQ(PaneText(tab, 0), "D3");
        Command(tab, kPageApplyId);
        ASSERT_EQ(Double().written.size(), 1u);
        // The channel-table index of D3, not its row.
        EXPECT_EQ(Double().written[0].order[0], 4 + 2);
    });
}

TEST_F(PreviewsetTest, TheDivisionStaysWithItsOutputAndGoesOutWithApply) {
    Double().outputs[2] = Record(1, 0, 0, 1);
    Double().outputs[3] = Record(5, 0, 0, 1);
    WithPreviewTab(kViewTab, [&](HWND tab) {
        Command(tab, kViewLayoutFirstId + 1, BUTTON_NOTE_CLICKED); // four panes
        EXPECT_TRUE(Boxes([&] { Choose(tab, kViewOutputId, 3); }).empty());
        EXPECT_TRUE(Shown(tab, kViewPaneFirstId + 8)); // nine panes there
        Choose(tab, kViewOutputId, 2);
        // Pane 3 shown and pane 4 hidden pin the division to four panes, so the unsaved choice for
        // output 2 survived the visit to output 3.
        EXPECT_TRUE(Shown(tab, kViewPaneFirstId + 3));
        EXPECT_FALSE(Shown(tab, kViewPaneFirstId + 4));
        Command(tab, kPageApplyId);
        // Output 3 was only looked at and is written too, with the mode it was read with. Unlike
        // the base tab, this one writes no event output.
        EXPECT_EQ(Double().writes, (std::vector<std::string>{"output 2", "output 3"}));
        EXPECT_EQ(Double().written[0].mode, 2);
        EXPECT_EQ(Double().written[1].mode, 5);
    });
}

// Everything but the camera limit is zero, so the 16 in the hint can only come from here.
int DeviceWithSixteenCameras(int32_t, device_info_answer* out) {
    *out = device_info_answer{};
    out->info.max_ip_cameras = 16;
    return 0;
}

TEST_F(PreviewsetTest, TheViewTabsRefusalsShowTheirOwnBoxes) {
    set_device_info_source(DeviceWithSixteenCameras);
    // The reload makes the new source's answer the current one. The test ends with the same pair
    // of calls, because the fixture's TearDown clears the source without a reload of its own.
    reload_device_info(0);
    Double().outputs[2] = Record(1, 0, 0, 1);
    char maxIpc[128];
    // The hint's text is itself a format with a place for the number, so it has to be filled in
    // with the same 16 the source gives before it can match the box.
    snprintf(maxIpc, sizeof maxIpc, Caption("previewset", "maxipc_hint").c_str(), 16);
    const std::pair<int, std::string> cases[] = {
        {-1, Caption("commons", "savefailed")},
        {kResultParamError, Caption("previewset", "paramerror_hint")},
        {kResultOrderSame, Caption("previewset", "ordersame_hint")},
        {kResultTooManyIpCameras, maxIpc},
        {0x200077, SaveFailed(0x200077)},
    };
    WithPreviewTab(kViewTab, [&](HWND tab) {
        for (const auto& [code, text] : cases) {
            SCOPED_TRACE(code);
            // All the codes are tried in one open tab. Each Apply is refused, so the next one must
            // still try to write, or its code would never be met. Comparing with a one-item list
            // also checks that a refusal opens a single box.
            Double().write_answer = code;
            EXPECT_EQ(Boxes([&] { Command(tab, kPageApplyId); }), std::vector<std::string>{text});
        }
    });
    set_device_info_source(nullptr);
    reload_device_info(0);
}

// ---- The merge tab.

TEST_F(PreviewsetTest, TheMergeTabIsOnlyThereWhenTheRecorderMerges) {
    ov_test::WithAreaPage(kSystemArea, kPreviewEntry, live_,
                          [&](HWND page) { EXPECT_EQ(TabCount(page), 2); });
    Ability().features3 |= kFeatureMerge;
    ov_test::WithAreaPage(kSystemArea, kPreviewEntry, live_,
                          [&](HWND page) { EXPECT_EQ(TabCount(page), 3); });
    // Without a channel it cannot be chosen.
    Ability().analog_channels = 0;
    Ability().ip_channels = 0;
    ov_test::WithAreaPage(kSystemArea, kPreviewEntry, live_, [&](HWND page) {
        // -1 is the sheet's answer to a selection it does not carry out.
        EXPECT_EQ(SendMessage(Sheet(page), SHEET_SET_ACTIVE_INDEX, kMergeTab, 0), -1);
    });
}

TEST_F(PreviewsetTest, MergedAudioFollowsMergeAndEndingTheMergeRestoresTheOutputs) {
    Ability().features3 |= kFeatureMerge;
    // Two extra outputs have the ids 5 and 6, the ones restored below.
    Ability().out_extra = 2;
    Double().merge = merge_config{1, 1, 2};
    WithPreviewTab(kMergeTab, [&](HWND tab) {
        EXPECT_EQ(Value(tab, kMergeChannelId), 2);
        EXPECT_TRUE(Enabled(tab, kMergeAudioId));
        // The click ends a merge that was on. The audio box is then both disabled and unchecked,
        // so it does not show a setting that has no effect.
        Click(tab, kMergeOnId);
        EXPECT_FALSE(Enabled(tab, kMergeAudioId));
        EXPECT_EQ(SendDlgItemMessage(tab, kMergeAudioId, BUTTON_GET_CHECK, 0, 0), 0);
        EXPECT_TRUE(Boxes([&] { Command(tab, kPageApplyId); }).empty());
        // The end of the merge is written before any output is restored, while the outputs are
        // still merged until that write.
        EXPECT_EQ(Double().writes, (std::vector<std::string>{"merge", "restore 5", "restore 6"}));
        EXPECT_EQ(Double().written_merge.on, 0);
        // The channel is kept in the record although merging is off.
        EXPECT_EQ(Double().written_merge.channel, 2);
        // Merging again restores nothing.
        Double().writes.clear();
        Click(tab, kMergeOnId);
        // The tick returns although the box was cleared when the merge was switched off, so the
        // tab remembers the audio choice apart from what the box shows.
        EXPECT_EQ(SendDlgItemMessage(tab, kMergeAudioId, BUTTON_GET_CHECK, 0, 0), 1);
        Command(tab, kPageApplyId);
        EXPECT_EQ(Double().writes, std::vector<std::string>{"merge"});
        EXPECT_EQ(Double().written_merge.audio, 1);
    });
}

// A merged output's label is white text on its grey box: every pixel of the
// box is the box's grey or the text's white (the system font draws in two
// levels, so the text's ramps leave nothing in between).
TEST_F(PreviewsetTest, TheMergeGridsLabelsAreWhiteTextOnTheirGreyBoxes) {
    Ability().features3 |= kFeatureMerge;
    Double().merge = merge_config{1, 1, 1};
    WithPreviewTab(kMergeTab, [&](HWND tab) {
        // The pixels are read back from the screen, so the page has to be painted before anything
        // is measured.
        ov_test::PaintPage(tab);
        const settings_page* page = settings_page_of(tab);
        ASSERT_NE(page, nullptr);
        ASSERT_GT(page->view.right, page->view.left);
        const HDC dc = GetClientDC(tab);
        SIZE size{};
        // The box is as large as its text, so the area to scan is measured with the tab's own
        // device context instead of being fixed in the test.
        GetTextExtent(dc, "HDMI3", -1, &size);
        ReleaseDC(dc);
        uint8_t white = 0, g = 0, b = 0;
        Pixel2RGB(HDC_SCREEN, SysPixelIndex[SYSPIXEL_WHITE], &white, &g, &b);
        constexpr uint8_t kGrey = 37;
        // The box starts two pixels up and left of the view's corner. The position is turned into
        // screen coordinates because GetPixelRGB reads from the screen.
        int x0 = page->view.left - 2, y0 = page->view.top - 2;
        ClientToScreen(tab, &x0, &y0);
        int greys = 0, whites = 0;
        for (int y = y0; y <= y0 + size.cy; ++y)
            for (int x = x0; x <= x0 + size.cx; ++x) {
                uint8_t r = 0, gg = 0, bb = 0;
                GetPixelRGB(HDC_SCREEN, x, y, &r, &gg, &bb);
                // A failed assertion returns from the lambda, so only the first wrong pixel is
                // reported, with its offset inside the box.
                ASSERT_TRUE(r == gg && gg == bb && (r == kGrey || r == white))
                    << x - x0 << "," << y - y0 << ": " << int(r);
                (r == kGrey ? greys : whites)++;
            }
        // More grey than white rules out a box filled with white, and at least one white pixel
        // rules out a box without text.
        EXPECT_GT(greys, whites);
        EXPECT_GT(whites, 0);
    });
}

TEST_F(PreviewsetTest, MergingIsRefusedWhileEventPopUpsGoToAMergedOutput) {
    Ability().features3 |= kFeatureMerge;
    // The mirror image of the base tab's check: here the pop-ups already go to output 6 and the
    // merge is the new setting. The merge starts off, since Install zeroes it, so the click below
    // turns it on.
    Double().event.output = 6;
    WithPreviewTab(kMergeTab, [&](HWND tab) {
        Click(tab, kMergeOnId);
        EXPECT_EQ(Boxes([&] { Command(tab, kPageApplyId); }),
                  std::vector<std::string>{Caption("previewset", "eventout_conflict")});
        EXPECT_TRUE(Double().writes.empty());
        EXPECT_TRUE(Enabled(tab, kPageApplyId));
    });
}

// ---- How the tabs look.

TEST_F(PreviewsetTest, LooksLikeARecordersLiveViewSettingsInBothLanguages) {
    // Starts with Install, so each call gives the same records whatever an earlier picture left in
    // the double.
    const auto recorder = [] {
        previewset_test::Install();
        Double().outputs[2] = Record(2, 3, 1, 4);
        Double().event = event_output_config{3, 5, {}};
    };
    ExpectTabGoldens(kSystemArea, kPreviewEntry, kBaseTab, "previewset_base", recorder);
    ExpectTabGoldens(kSystemArea, kPreviewEntry, kViewTab, "previewset_view", recorder);
    ExpectTabGoldens(kSystemArea, kPreviewEntry, kMergeTab, "previewset_merge", [&] {
        // This must come before the merge is set, because its Install would wipe the merge again.
        recorder();
        Ability().features3 |= kFeatureMerge;
        Double().merge = merge_config{1, 1, 1};
    });
}

} // namespace
} // namespace liveinfo_test
