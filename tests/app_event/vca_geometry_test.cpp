// The smart detection page's rule geometry without a window: conversions
// there and back, the hit tests at their tolerances, the plate scene
// defaults, the checks of completed shapes, the editing by clicks and drags,
// the arrows' outlines, the draw buttons' state and the kind buttons' slots,
// the records' load, save and exchange with the linkage dialog through a
// recorder double, and the hint box of a refused shape.
#include "app/event/vca_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "app/common/vca_errors.h"
#include "app/event/event_sources.h"
#include "app/event/vca_page.h"
#include "app/event/vca_records.h"
#include "ov/video.h"
#include "support/box_script.h"

namespace {

class VcaGeometryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        vca_edit = vca_edit_geometry{};
        vca_draw_mode = 0;
        vca_current_kind = kVcaFace;
        vca_current_rule = 0;
        vca_current_scene = 0;
        vca_current_ability = vca_event_ability{};
        std::memset(&vca_records, 0, sizeof vca_records);
    }
    static void Video(int w, int h) { vca_edit.video = RECT{100, 50, 100 + w, 50 + h}; }
};

// Every value comes back unchanged from pixels whatever the view's size; a
// point set in pixels (no remainder) goes back as trunc(pixel x 1000 / size).
TEST_F(VcaGeometryTest, UntouchedValuesComeBackExactly) {
    for (int size : {1, 7, 200, 232, 264, 268, 704, 1000, 1920}) {
        for (int v = 0; v <= 1000; ++v) {
            uint16_t pixel = 0, remainder = 0;
            vca_to_pixel(static_cast<uint16_t>(v), size, &pixel, &remainder);
            ASSERT_EQ(vca_to_units(pixel, remainder, size), v) << "size " << size;
            ASSERT_EQ(pixel, v * size / 1000) << "size " << size << " value " << v;
        }
    }
    struct {
        int pixel, size, units;
    } const moved[] = {{132, 264, 500}, {1, 264, 3}, {263, 264, 996}, {100, 232, 431}};
    for (const auto& c : moved)
        EXPECT_EQ(vca_to_units(static_cast<uint16_t>(c.pixel), 0, c.size), c.units);
}

// The line-crossing record through the edit geometry: an untouched line
// returns as it was, a moved end as its pixel says.
TEST_F(VcaGeometryTest, ALineRecordGoesThroughThePixelsUnchangedUnlessMoved) {
    Video(264, 200);
    vca_line_rule& r = vca_records.line.rule[3];
    r.points = 2;
    r.x1 = 123, r.y1 = 457, r.x2 = 999, r.y2 = 1;
    vcadetectionset_to_pixels(kVcaLine);
    vcadetectionset_to_normalised(kVcaLine);
    EXPECT_EQ(r.x1, 123);
    EXPECT_EQ(r.y1, 457);
    EXPECT_EQ(r.x2, 999);
    EXPECT_EQ(r.y2, 1);
    vca_edit.line[3].b = vca_edit_point{132, 100, 0, 0};
    vcadetectionset_to_normalised(kVcaLine);
    EXPECT_EQ(r.x2, 500);
    EXPECT_EQ(r.y2, 500);
    // An empty view converts nothing back.
    Video(0, 200);
    vca_edit.line[3].b = vca_edit_point{1, 1, 0, 0};
    vcadetectionset_to_normalised(kVcaLine);
    EXPECT_EQ(r.x2, 500);
}

// The ends are hit strictly within 0.025 of the view's size; the line
// within |AB| + 0.00103 of the two distances.
TEST_F(VcaGeometryTest, SegmentHitsAtTheirTolerances) {
    const POINT a{0, 0}, b{200, 0};
    struct {
        int x, y;
        POINT a, b;
        int w, h, hit;
    } const cases[] = {
        {4, 4, a, b, 200, 200, 1},     // 0.02 from the first end
        {5, 0, a, b, 200, 200, 3},     // 0.025 exactly: not the end, on the line
        {5, 5, a, b, 200, 200, -1},    // 0.025 exactly, off the line
        {196, 3, a, b, 200, 200, 2},   // near the second end
        {100, 0, a, b, 200, 200, 3},   // on the line
        {100, 1, a, b, 200, 200, 3},   // 0.005 off the middle: within the slack
        {100, 10, a, b, 200, 200, -1}, // 0.05 off: beyond it
        {100, 0, a, b, 0, 200, -1},    // empty view
        {0, 0, a, a, 200, 200, -1},    // ends that meet
        {40, 50, a, POINT{80, 100}, 200, 200, 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vca_hit_segment(c.x, c.y, c.a, c.b, c.w, c.h), c.hit) << c.x << "," << c.y;
}

TEST_F(VcaGeometryTest, VerticesAndInsidesNeedFourPoints) {
    const POINT square[] = {{10, 10}, {110, 10}, {110, 110}, {10, 110}};
    const POINT triangle[] = {{10, 10}, {110, 10}, {60, 110}};
    // Radius (8 / 264 + 8 / 200) x 0.4: about 0.028 of the view.
    EXPECT_EQ(vca_hit_vertex(112, 12, square, 4, 264, 200), 1);
    EXPECT_EQ(vca_hit_vertex(60, 60, square, 4, 264, 200), -1);
    EXPECT_EQ(vca_hit_vertex(10, 10, triangle, 3, 264, 200), -1);
    EXPECT_EQ(vca_point_in_polygon(60, 60, square, 4, 264, 200), 1);
    EXPECT_EQ(vca_point_in_polygon(150, 60, square, 4, 264, 200), 0);
    EXPECT_EQ(vca_point_in_polygon(60, 30, triangle, 3, 264, 200), 0);
    EXPECT_EQ(vca_point_in_polygon(60, 60, square, 4, 0, 200), 0);
}

// Two lanes on a 264 x 200 view: the scene line at x 66, the lanes at 132
// and 198, from y 150 up to y 50, each area between its line and the one
// before; a count outside the kind's minimum and maximum changes nothing.
TEST_F(VcaGeometryTest, ASceneIsLaidOutAnewForItsLanes) {
    Video(264, 200);
    vca_current_ability.word[2] = 1;
    vca_current_ability.word[3] = 4;
    vca_current_ability.word[6] = 4;
    vca_current_scene = 1;
    vcadetectionset_reset_scene(2);
    const vca_edit_scene& s = vca_edit.scene[1];
    EXPECT_EQ(s.lanes, 2);
    const int xs[] = {s.a.x, s.b.x, s.lane[0].a.x, s.lane[0].b.x, s.lane[1].a.x, s.lane[1].b.x};
    const int expected[] = {66, 66, 132, 132, 198, 198};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(xs[i], expected[i]) << i;
    EXPECT_EQ(s.a.y, 150);
    EXPECT_EQ(s.b.y, 50);
    EXPECT_EQ(s.lane[1].area_points, 4u);
    const vca_edit_point* area = s.lane[1].area;
    EXPECT_EQ(area[0].x, 132);
    EXPECT_EQ(area[0].y, 50);
    EXPECT_EQ(area[1].x, 198);
    EXPECT_EQ(area[1].y, 50);
    EXPECT_EQ(area[2].x, 198);
    EXPECT_EQ(area[2].y, 150);
    EXPECT_EQ(area[3].x, 132);
    EXPECT_EQ(area[3].y, 150);
    EXPECT_EQ(vca_edit.scene[0].lanes, 0);
    for (int n : {0, 5}) {
        vcadetectionset_reset_scene(n);
        EXPECT_EQ(vca_edit.scene[1].lanes, 2) << n;
    }
}

TEST_F(VcaGeometryTest, CompletedShapesAreChecked) {
    const auto line = [](uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2) {
        vca_edit_line l;
        l.points = 2;
        l.a = {x1, y1, 0, 0};
        l.b = {x2, y2, 0, 0};
        return l;
    };
    EXPECT_EQ(vca_check_line(line(1, 2, 3, 4)), 0);
    EXPECT_EQ(vca_check_line(line(5, 5, 5, 5)), kVcaLineRuleHint);
    struct {
        vca_point p[4];
        int hint;
    } const regions[] = {
        {{{10, 10}, {100, 10}, {100, 100}, {10, 100}}, 0},
        {{{10, 10}, {100, 10}, {10, 10}, {10, 100}}, kVcaVerticesHint},
        {{{10, 10}, {100, 100}, {100, 10}, {10, 100}}, kVcaRegionPolygonHint},
        {{{10, 10}, {20, 20}, {30, 30}, {40, 40}}, kVcaRegionStraightHint},
    };
    for (const auto& c : regions) {
        vca_edit_region r;
        r.points = 4;
        for (int i = 0; i < 4; ++i)
            r.point[i] = {c.p[i].x, c.p[i].y, 0, 0};
        EXPECT_EQ(vca_check_region(r), c.hint);
    }
}

// Clicks complete a line: a valid one is kept and drawing ends; one whose
// ends meet is refused with its hint, emptied, and drawing goes on.
TEST_F(VcaGeometryTest, ClicksCompleteALineOrRefuseIt) {
    Video(264, 200);
    vca_current_kind = kVcaLine;
    vca_current_ability.word[10] = 4;
    vca_draw_mode = vca_draw_state_of(kVcaLine, 4).mode;
    ASSERT_EQ(vca_draw_mode, 1);
    EXPECT_FALSE(vcadetectionset_on_button_down(kVcaLine, 110, 251).edited); // below the view
    EXPECT_TRUE(vcadetectionset_on_button_down(kVcaLine, 110, 60).edited);
    vca_edit_result r = vcadetectionset_on_button_down(kVcaLine, 110, 60);
    EXPECT_EQ(r.hint, kVcaLineRuleHint);
    EXPECT_EQ(vca_edit.line[0].points, 0u);
    EXPECT_EQ(vca_draw_mode, 1);
    vcadetectionset_on_button_down(kVcaLine, 110, 60);
    r = vcadetectionset_on_button_down(kVcaLine, 300, 200);
    EXPECT_EQ(r.hint, 0);
    EXPECT_TRUE(r.completed);
    EXPECT_EQ(vca_edit.line[0].points, 2u);
    EXPECT_EQ(vca_edit.line[0].b.x, 200);
    EXPECT_EQ(vca_edit.line[0].b.y, 150);
    EXPECT_EQ(vca_draw_mode, 0);
    const vca_draw_state d = vca_draw_state_of(kVcaLine, 4);
    EXPECT_EQ(d.mode, 0);
    EXPECT_FALSE(d.line);
    EXPECT_TRUE(d.delall);
}

TEST_F(VcaGeometryTest, DrawButtonsFollowTheKindAndTheShape) {
    vca_edit.region[0].points = 4;
    struct {
        int kind, rules, points;
        int mode;
        bool line, rect, delall;
    } const cases[] = {
        {kVcaFace, 4, 0, 0, false, false, false},     {kVcaPlate, 4, 0, 1, false, false, false},
        {kVcaLine, 0, 0, 0, false, false, false},     {kVcaLine, 4, 1, 1, true, false, true},
        {kVcaLine, 4, 2, 0, false, false, true},      {kVcaIntrusion, 4, 3, 1, false, true, true},
        {kVcaIntrusion, 4, 4, 0, false, false, true}, {kVcaAudio, 4, 0, 0, false, false, false},
        {kVcaPir, 4, 0, 0, false, false, false},
    };
    for (const auto& c : cases) {
        vca_edit.line[0].points = static_cast<uint32_t>(c.points);
        vca_edit.region[0].points = static_cast<uint32_t>(c.points);
        const vca_draw_state d = vca_draw_state_of(c.kind, c.rules);
        EXPECT_EQ(d.mode, c.mode) << c.kind << "/" << c.points;
        EXPECT_EQ(d.line, c.line) << c.kind << "/" << c.points;
        EXPECT_EQ(d.rect, c.rect) << c.kind << "/" << c.points;
        EXPECT_EQ(d.delall, c.delall) << c.kind << "/" << c.points;
    }
}

// A plate drag: the scene line's end follows the pointer; a whole line that
// would leave the view stays, but the pointer is taken; repaints only at
// even points.
TEST_F(VcaGeometryTest, PlateDragsMoveWithinTheView) {
    Video(264, 200);
    vca_current_kind = kVcaPlate;
    vca_current_ability.word[2] = 1;
    vca_current_ability.word[3] = 4;
    vca_current_ability.word[6] = 4;
    vcadetectionset_reset_scene(1); // scene line x 88, lane line x 176
    vca_draw_mode = 1;
    vca_edit_scene& s = vca_edit.scene[0];
    ASSERT_TRUE(vcadetectionset_on_button_down(kVcaPlate, 100 + 88, 50 + 100).edited);
    EXPECT_TRUE(s.line_selected);
    EXPECT_EQ(s.line_part, kVcaPartLine);
    vca_edit_result r = vcadetectionset_on_mouse_move(kVcaPlate, 100 + 90, 50 + 100);
    EXPECT_TRUE(r.repaint);
    EXPECT_EQ(s.a.x, 90);
    r = vcadetectionset_on_mouse_move(kVcaPlate, 100 + 91, 50 + 100);
    EXPECT_FALSE(r.repaint);
    EXPECT_TRUE(vca_edit.repaint_pending);
    // Upward by 60: the upper end (y 50) would leave the view.
    vcadetectionset_on_mouse_move(kVcaPlate, 100 + 91, 50 + 40);
    EXPECT_EQ(s.b.y, 50);
    EXPECT_EQ(vca_edit.last.y, 90);
    vcadetectionset_on_mouse_move(kVcaPlate, 100 + 91, 50 + 50);
    EXPECT_EQ(s.b.y, 60);
    EXPECT_EQ(s.b.rx, 0);
    r = vcadetectionset_on_button_up(kVcaPlate, 0, 0);
    EXPECT_TRUE(r.edited);
    EXPECT_FALSE(vca_edit.dragging);
    // A press on the first end moves that end alone.
    vcadetectionset_on_button_down(kVcaPlate, 100 + 91, 50 + 160);
    EXPECT_EQ(s.line_part, kVcaPartFirst);
    vcadetectionset_on_mouse_move(kVcaPlate, 100 + 10, 50 + 190);
    EXPECT_EQ(s.a.x, 10);
    EXPECT_EQ(s.b.x, 91);
}

// An arrow 8 pixels wide with a head 24 wide and 18 long, whatever way it
// points.
TEST_F(VcaGeometryTest, ArrowOutlines) {
    struct {
        POINT start, end;
        POINT outline[8];
    } const cases[] = {
        {{0, 0},
         {100, 0},
         {{0, 4}, {82, 4}, {82, 12}, {100, 0}, {82, -12}, {82, -4}, {0, -4}, {0, 4}}},
        {{0, 100},
         {0, 0},
         {{4, 100}, {4, 18}, {12, 18}, {0, 0}, {-12, 18}, {-4, 18}, {-4, 100}, {4, 100}}},
        {{0, 0},
         {30, 40},
         {{-3, 2}, {16, 27}, {10, 33}, {30, 40}, {29, 18}, {22, 23}, {3, -2}, {-3, 2}}},
    };
    for (const auto& c : cases) {
        POINT out[8];
        ASSERT_TRUE(vca_arrow_outline(c.start, c.end, out));
        for (int i = 0; i < 8; ++i) {
            EXPECT_NEAR(out[i].x, c.outline[i].x, 1) << i;
            EXPECT_NEAR(out[i].y, c.outline[i].y, 1) << i;
        }
    }
    POINT out[8];
    EXPECT_FALSE(vca_arrow_outline(POINT{5, 5}, POINT{5, 5}, out));
}

// A flat line: without drawing order "B" above it and "A" below; with it,
// "B" on the right of the way from the first end to the second.
TEST_F(VcaGeometryTest, SideLabelsOfALine) {
    vca_line_sides s = vca_line_sides_of(0, 0.2f, 0.5f, 0.8f, 0.5f, 264, 200);
    EXPECT_LT(s.by, 0.5f);
    EXPECT_GT(s.ay, 0.5f);
    s = vca_line_sides_of(1, 0.8f, 0.5f, 0.2f, 0.5f, 264, 200);
    EXPECT_LT(s.by, 0.5f); // right to left: the right side is up
    s = vca_line_sides_of(1, 0.2f, 0.5f, 0.8f, 0.5f, 264, 200);
    EXPECT_GT(s.by, 0.5f);
}

// Two rows of eight slots; without plate recognition its button is left
// out and the kinds after it move up, leaving the row's last slot empty.
TEST_F(VcaGeometryTest, KindButtonSlots) {
    const RECT mode{16, 96, 16 + 800, 96 + 68};
    struct {
        int kind;
        bool plates, exists;
        int x, y, w;
    } const cases[] = {
        {1, false, true, 16, 96, 96},  {2, false, false, 0, 0, 0},
        {3, false, true, 116, 96, 96}, {8, false, true, 616, 96, 96},
        {2, true, true, 116, 96, 96},  {8, true, true, 716, 96, 100},
        {9, false, true, 16, 132, 96}, {16, false, true, 716, 132, 100},
    };
    for (const auto& c : cases) {
        RECT at{};
        ASSERT_EQ(vca_kind_slot(c.kind, c.plates, mode, &at), c.exists) << c.kind;
        if (!c.exists) continue;
        EXPECT_EQ(at.left, c.x) << c.kind;
        EXPECT_EQ(at.top, c.y) << c.kind;
        EXPECT_EQ(at.right - at.left, c.w) << c.kind;
        EXPECT_EQ(at.bottom - at.top, 34) << c.kind;
    }
}

// Beside the video frame on a main output; under it on an auxiliary one,
// the area button a row lower.
TEST_F(VcaGeometryTest, DrawButtonPlaces) {
    const RECT frame{328, 176, 596, 384};
    struct {
        int index;
        bool main;
        RECT layout;
        POINT at;
    } const cases[] = {
        {0, true, {600, 176, 632, 208}, {600, 176}}, {1, true, {600, 216, 632, 248}, {600, 216}},
        {2, true, {600, 256, 632, 288}, {600, 256}}, {0, false, {20, 0, 52, 32}, {20, 388}},
        {1, false, {120, 0, 152, 32}, {120, 420}},   {2, false, {220, 0, 252, 32}, {220, 388}},
    };
    for (const auto& c : cases) {
        const POINT at = vca_draw_button_at(c.index, c.main, frame, c.layout);
        EXPECT_EQ(at.x, c.at.x) << c.index << c.main;
        EXPECT_EQ(at.y, c.at.y) << c.index << c.main;
    }
}

// The linkage dialog gets the kind's rows, linkage, triggers and PTZ
// tables (up to the recorder's channels); the plate black list has no
// tables and its segments choose no scene; what comes back is stored.
TEST_F(VcaGeometryTest, LinkageExchangeByKind) {
    vca_current_kind = kVcaLine;
    vca_linkage_block& b = vca_records.line.block;
    b.schedule[7][2] = arming_segment{1, 2, 3, 4};
    b.linkage.actions = 0x55;
    b.tables[5][0] = 9;
    b.tables[2][0] = 7;
    vca_linkage_exchange x{};
    vcadetectionset_linkage_out(kVcaListBlack, x);
    EXPECT_EQ(x.schedule[7][2].time.end_hour, 3);
    EXPECT_EQ(x.schedule[7][2].scene, 0);
    EXPECT_EQ(x.linkage.actions, 0x55u);
    EXPECT_EQ(x.ptz[2][0], 0); // a table the dialog does not use
    x.schedule[0][0].time = arming_segment{8, 0, 9, 0};
    x.schedule[0][0].scene = 3;
    vcadetectionset_linkage_in(kVcaListBlack, x);
    EXPECT_EQ(b.schedule[0][0].start_hour, 8);
    EXPECT_EQ(b.tables[2][0], 7);

    vca_current_kind = kVcaPlate;
    vca_records.plate.black.schedule[0][0] = arming_segment{1, 0, 2, 0};
    vca_records.plate.black.schedule[0][1] = arming_segment{6, 0, 7, 0};
    vca_records.plate.other.tables[0][0] = 4;
    vcadetectionset_linkage_out(kVcaListBlack, x);
    EXPECT_EQ(x.schedule[0][0].time.start_hour, 1);
    EXPECT_EQ(x.schedule[0][0].scene, 0);
    EXPECT_EQ(x.ptz[0][0], 0);

    vca_current_kind = kVcaPir;
    vca_records.pir.holiday.segments[1] = arming_segment{20, 0, 21, 0};
    vcadetectionset_linkage_out(0, x);
    EXPECT_EQ(x.schedule[kArmingHolidayRow][1].time.start_hour, 20);
    x.schedule[kArmingHolidayRow][1].time.start_hour = 22;
    vcadetectionset_linkage_in(0, x);
    EXPECT_EQ(vca_records.pir.holiday.segments[1].start_hour, 22);
}

TEST_F(VcaGeometryTest, AbilityWordsByKind) {
    struct {
        int kind, rules_word;
    } const cases[] = {{1, 4}, {2, 26}, {3, 10}, {4, 15}, {5, 3}, {7, 6}, {13, 8}, {15, 3}};
    for (const auto& c : cases) {
        vca_current_ability = vca_event_ability{};
        vca_current_ability.word[c.rules_word] = 6;
        EXPECT_EQ(vcadetectionset_rule_count(c.kind), 6) << c.kind;
    }
    vca_current_kind = kVcaPir;
    vca_current_ability = vca_event_ability{};
    EXPECT_EQ(vcadetectionset_rule_count(kVcaPir), 0);
    EXPECT_EQ(vcadetectionset_camera_tab_allowed(), 1);
    EXPECT_EQ(vcadetectionset_schedule_tab_allowed(), 1);
    EXPECT_EQ(vcadetectionset_rule_count(17), 0);
    vca_current_kind = 0;
    EXPECT_EQ(vcadetectionset_camera_tab_allowed(), 0);
}

} // namespace

namespace {

int g_pirReads = 0;
int ReadPir(int, int kind, void* out) {
    std::memset(out, 0x11, kind == kVcaPir ? kVcaPirRecordBytes : vca_record_size(kind));
    ++g_pirReads;
    return 0;
}
int ReadPirHolidayRow(int, holiday_arming_day* out) {
    std::memset(out, 0x22, sizeof *out);
    return -1; // not examined
}

// Kind 16 is got as 1,200 bytes and its holiday row behind them.
TEST_F(VcaGeometryTest, ThePirRecordTakesItsHolidayRowBehindIt) {
    event_settings_source table{};
    table.read_vca = ReadPir;
    table.read_vca_pir_holiday = ReadPirHolidayRow;
    set_event_settings_source(&table);
    vca_current_kind = kVcaPir;
    EXPECT_EQ(vcadetectionset_load_kind(0, 1), 0);
    set_event_settings_source(nullptr);
    const auto* bytes = reinterpret_cast<const uint8_t*>(&vca_records.pir);
    EXPECT_EQ(bytes[kVcaPirRecordBytes - 1], 0x11);
    EXPECT_EQ(bytes[kVcaPirRecordBytes], 0x22);
    EXPECT_EQ(bytes[sizeof vca_records.pir - 1], 0x22);
    EXPECT_EQ(g_pirReads, 1);
    EXPECT_EQ(vcadetectionset_load_kind(0, 0), -1);
}

} // namespace

namespace {

// A lane area: a press inside takes the whole area, one on a vertex that
// vertex; a whole-area move that would reach the right or bottom edge is
// refused, the pointer taken all the same.
TEST_F(VcaGeometryTest, LaneAreasAreHitAndDraggedWithinTheView) {
    Video(264, 200);
    vca_current_kind = kVcaPlate;
    vca_current_ability.word[2] = 1;
    vca_current_ability.word[3] = 4;
    vca_current_ability.word[6] = 4;
    vcadetectionset_reset_scene(1); // area (88,50) (176,50) (176,150) (88,150)
    vca_draw_mode = 1;
    vca_edit_scene& s = vca_edit.scene[0];
    int part = 0;
    EXPECT_EQ(vcadetectionset_hit_scene_lines(130, 100, &part), -1);
    EXPECT_EQ(vcadetectionset_hit_lane_areas(130, 100, &part), 0);
    EXPECT_EQ(part, kVcaPartInside);
    EXPECT_EQ(vcadetectionset_hit_lane_areas(178, 148, &part), 0);
    EXPECT_EQ(part, 3); // the third vertex
    EXPECT_EQ(vcadetectionset_hit_lane_areas(230, 100, &part), -1);

    ASSERT_TRUE(vcadetectionset_on_button_down(kVcaPlate, 100 + 130, 50 + 100).edited);
    ASSERT_TRUE(s.area_selected[0]);
    vcadetectionset_on_mouse_move(kVcaPlate, 100 + 140, 50 + 100);
    EXPECT_EQ(s.lane[0].area[0].x, 98);
    EXPECT_EQ(s.lane[0].area[2].x, 186);
    // Down by 50: the lower vertices would stand on the bottom edge.
    vcadetectionset_on_mouse_move(kVcaPlate, 100 + 140, 50 + 150);
    EXPECT_EQ(s.lane[0].area[2].y, 150);
    EXPECT_EQ(vca_edit.last.y, 50 + 150);
    vcadetectionset_on_mouse_move(kVcaPlate, 100 + 140, 50 + 149);
    EXPECT_EQ(s.lane[0].area[2].y, 149);
    EXPECT_EQ(s.lane[0].area[0].y, 49);
    vcadetectionset_on_button_up(kVcaPlate, 100 + 140, 50 + 149);

    // A vertex follows the pointer alone.
    ASSERT_TRUE(vcadetectionset_on_button_down(kVcaPlate, 100 + 98, 50 + 49).edited);
    EXPECT_EQ(s.area_part[0], 1);
    vcadetectionset_on_mouse_move(kVcaPlate, 100 + 60, 50 + 20);
    EXPECT_EQ(s.lane[0].area[0].x, 60);
    EXPECT_EQ(s.lane[0].area[0].y, 20);
    EXPECT_EQ(s.lane[0].area[1].x, 186);
}

// The cursor a release leaves: the drawing one over the view while the
// shape is incomplete, none changed for the kinds without shapes or after
// a plate drag, else the normal one.
TEST_F(VcaGeometryTest, ReleasesSetTheCursor) {
    Video(264, 200);
    vca_edit.scene[0].lanes = 1;
    struct {
        const char* name;
        int kind, mode, points;
        bool dragging;
        int x, y, cursor;
        bool edited;
    } const cases[] = {
        {"line to draw", kVcaLine, 1, 1, false, 150, 100, 2, false},
        {"line outside", kVcaLine, 1, 1, false, 50, 100, 0, false},
        {"line complete", kVcaLine, 1, 2, false, 150, 100, 0, false},
        {"not drawing", kVcaLine, 0, 0, false, 150, 100, 0, false},
        {"region to draw", kVcaIntrusion, 1, 3, false, 364, 250, 2, false},
        {"region complete", kVcaIntrusion, 1, 4, false, 150, 100, 0, false},
        {"face", kVcaFace, 1, 0, false, 150, 100, -1, false},
        {"plate drag", kVcaPlate, 1, 0, true, 150, 100, -1, true},
        {"plate no drag", kVcaPlate, 1, 0, false, 150, 100, 0, false},
    };
    for (const auto& c : cases) {
        vca_draw_mode = c.mode;
        vca_edit.line[0].points = static_cast<uint32_t>(c.points);
        vca_edit.region[0].points = static_cast<uint32_t>(c.points);
        vca_edit.dragging = c.dragging;
        const vca_edit_result r = vcadetectionset_on_button_up(c.kind, c.x, c.y);
        EXPECT_EQ(r.cursor, c.cursor) << c.name;
        EXPECT_EQ(r.edited, c.edited) << c.name;
        EXPECT_FALSE(vca_edit.dragging) << c.name;
    }
}

// Presses count only on the view, its edges included.
TEST_F(VcaGeometryTest, PressesOutsideTheViewDrawNothing) {
    Video(264, 200);
    vca_draw_mode = 1;
    struct {
        int x, y;
        bool edited;
    } const cases[] = {{99, 100, false},  {365, 100, false}, {200, 49, false},
                       {200, 251, false}, {100, 50, true},   {364, 250, true}};
    for (const auto& c : cases) {
        vca_edit.region[0] = vca_edit_region{};
        EXPECT_EQ(vcadetectionset_on_button_down(kVcaIntrusion, c.x, c.y).edited, c.edited)
            << c.x << "," << c.y;
        EXPECT_EQ(vca_edit.region[0].points, c.edited ? 1u : 0u) << c.x << "," << c.y;
    }
}

// The lane words are unsigned: an all-ones maximum lets every count pass.
TEST_F(VcaGeometryTest, AnUnboundedLaneMaximumStillLaysTheSceneOut) {
    Video(264, 200);
    vca_current_ability.word[2] = 1;
    vca_current_ability.word[3] = 0xFFFFFFFFu;
    vcadetectionset_reset_scene(3);
    EXPECT_EQ(vca_edit.scene[0].lanes, 3);
    EXPECT_EQ(vca_edit.scene[0].a.x, 264 / 5);
}

// ---- The records through a recorder double.

std::vector<uint8_t> g_stored;
int g_writes = 0;
int g_readAnswer = 0;
int ReadStored(int, int kind, void* out) {
    std::memcpy(out, g_stored.data(), std::min(g_stored.size(), vca_record_size(kind)));
    return g_readAnswer;
}
int WriteStored(int, int kind, const void* in) {
    g_stored.assign(static_cast<const uint8_t*>(in),
                    static_cast<const uint8_t*>(in) + vca_record_size(kind));
    ++g_writes;
    return 0;
}

class VcaRecordsTest : public VcaGeometryTest {
  protected:
    void SetUp() override {
        VcaGeometryTest::SetUp();
        g_stored.clear();
        g_writes = 0;
        g_readAnswer = 0;
        event_settings_source table{};
        table.read_vca = ReadStored;
        table.write_vca = WriteStored;
        set_event_settings_source(&table);
    }
    void TearDown() override { set_event_settings_source(nullptr); }
    template <class T> static T& Stored() {
        g_stored.resize(sizeof(T));
        return *reinterpret_cast<T*>(g_stored.data());
    }
};

// A line saved after one end moved: the record gets the moved end in 0-1000
// units over the recorder's record read afresh, the untouched end and what
// the recorder changed since the load as they are there, and the view then
// shows the values just written. A check-only save writes nothing.
TEST_F(VcaRecordsTest, ASavedLineShowsWhatWasWritten) {
    Video(264, 200);
    vca_current_kind = kVcaLine;
    vca_line_record& stored = Stored<vca_line_record>();
    stored.enable = 1;
    stored.rule[0] = vca_line_rule{2, 123, 457, 999, 1, 1, 50, {7, 8, 9}};
    ASSERT_EQ(vcadetectionset_load_kind(0, 5), 0);
    EXPECT_EQ(vca_edit.line[0].a.x, 32); // 123 x 264 / 1000 = 32.472
    EXPECT_EQ(vca_edit.line[0].a.rx, 472);
    vca_edit.line[0].b = vca_edit_point{133, 101, 0, 0};

    EXPECT_EQ(vcadetectionset_save_kind(0, 5, nullptr, 1), 0);
    EXPECT_EQ(g_writes, 0);
    stored.rule[1].direction = 2;
    std::vector<uint8_t> fresh;
    ASSERT_EQ(vcadetectionset_read_kind(0, 5, fresh), 0);
    ASSERT_EQ(vcadetectionset_save_kind(0, 5, fresh.data()), 0);
    ASSERT_EQ(g_writes, 1);
    EXPECT_EQ(Stored<vca_line_record>().rule[1].direction, 2u);
    const vca_line_rule& written = Stored<vca_line_record>().rule[0];
    EXPECT_EQ(written.x1, 123);
    EXPECT_EQ(written.y1, 457);
    EXPECT_EQ(written.x2, 503); // trunc(133 x 1000 / 264)
    EXPECT_EQ(written.y2, 505);
    EXPECT_EQ(written.direction, 1u);
    EXPECT_EQ(written.carried17[2], 9);
    // 503 x 264 = 132,792: pixel 132, remainder 792.
    EXPECT_EQ(vca_edit.line[0].b.x, 132);
    EXPECT_EQ(vca_edit.line[0].b.rx, 792);
    EXPECT_EQ(vca_edit.line[0].a.rx, 472);
}

// Kinds without geometry write their record as it is; a kind outside 1-16
// writes nothing.
TEST_F(VcaRecordsTest, KindsWithoutGeometryWriteTheirRecordAsItIs) {
    std::vector<uint8_t> fresh;
    for (int kind : {kVcaFace, kVcaAudio, kVcaDefocus, kVcaSceneChange, kVcaPir}) {
        vca_current_kind = kind;
        g_stored.clear();
        ASSERT_EQ(vcadetectionset_load_kind(0, 1), 0) << kind;
        auto* record = static_cast<uint8_t*>(vca_record_of(kind));
        std::memset(record, kind, vca_record_size(kind));
        g_writes = 0;
        ASSERT_EQ(vcadetectionset_read_kind(0, 1, fresh), 0) << kind;
        EXPECT_EQ(vcadetectionset_save_kind(0, 1, fresh.data()), 0) << kind;
        EXPECT_EQ(g_writes, 1) << kind;
        EXPECT_EQ(std::memcmp(g_stored.data(), record, vca_record_size(kind)), 0) << kind;
    }
    g_writes = 0;
    for (int kind : {0, 17}) {
        vca_current_kind = kind;
        EXPECT_EQ(vcadetectionset_read_kind(0, 1, fresh), -1) << kind;
        EXPECT_EQ(vcadetectionset_save_kind(0, 1, fresh.data()), -1) << kind;
        EXPECT_EQ(vcadetectionset_load_kind(0, 1), -1) << kind;
    }
    EXPECT_EQ(g_writes, 0);
}

// Every scene's lines and areas are converted whatever its lane count; a
// read the recorder refuses leaves a zeroed record.
TEST_F(VcaRecordsTest, PlateScenesLoadWholeAndAFailedReadLeavesNothing) {
    Video(264, 200);
    vca_current_kind = kVcaPlate;
    vca_plate_record& stored = Stored<vca_plate_record>();
    stored.scene[1].lanes = 1;
    stored.scene[1].x1 = 500;
    stored.scene[1].lane[3].area_points = 4;
    stored.scene[1].lane[3].area[2] = vca_point{250, 750};
    ASSERT_EQ(vcadetectionset_load_kind(0, 3), 0);
    const vca_edit_scene& s = vca_edit.scene[1];
    EXPECT_EQ(s.lanes, 1);
    EXPECT_EQ(s.a.x, 132);
    EXPECT_EQ(s.lane[3].area_points, 4u);
    EXPECT_EQ(s.lane[3].area[2].x, 66);
    EXPECT_EQ(s.lane[3].area[2].y, 150);

    g_readAnswer = -1;
    EXPECT_EQ(vcadetectionset_load_kind(0, 3), -1);
    EXPECT_EQ(vca_records.plate.scene[1].x1, 0);
    EXPECT_EQ(vca_edit.scene[1].lanes, 0);
    EXPECT_EQ(vca_edit.scene[1].a.x, 0);
}

// Each kind's record is the recorder's size (kind 16 with its holiday row
// behind it).
TEST_F(VcaGeometryTest, RecordSizesAreTheRecordersOwn) {
    for (int kind = 1; kind <= kVcaKinds; ++kind) {
        const size_t behind = kind == kVcaPir ? sizeof(holiday_arming_day) : 0;
        EXPECT_EQ(vca_record_size(kind), static_cast<size_t>(sim_vca_record_size(kind)) + behind)
            << kind;
        EXPECT_NE(vca_record_of(kind), nullptr) << kind;
    }
    EXPECT_EQ(vca_record_of(0), nullptr);
    EXPECT_EQ(vca_record_size(17), 0u);
}

// The simulated recorder: every kind loads as a zeroed record, refuses the
// fresh read of a save and its write, and every channel's first kind is the
// face kind.
TEST_F(VcaGeometryTest, OnTheSimulatedRecorderEveryKindLoadsZeroed) {
    ASSERT_EQ(zaduv_get_dev_ability(), 0);
    set_event_settings_source(nullptr);
    Video(264, 200);
    for (int kind = 1; kind <= kVcaKinds; ++kind) {
        vca_current_kind = kind;
        auto* record = static_cast<uint8_t*>(vca_record_of(kind));
        std::memset(record, 0xAB, vca_record_size(kind));
        EXPECT_EQ(vcadetectionset_load_kind(0, 1), -1) << kind;
        const std::vector<uint8_t> zeros(vca_record_size(kind), 0);
        EXPECT_EQ(std::memcmp(record, zeros.data(), zeros.size()), 0) << kind;
        std::vector<uint8_t> fresh;
        EXPECT_EQ(vcadetectionset_read_kind(0, 1, fresh), -1) << kind;
        EXPECT_EQ(vcadetectionset_save_kind(0, 1, fresh.data()), -1) << kind;
    }
    const int channels = g_dev_ability->analog_channels + g_dev_ability->ip_channels;
    for (int channel = 0; channel <= channels + 1; ++channel)
        EXPECT_EQ(vcadetectionset_first_kind(channel), kVcaFace) << channel;
}

// The plate kind's list "other" hands its scene bytes to the dialog and
// takes them back; the PTZ tables go as far as the recorder's channels.
TEST_F(VcaGeometryTest, ThePlateOtherListKeepsItsScenes) {
    ASSERT_EQ(zaduv_get_dev_ability(), 0);
    const int channels = g_dev_ability->analog_channels + g_dev_ability->ip_channels;
    ASSERT_LT(channels, kLinkagePtzTableSize);
    vca_current_kind = kVcaPlate;
    vca_plate_other_block& b = vca_records.plate.other;
    b.schedule[2][1] = arming_scene_segment{{1, 0, 2, 0}, 3};
    b.schedule[kArmingHolidayRow][7] = arming_scene_segment{{4, 0, 5, 0}, 2};
    b.tables[6][channels - 1] = 11;
    b.tables[6][channels] = 12;
    vca_linkage_exchange x{};
    vcadetectionset_linkage_out(kVcaListOther, x);
    EXPECT_EQ(x.schedule[2][1].scene, 3);
    EXPECT_EQ(x.schedule[kArmingHolidayRow][7].scene, 2);
    EXPECT_EQ(x.ptz[6][channels - 1], 11);
    EXPECT_EQ(x.ptz[6][channels], 0);
    x.schedule[2][1].scene = 4;
    x.ptz[6][channels] = 13;
    vcadetectionset_linkage_in(kVcaListOther, x);
    EXPECT_EQ(b.schedule[2][1].scene, 4);
    EXPECT_EQ(b.tables[6][channels], 12);
}

} // namespace

namespace dialogs_test {
namespace {

class VcaHintTest : public BoxScriptTest {};

// A refused shape's box: the four hints of the result table, and the
// drawing hint for any other code.
TEST_F(VcaHintTest, EachCodeShowsItsHint) {
    struct {
        int code;
        const char* key;
    } const cases[] = {{1, "vertices_num_hint"},   {2, "line_rule_hint"},
                       {3, "regionset_poly_hint"}, {4, "regionset_straight_hint"},
                       {-1, "regionset_hint"},     {0, "regionset_hint"}};
    for (const auto& c : cases) {
        Seen* s = Expect(0);
        vcadetectionset_show_geometry_hint(host_, c.code);
        EXPECT_TRUE(s->shown) << c.code;
        EXPECT_EQ(s->text, Caption("vcadetectionset", c.key)) << c.code;
    }
}

} // namespace
} // namespace dialogs_test

namespace dialogs_test {
namespace {

using VcaDrawTest = DialogsTest;

// Marked pixels of a rectangle of dc.
int Marked(HDC dc, int left, int top, int right, int bottom) {
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            n += GetPixel(dc, x, y) != 0 ? 1 : 0;
    return n;
}

// A flat line across a 264 x 200 view: "B" above it and "A" below it, each
// with its arrow from the middle as the direction asks; direction 3 draws
// the band and both labels but no arrow.
TEST_F(VcaDrawTest, ArrowsFollowTheDirection) {
    constexpr int kW = 264, kH = 200;
    struct {
        int direction;
        bool up, down;
    } const cases[] = {{0, true, true}, {1, true, false}, {2, false, true}, {3, false, false}};
    for (const auto& c : cases) {
        const HDC dc = CreateCompatibleDCEx(HDC_SCREEN, kW, kH);
        ASSERT_NE(dc, HDC_INVALID);
        SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, 0);
        FillBox(dc, 0, 0, kW, kH);
        SetDCAttr(dc, DC_ATTR_PEN_COLOR, SysPixelIndex[9]);
        const RECT view{0, 0, kW, kH};
        vca_draw_line_rule(dc, c.direction, 0, 0.2f, 0.5f, 0.8f, 0.5f, view);
        // The band, 8 pixels tall round y 100.
        EXPECT_GT(Marked(dc, 60, 94, 200, 108), 0) << c.direction;
        // The shafts between the band and the labels, 30 pixels off the middle.
        EXPECT_EQ(Marked(dc, 120, 87, 145, 93) > 0, c.up) << c.direction;
        EXPECT_EQ(Marked(dc, 120, 108, 145, 114) > 0, c.down) << c.direction;
        // Both labels whatever the direction.
        EXPECT_GT(Marked(dc, 110, 55, 155, 80), 0) << c.direction;
        EXPECT_GT(Marked(dc, 110, 122, 155, 145), 0) << c.direction;
        DeleteMemDC(dc);
    }
}

} // namespace
} // namespace dialogs_test
