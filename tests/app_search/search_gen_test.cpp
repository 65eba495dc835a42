// The general search page of the backup frame: its controls on the model's
// recorder, the 448-byte condition it builds, its span text, Export, and
// how it looks in both languages.
#include <cstring>
#include <string>
#include <vector>

#include "app/common/channel_checks.h"
#include "app/common/dates.h"
#include "app/common/selection_state.h"
#include "app/common/time_range.h"
#include "app/search/search.h"
#include "app/search/search_condition.h"
#include "app/search/search_gen.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "sim/device.h"
#include "support/box_reader.h"
#include "support/menu_frame_fixture.h"

namespace frames_test {
namespace {

// 2016-05-01 12:00 UTC: the date fields show a fixed day.
int64_t May2016Noon() {
    // 1462104000 is 43200 seconds after 1462060800, the midnight that the condition test below
    // uses as its start.
    return 1462104000;
}

// Reads the condition the way the recorder's interface reads its bytes.
template <typename T> T At(const search_condition& c, size_t offset) {
    // Copying the bytes out avoids an unaligned or wrongly typed read at an odd offset such as
    // 261. The offset is not checked, so offset plus the size of T must stay within the condition.
    T v{};
    std::memcpy(&v, reinterpret_cast<const uint8_t*>(&c) + offset, sizeof v);
    return v;
}

TEST(SearchCondition, BytesFollowTheChoice) {
    dev_ability ability{};
    ability.analog_channels = 4;
    ability.ip_channels = 8;
    // The ability pointer is a global that other tests read too; it is put back after the last
    // case because the ability it points to meanwhile lives on this test's stack.
    const dev_ability* saved = g_dev_ability;
    struct Case {
        const char* name;
        std::vector<int> channels; // bits: analog i at i, IP k at 4 + k
        uint32_t features;
        search_choice choice;
        std::vector<int> selected; // entries of `selected` that are 1
        int32_t record_mode;
        uint8_t record_type, file_status;
    } cases[] = {
        {"A1 and D1", {0, 4}, 0, {.record_type = 255, .file_status = 255}, {0, 4}, 0, 255, 255},
        {"no channel", {}, 0, {.record_type = 1, .file_status = 0}, {}, 0, 1, 0},
        {"every channel",
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
         0,
         {},
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
         0,
         255,
         255},
        // Without the feature the chosen mode is not sent.
        {"draw-frame without the feature", {3}, 0, {.record_mode = 3}, {3}, 0, 255, 255},
        {"draw-frame with the feature",
         {3},
         SIM_FEATURE_DRAW_FRAME,
         {.record_mode = 3},
         {3},
         3,
         255,
         255},
    };
    // The cases are not const because the loop completes each choice in place: the channel bits
    // and the two times are filled in here, the same day for every case.
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The features are set before the builder runs, since they decide whether a chosen record
        // mode is sent: mode 3 comes out as 0 without the draw-frame feature and as 3 with it.
        ability.features1 = c.features;
        g_dev_ability = &ability;
        for (int bit : c.channels)
            big_bit_set(&c.choice.channels, static_cast<uint32_t>(bit));
        c.choice.start = 1462060800;
        c.choice.end = 1462147199;
        search_condition out;
        // A pattern other than zero exposes every byte the builder leaves unwritten: a skipped gap
        // would read 0xAB where the checks below expect 0.
        std::memset(&out, 0xAB, sizeof out);
        build_search_condition(MainDisplayIndex, c.choice, &out);
        // Each channel is a 32-bit flag at four times its bit number. With four analog channels D1
        // is bit 4, so its flag is read at byte 16.
        for (int i = 0; i < kSearchConditionChannels; ++i) {
            const bool chosen =
                std::find(c.selected.begin(), c.selected.end(), i) != c.selected.end();
            EXPECT_EQ(At<int32_t>(out, 4 * i), chosen ? 1 : 0) << i;
        }
        EXPECT_EQ(At<int32_t>(out, 256), kNoUser);
        EXPECT_EQ(At<uint8_t>(out, 260), c.record_type);
        EXPECT_EQ(At<uint8_t>(out, 261), c.file_status);
        EXPECT_EQ(At<int64_t>(out, 264), 1462060800);
        EXPECT_EQ(At<int64_t>(out, 272), 1462147199);
        EXPECT_EQ(At<int32_t>(out, 284), c.record_mode);
        // These are the gaps between the fields: two bytes between the file status at 261 and the
        // start at 264, and four between the end, which fills 272 to 279, and the record mode at
        // 284.
        for (size_t b : {262u, 263u, 280u, 281u, 282u, 283u})
            EXPECT_EQ(At<uint8_t>(out, b), 0) << b;
        // The tail from 288 to the end must be zero as well. ASSERT stops at the first wrong byte
        // instead of reporting up to 160 of them.
        for (size_t b = 288; b < sizeof out; ++b)
            ASSERT_EQ(At<uint8_t>(out, b), 0) << b;
        // Building also stores the condition as the current one, so the copy must agree with the
        // caller's in all its bytes.
        EXPECT_EQ(std::memcmp(&out, &current_search_condition(), sizeof out), 0);
        // The display's search state: the channel numbers, the range, the mode.
        int32_t list[kSearchChannelMax]{};
        // The count is asserted first because the loop below indexes the list by it. The list
        // numbers channels from 1, so bits 0 and 4 come back as 1 and 5.
        ASSERT_EQ(search_get_channels(MainDisplayIndex, list), static_cast<int>(c.selected.size()));
        for (size_t k = 0; k < c.selected.size(); ++k)
            EXPECT_EQ(list[k], c.selected[k] + 1);
        int64_t start = 0, end = 0;
        search_get_time_range(MainDisplayIndex, &start, &end);
        EXPECT_EQ(start, 1462060800);
        EXPECT_EQ(end, 1462147199);
        // The state keeps the mode that was sent, not the one chosen: 0 for the draw-frame case
        // without the feature.
        EXPECT_EQ(search_get_display_flag(MainDisplayIndex), c.record_mode);
        EXPECT_EQ(search_filters_of(MainDisplayIndex).record_type, c.choice.record_type);
    }
    g_dev_ability = saved;
}

class SearchGenTest : public FrameTest {
  protected:
    void SetUp() override {
        // The clock is set before the base fixture starts, so nothing built from there on sees the
        // real date.
        set_date_clock(May2016Noon);
        FrameTest::SetUp();
        ResetSeamCalls();
    }
    void TearDown() override {
        FrameTest::TearDown();
        set_date_clock(nullptr);
        // The time spans are shared state that outlives a test; left filled, they would show up in
        // the next one.
        search_gen_reset_time_spans(big_bit{});
    }
    // Runs body with the page's sheet page inside the open export frame.
    void WithPage(const std::function<void(HWND sheetPage)>& body) {
        // The steps are queued before OpenFrame, which works through them while the frame is open.
        // The empty first step gives the frame a turn before the page is looked up. A failed
        // ASSERT in the second leaves only that step, so the third still closes the frame and lets
        // OpenFrame return.
        Steps().push_back([] {});
        Steps().push_back([&] {
            const HWND page = search_gen_sheet_page(exportmenu_state.page);
            ASSERT_TRUE(Exists(page));
            body(page);
        });
        Steps().push_back([] { SendMessage(exportmenu_state.frame, WMSG_CLOSE, 0, 0); });
        EXPECT_EQ(OpenFrame(kExportArea, 0), 0);
    }
    // Lists the values of a combo box by selecting each row in turn. COMBO_SET_CUR_SEL takes a
    // row's position, while COMBO_GET_CUR_INDEX answers the value attached to it: in the full
    // record type list, position 7 gives 9 and position 8 gives 255. The value selected at the
    // start is put back at the end, so the page is left as it was found.
    static std::vector<int32_t> Items(HWND page, intptr_t id) {
        std::vector<int32_t> values;
        const HWND combo = GetDlgItem(page, id);
        const int n = static_cast<int>(SendMessage(combo, COMBO_GET_COUNT, 0, 0));
        const LRESULT current = SendMessage(combo, COMBO_GET_CUR_INDEX, 0, 0);
        for (int i = 0; i < n; ++i) {
            SendMessage(combo, COMBO_SET_CUR_SEL, static_cast<WPARAM>(i), 0);
            values.push_back(static_cast<int32_t>(SendMessage(combo, COMBO_GET_CUR_INDEX, 0, 0)));
        }
        SendMessage(combo, COMBO_SET_CUR_INDEX, static_cast<WPARAM>(current), 0);
        return values;
    }
    static std::string Text(HWND w) {
        char buf[160] = {};
        SendMessage(w, WMSG_GET_TEXT, sizeof buf - 1, reinterpret_cast<LPARAM>(buf));
        return buf;
    }
};

TEST_F(SearchGenTest, OffersTheModelsChannelsAndPresetsEverything) {
    Use(Recorder{.analog = 4, .ip = 8});
    // 0x27F has bits 0 to 6 and bit 9 set, which gives the types 0 to 6 and 9 in the list expected
    // below; 255 is offered in addition. It must be set before the page opens and fills its box.
    custom_.record_types = 0x27F;
    LogIn(kAdmin);
    WithPage([&](HWND page) {
        std::vector<std::string> boxes;
        // Walking the ids upwards yields the analog boxes before the IP ones. The range runs 16
        // past the first IP id although the model has eight IP channels, so a surplus box would be
        // caught too.
        for (intptr_t id = kCheckGroupFirstAnalogId; id < kCheckGroupFirstIpId + 16; ++id)
            if (const auto box = static_cast<HWND>(SendMessage(
                    GetDlgItem(page, kCheckGroupWindowId), SCROLLWND_GET_CONTROL, id, 0));
                Exists(box))
                boxes.push_back(Text(box));
        EXPECT_EQ(boxes, (std::vector<std::string>{"A1", "A2", "A3", "A4", "D1", "D2", "D3", "D4",
                                                   "D5", "D6", "D7", "D8"}));
        EXPECT_EQ(SendDlgItemMessage(page, kSearchGenRecordTypeId, COMBO_GET_CUR_INDEX, 0, 0), 255);
        EXPECT_EQ(SendDlgItemMessage(page, kSearchGenFileStatusId, COMBO_GET_CUR_INDEX, 0, 0), 255);
        EXPECT_EQ(Items(page, kSearchGenRecordTypeId),
                  (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 9, 255}));
        EXPECT_EQ(Items(page, kSearchGenFileStatusId), (std::vector<int32_t>{0, 1, 255}));
        // The model has no record modes: no row, and the record type's row
        // carries the block's top corners.
        EXPECT_FALSE(Exists(GetDlgItem(page, kSearchGenRecordModeId)));
        EXPECT_TRUE(GetWindowExStyle(GetDlgItem(page, kSearchGenRecordTypeId)) &
                    WEXSTYLE_CORNER_TOP_RIGHT);
        EXPECT_EQ(Text(GetDlgItem(page, kTimeRangeEndTimeId)), "23:59:59");
        // The buttons sit 45 above the client's bottom on the main output.
        RECT client{}, button{};
        GetClientRect(page, &client);
        GetWindowRect(GetDlgItem(page, kSearchGenSearchId), &button);
        EXPECT_EQ(button.top, client.bottom - 45); // a child's rectangle is in its parent's client
    });
}

TEST_F(SearchGenTest, RecordTypesFollowTheRecorder) {
    Use(Recorder{});
    custom_.record_types = 0x3; // time and motion only
    LogIn(kAdmin);
    WithPage([&](HWND page) {
        // Bits 0 and 1 of the mask give types 0 and 1; 255 stays on offer whatever the mask holds.
        EXPECT_EQ(Items(page, kSearchGenRecordTypeId), (std::vector<int32_t>{0, 1, 255}));
    });
}

TEST_F(SearchGenTest, RecordModesFollowTheRecorder) {
    struct Case {
        uint32_t features;
        bool row;
        std::vector<int32_t> modes; // offered again when the page refills the box
    } const cases[] = {{SIM_FEATURE_DRAW_FRAME, true, {kRecordModeNormal, kRecordModeDrawFrame}},
                       {0, false, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.features);
        Use(Recorder{.features = c.features});
        LogIn(kAdmin);
        WithPage([&](HWND page) {
            ASSERT_EQ(Exists(GetDlgItem(page, kSearchGenRecordModeId)), c.row);
            // This leaves only the body; the closing step queued by WithPage still runs.
            if (!c.row) return;
            EXPECT_EQ(Items(page, kSearchGenRecordModeId), c.modes);
            // A second fill must replace the rows, not append to them, or both modes would be
            // listed twice.
            search_gen_fill_record_mode(page);
            EXPECT_EQ(Items(page, kSearchGenRecordModeId), c.modes);
            // A recorder that lost the feature keeps only the normal mode.
            custom_.features1 = 0;
            search_gen_fill_record_mode(page);
            EXPECT_EQ(Items(page, kSearchGenRecordModeId), std::vector<int32_t>{kRecordModeNormal});
        });
    }
}

// A span is a has-data flag, a start and an end. In the third case channel 0 runs from 12:00 to
// 13:00 and channel 1 from 11:00 to 12:16:40, so the text joins the start of one to the end of the
// other: 11:00 to 13:00.
TEST_F(SearchGenTest, SpanTextShowsTheChosenChannelsSpan) {
    struct Case {
        const char* name;
        std::vector<channel_time_span> spans;
        std::vector<int> chosen;
        std::string text;
    } const cases[] = {
        {"no span", {}, {0}, ""},
        {"a span of an unchosen channel", {{1, 100000, 200000}}, {1}, ""},
        {"earliest start and latest end",
         {{1, 1462104000, 1462107600}, {1, 1462100400, 1462105000}},
         {0, 1},
         "2016-05-01 11:00:00 -- 2016-05-01 13:00:00"},
        {"a zero start gives no text", {{1, 0, 1462107600}}, {0}, ""},
    };
    Use(Recorder{});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A case writes only as many entries as it has spans, so the table is emptied first to
        // keep the previous case's spans out.
        search_gen_reset_time_spans(big_bit{});
        for (size_t i = 0; i < c.spans.size(); ++i)
            channel_time_spans()[i] = c.spans[i];
        big_bit set{};
        for (int n : c.chosen)
            big_bit_set(&set, static_cast<uint32_t>(n));
        // The control starts with the text "old", so the cases that expect an empty text prove
        // that it was cleared and not merely left alone.
        const HWND text = CreateWindowEx("static", "old", WSTYLE_CHILD, 0, kSearchGenSpanId, 0, 0,
                                         100, 20, live_, 0);
        search_gen_show_time_span(live_, kSearchGenSpanId, set);
        EXPECT_EQ(Text(text), c.text);
        // The next case creates a control with the same id under the same parent, so this one has
        // to go first.
        DestroyWindow(text);
    }
}

// A span planted beforehand tells whether the general search page reset the table: opening at
// entry 0 clears it, opening at entry 1 leaves it.
TEST_F(SearchGenTest, OpeningFromTheFrameStartsFromFreshTimeSpans) {
    Use(Recorder{});
    LogIn(kAdmin);
    struct Case {
        int start;    // the entry the frame opens first
        int has_data; // what a span set before holds afterwards
    } const cases[] = {{1, 1}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        channel_time_spans()[0] = {1, 1462100400, 1462104000};
        search_gen_reset_spans = 0;
        Steps().push_back([] {});
        Steps().push_back([] { SendMessage(exportmenu_state.frame, WMSG_CLOSE, 0, 0); });
        EXPECT_EQ(OpenFrame(kExportArea, c.start), 0);
        EXPECT_EQ(channel_time_spans()[0].has_data, c.has_data);
        EXPECT_EQ(search_gen_reset_spans, 0); // taken by the page, or never made
    }
}

TEST_F(SearchGenTest, ExportStoresTheConditionAndSaysItFailed) {
    Use(Recorder{});
    LogIn(kAdmin);
    std::string shown;
    WithPage([&](HWND page) {
        // The step goes to the front because WithPage's closing step is still queued; at the back,
        // the frame would be closed before the box was read. It is posted before the command so
        // that it is already waiting when the box comes up.
        Steps().push_front([&] { shown = search_test::ReadAndCloseBox(); });
        PostNextStep(live_);
        SendMessage(page, WMSG_COMMAND, kSearchGenExportId, 0);
    });
    EXPECT_EQ(shown, "Export failed.");
    // The condition is stored even though the export fails; 255 is the record type the page
    // presets.
    EXPECT_EQ(current_search_condition().record_type, 255);
}

// Paints a window and everything inside it, parents first.
void PaintTree(HWND w) {
    // Painting the parent after its children could cover them, so the window itself comes first
    // and the recursion follows.
    UpdateWindow(w, TRUE);
    for (HWND h = GetNextChild(w, 0); h && h != HWND_INVALID; h = GetNextChild(w, h))
        PaintTree(h);
}

TEST_F(SearchGenTest, LooksLikeARecorderPageInBothLanguages) {
    struct Case {
        int language;
        const char* shot;
    } const cases[] = {{1, "search_gen_en"}, {2, "search_gen_zh"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shot);
        // The live view is dropped before the restart and a new host made after it; the recorder
        // and the login are then set up again for each language.
        DropLiveView();
        RestartIn(c.language);
        live_ = MakeHost(RECT{0, 0, 1024, 768});
        Use(Recorder{.analog = 4, .ip = 8});
        LogIn(kAdmin);
        // Declared outside the steps because the last one fills it just before closing the frame,
        // and the comparison runs only once OpenFrame has returned.
        ov_test::RgbImage image;
        Steps().push_back([] {});
        Steps().push_back([] {
            PaintFrame(kExportArea);
            PaintTree(exportmenu_state.page);
        });
        Steps().push_back([] { PaintTree(exportmenu_state.page); });
        Steps().push_back([&] {
            image = CaptureFrame(kExportArea);
            SendMessage(exportmenu_state.frame, WMSG_CLOSE, 0, 0);
        });
        EXPECT_EQ(OpenFrame(kExportArea, 0), 0);
        ov_test::ExpectMatchesGolden(c.shot, image);
    }
}

} // namespace
} // namespace frames_test
