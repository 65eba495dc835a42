/*
 * Edits and draws the lines, regions and plate lanes of the video analysis rules over the video
 * rectangle. vcadetectionset_to_pixels unpacks vca_records from thousandths of the picture into
 * vca_edit, the pointer handlers change vca_edit, the paint code draws from it, and
 * vcadetectionset_to_normalised packs it back. vca_edit.video must be set before either
 * conversion, since the scale comes from it. The current rule, scene, kind and ability are shared
 * globals, and the rule and scene indexes are clamped where they are used.
 */
#include "app/event/vca_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/common/message_box.h"
#include "app/common/overlay.h"
#include "app/common/vca_errors.h"
#include "app/core/display_state.h"
#include "ov/dc.h"
#include "ov/font.h"
#include "ov/shapes.h"
#include "ov/text.h"
#include "ov/video.h"

vca_edit_geometry vca_edit{};
// At 1 the pointer handlers act on the geometry; at any other value they leave it alone. A
// completed line or region sets it back to 0, while plate editing leaves it at 1 between drags.
int vca_draw_mode = 0;

namespace {

// Tolerances of the hit tests, in normalised units.
constexpr double kEndTolerance = 0.005 + 0.02;
// How much longer the way between the ends may be when it goes through the pointer. On a line of
// length 0.5 this allows about 0.016 to the side at the middle, and less towards the ends.
constexpr double kLineSlack = 0.00103;
// Ends closer in height than this are treated as this far apart, which keeps the line's length
// above zero in vca_line_sides_of.
constexpr float kFlatLine = 0.007f;
constexpr int kUnits = 1000;
// Pens: lines and regions, plate lines, lane areas, labels.
constexpr int kRulePen = 9;
constexpr int kPlateLinePen = 14;
constexpr int kLaneAreaPen = 10;
constexpr int kLabelPen = 12;
constexpr UINT kLabelFormat = DTF_CENTER | DTF_VCENTER | DTF_SINGLELINE;
constexpr int kDotRadius = 3;

int Width(const RECT& r) {
    return r.right - r.left;
}
int Height(const RECT& r) {
    return r.bottom - r.top;
}

POINT P(const vca_edit_point& p) {
    return POINT{p.x, p.y};
}

void ToPixels(uint16_t x, uint16_t y, vca_edit_point* out, int w, int h) {
    vca_to_pixel(x, w, &out->x, &out->rx);
    vca_to_pixel(y, h, &out->y, &out->ry);
}

void ToUnits(const vca_edit_point& p, uint16_t* x, uint16_t* y, int w, int h) {
    *x = vca_to_units(p.x, p.rx, w);
    *y = vca_to_units(p.y, p.ry, h);
}

// An index outside the table gives the first or last scene. The result refers into vca_edit, so
// callers edit the shared state directly.
vca_edit_scene& Scene() {
    return vca_edit.scene[std::clamp(vca_current_scene, 0, kVcaScenes - 1)];
}

// The stored count can exceed the table, as it is copied unchecked from the record; loops over
// lanes must use this bound and not s.lanes.
int Lanes(const vca_edit_scene& s) {
    return std::min<int>(s.lanes, kVcaLanes);
}

// Zero when o, a and b lie on one line. The products are taken in double, so large coordinates
// cannot overflow an int.
double Cross(POINT o, POINT a, POINT b) {
    return static_cast<double>(a.x - o.x) * (b.y - o.y) -
           static_cast<double>(a.y - o.y) * (b.x - o.x);
}

bool Intersect(POINT a, POINT b, POINT c, POINT d) {
    return segments_intersect(a.x, a.y, b.x, b.y, c.x, c.y, d.x, d.y) != 0;
}

// Outlines take the pen colour and the filled dots the brush colour, so both are set together.
void SetPen(HDC dc, int entry) {
    SetDCAttr(dc, DC_ATTR_PEN_COLOR, SysPixelIndex[entry]);
    SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, SysPixelIndex[entry]);
}

// An edit point shown in the video rectangle, kept inside it.
POINT Shown(const RECT& v, const vca_edit_point& p) {
    // The last pixel shown is right - 1: in a video from 100 to 500, an edit x of 400 would land
    // on 500 and is drawn at 499. The inner max keeps the upper bound from falling below the lower
    // one, which clamp requires, when the rectangle is empty.
    return POINT{std::clamp<int>(v.left + p.x, v.left, std::max(v.left, v.right - 1)),
                 std::clamp<int>(v.top + p.y, v.top, std::max(v.top, v.bottom - 1))};
}

void Dot(HDC dc, POINT p) {
    FillCircle(dc, p.x, p.y, kDotRadius);
}

// A number label centred on (x, y) in a box of the display's font height.
void Label(HDC dc, int display, const char* text, int x, int y) {
    const int len = static_cast<int>(std::strlen(text));
    if (len == 0) return;
    const int fh = get_display_font_height(display);
    // One font height of width per byte: with a height of 16, a three-byte label gets a box 48
    // wide, from x - 24 to x + 24, and 32 high.
    RECT box{x - fh * len / 2, y - fh, x - fh * len / 2 + fh * len, y + fh};
    SetDCAttr(dc, DC_ATTR_TEXT_COLOR, SysPixelIndex[kLabelPen]);
    SetDCAttr(dc, DC_ATTR_BK_MODE, BM_TRANSPARENT);
    DrawTextEx2(dc, text, len, &box, 0, kLabelFormat, nullptr);
}

// n must not exceed kVcaShapePoints, the size of the local arrays.
void ClosedOutline(HDC dc, const RECT& v, const vca_edit_point* points, int n) {
    int xs[kVcaShapePoints], ys[kVcaShapePoints];
    for (int i = 0; i < n; ++i) {
        const POINT p = Shown(v, points[i]);
        xs[i] = p.x;
        ys[i] = p.y;
    }
    // The polyline ends at the last point, so the closing side is drawn apart, and only for a full
    // shape; two or three points stay an open line while the user is still placing them.
    if (draw_polyline_locked(dc, n, xs, ys) == 0 && n == kVcaShapePoints) {
        MoveTo(dc, xs[n - 1], ys[n - 1]);
        LineTo(dc, xs[0], ys[0]);
    }
}

// Averages the clamped points, so the label stays within the video even when a vertex does not. n
// must not be 0, as it is the divisor.
POINT Mean(const RECT& v, const vca_edit_point* points, int n) {
    long sx = 0, sy = 0;
    for (int i = 0; i < n; ++i) {
        const POINT p = Shown(v, points[i]);
        sx += p.x;
        sy += p.y;
    }
    return POINT{static_cast<int>(sx / n), static_cast<int>(sy / n)};
}

void PaintLine(HDC dc, int display) {
    const RECT& v = vca_edit.video;
    const int rule = std::clamp(vca_current_rule, 0, kVcaRules - 1);
    const vca_edit_line& l = vca_edit.line[rule];
    SetPen(dc, kRulePen);
    if (l.points == 0) return;
    const POINT a = Shown(v, l.a);
    // Anything but a full pair shows just the first end as a dot.
    if (l.points != 2) {
        Dot(dc, a);
        return;
    }
    const float w = static_cast<float>(Width(v)), h = static_cast<float>(Height(v));
    // Only this ability word being 1 lets sides A and B swap with the order in which the ends were
    // placed; see vca_line_sides_of.
    const int follow = vca_current_ability.word[14] == 1 ? 1 : 0;
    vca_draw_line_rule(dc, static_cast<int>(vca_records.line.rule[rule].direction), follow,
                       l.a.x / w, l.a.y / h, l.b.x / w, l.b.y / h, v);
    char text[16];
    std::snprintf(text, sizeof text, "#%d#", rule + 1);
    Label(dc, display, text, a.x, a.y - 18);
}

void PaintRegion(HDC dc, int display) {
    const RECT& v = vca_edit.video;
    const int rule = std::clamp(vca_current_rule, 0, kVcaRules - 1);
    const vca_edit_region& r = vca_edit.region[rule];
    SetPen(dc, kRulePen);
    if (r.points == 0) return;
    if (r.points == 1) {
        Dot(dc, Shown(v, r.point[0]));
        return;
    }
    // More than four points come only from a recorder: its first four.
    const int n = std::min<int>(r.points, kVcaShapePoints);
    ClosedOutline(dc, v, r.point, n);
    // The number appears only once all four corners are there, because the mean of fewer would not
    // be the middle of the region.
    if (n < kVcaShapePoints) return;
    const POINT c = Mean(v, r.point, n);
    char text[16];
    std::snprintf(text, sizeof text, "#%d#", rule + 1);
    Label(dc, display, text, c.x, c.y);
}

// The scene's own line is passed with the number 0 and lane lines count from 1. End dots mark the
// selected line, whose ends can be dragged.
void PaintPlateLine(HDC dc, int display, const vca_edit_point& a, const vca_edit_point& b,
                    bool selected, int number) {
    const RECT& v = vca_edit.video;
    const POINT pa = Shown(v, a), pb = Shown(v, b);
    SetPen(dc, kPlateLinePen);
    draw_thick_line(dc, pa.x, pa.y, pb.x, pb.y, 0, v);
    if (selected) {
        Dot(dc, pa);
        Dot(dc, pb);
    }
    char text[16];
    std::snprintf(text, sizeof text, "#%d#", number);
    Label(dc, display, text, (pa.x + pb.x) / 2, (pa.y + pb.y) / 2);
}

void PaintScene(HDC dc, int display) {
    const RECT& v = vca_edit.video;
    const vca_edit_scene& s = Scene();
    if (s.lanes == 0) return;
    PaintPlateLine(dc, display, s.a, s.b, s.line_selected, 0);
    for (int i = 0; i < Lanes(s); ++i) {
        const vca_edit_lane& lane = s.lane[i];
        // This sets its own pen, so the area below has to choose its pen again for each lane.
        PaintPlateLine(dc, display, lane.a, lane.b, s.lane_line_selected[i], i + 1);
        // A lane whose area does not have exactly four points still shows its line.
        if (lane.area_points != kVcaShapePoints) continue;
        SetPen(dc, kLaneAreaPen);
        ClosedOutline(dc, v, lane.area, kVcaShapePoints);
        if (s.area_selected[i])
            for (const vca_edit_point& p : lane.area)
                Dot(dc, Shown(v, p));
        const POINT c = Mean(v, lane.area, kVcaShapePoints);
        char text[16];
        std::snprintf(text, sizeof text, "*%d*", i + 1);
        Label(dc, display, text, c.x, c.y);
    }
}

} // namespace

// Scales thousandths to pixels and keeps what the division drops. 333 on a width of 704 gives
// 234432, so pixel 234 and remainder 432.
void vca_to_pixel(uint16_t v, int size, uint16_t* pixel, uint16_t* remainder) {
    const int product = v * size;
    *pixel = static_cast<uint16_t>(static_cast<float>(product) / kUnits);
    *remainder = static_cast<uint16_t>(product % kUnits);
}

// The inverse of vca_to_pixel. The remainder makes an unmoved point come back exactly: (432 +
// 234000) / 704 is 333, while pixel 234 alone would give 332. size must not be 0, which the caller
// checks.
uint16_t vca_to_units(uint16_t pixel, uint16_t remainder, int size) {
    return static_cast<uint16_t>(static_cast<float>(remainder + pixel * kUnits) / size);
}

// Converts just the tables of the given kind and leaves the others as they were; a kind without
// geometry changes nothing.
void vcadetectionset_to_pixels(int kind) {
    const int w = Width(vca_edit.video), h = Height(vca_edit.video);
    if (kind == kVcaLine) {
        for (int i = 0; i < kVcaRules; ++i) {
            const vca_line_rule& r = vca_records.line.rule[i];
            vca_edit_line& l = vca_edit.line[i];
            l.points = r.points;
            ToPixels(r.x1, r.y1, &l.a, w, h);
            ToPixels(r.x2, r.y2, &l.b, w, h);
        }
    } else if (kind >= kVcaRegionFirst && kind <= kVcaRegionLast) {
        const vca_region_record& rec = vca_records.region[kind - kVcaRegionFirst];
        for (int i = 0; i < kVcaRules; ++i) {
            vca_edit.region[i].points = rec.rule[i].points;
            // The whole point table is converted, not only the points in use, so entries beyond
            // the four that are drawn survive the way back into the record.
            for (int p = 0; p < kVcaRegionPoints; ++p)
                ToPixels(rec.rule[i].point[p].x, rec.rule[i].point[p].y,
                         &vca_edit.region[i].point[p], w, h);
        }
    } else if (kind == kVcaPlate) {
        for (int i = 0; i < kVcaScenes; ++i) {
            const vca_plate_scene& r = vca_records.plate.scene[i];
            vca_edit_scene& s = vca_edit.scene[i];
            // Starting from a fresh scene drops any selection, which would otherwise point at
            // shapes of the old record.
            s = vca_edit_scene{};
            s.lanes = r.lanes;
            ToPixels(r.x1, r.y1, &s.a, w, h);
            ToPixels(r.x2, r.y2, &s.b, w, h);
            for (int k = 0; k < kVcaLanes; ++k) {
                const vca_plate_lane& rl = r.lane[k];
                vca_edit_lane& l = s.lane[k];
                ToPixels(rl.x1, rl.y1, &l.a, w, h);
                ToPixels(rl.x2, rl.y2, &l.b, w, h);
                l.area_points = rl.area_points;
                for (int p = 0; p < kVcaShapePoints; ++p)
                    ToPixels(rl.area[p].x, rl.area[p].y, &l.area[p], w, h);
            }
        }
    }
}

// Must see the same video size that vcadetectionset_to_pixels used, as the remainders belong to
// that scale.
void vcadetectionset_to_normalised(int kind) {
    const int w = Width(vca_edit.video), h = Height(vca_edit.video);
    // Without a real video size the records keep their values instead of being divided by zero.
    if (w <= 0 || h <= 0) return;
    if (kind == kVcaLine) {
        for (int i = 0; i < kVcaRules; ++i) {
            vca_line_rule& r = vca_records.line.rule[i];
            const vca_edit_line& l = vca_edit.line[i];
            r.points = l.points;
            ToUnits(l.a, &r.x1, &r.y1, w, h);
            ToUnits(l.b, &r.x2, &r.y2, w, h);
        }
    } else if (kind >= kVcaRegionFirst && kind <= kVcaRegionLast) {
        vca_region_record& rec = vca_records.region[kind - kVcaRegionFirst];
        for (int i = 0; i < kVcaRules; ++i) {
            rec.rule[i].points = vca_edit.region[i].points;
            for (int p = 0; p < kVcaRegionPoints; ++p)
                ToUnits(vca_edit.region[i].point[p], &rec.rule[i].point[p].x,
                        &rec.rule[i].point[p].y, w, h);
        }
    } else if (kind == kVcaPlate) {
        // The lane counts are the plate settings' to write.
        for (int i = 0; i < kVcaScenes; ++i) {
            vca_plate_scene& r = vca_records.plate.scene[i];
            const vca_edit_scene& s = vca_edit.scene[i];
            ToUnits(s.a, &r.x1, &r.y1, w, h);
            ToUnits(s.b, &r.x2, &r.y2, w, h);
            for (int k = 0; k < kVcaLanes; ++k) {
                vca_plate_lane& rl = r.lane[k];
                const vca_edit_lane& l = s.lane[k];
                ToUnits(l.a, &rl.x1, &rl.y1, w, h);
                ToUnits(l.b, &rl.x2, &rl.y2, w, h);
                rl.area_points = l.area_points;
                for (int p = 0; p < kVcaShapePoints; ++p)
                    ToUnits(l.area[p], &rl.area[p].x, &rl.area[p].y, w, h);
            }
        }
    }
}

// Names the part of a line under the pointer, or gives -1. Distances are fractions of the video,
// so the reach grows with it: an end is caught within 10 pixels on a width of 400. The ends are
// tried before the body, since a point near an end also lies along the line.
int vca_hit_segment(int x, int y, POINT a, POINT b, int w, int h) {
    // A line whose ends coincide is never hit, not even at that point.
    if (w <= 0 || h <= 0 || (a.x == b.x && a.y == b.y)) return -1;
    const double W = w, H = h;
    const auto near = [&](POINT p) {
        return std::fabs((x - p.x) / W) < kEndTolerance && std::fabs((y - p.y) / H) < kEndTolerance;
    };
    if (near(a)) return kVcaPartFirst;
    if (near(b)) return kVcaPartSecond;
    const auto dist = [&](POINT p, double px, double py) {
        return std::hypot(p.x / W - px, p.y / H - py);
    };
    const double ab = dist(a, b.x / W, b.y / H);
    const double ma = dist(a, x / W, y / H), mb = dist(b, x / W, y / H);
    // The pointer is on the line when the way from a to b through it is hardly longer than ab.
    // This also rules out points beyond the ends, which a test of the distance to an endless line
    // would accept.
    return ab + kLineSlack >= ma + mb ? kVcaPartLine : -1;
}

int vca_hit_vertex(int x, int y, const POINT* points, int n, int w, int h) {
    if (n <= 3 || w <= 0 || h <= 0) return -1;
    const double W = w, H = h;
    // On a video of 400 by 400 this is (0.02 + 0.02) * 0.4 = 0.016, a radius of 6.4 pixels. The
    // first vertex within it wins.
    const double r = (8 / W + 8 / H) * 0.4;
    for (int i = 0; i < n; ++i)
        if (std::hypot((x - points[i].x) / W, (y - points[i].y) / H) < r) return i;
    return -1;
}

// Sends a ray from the point to the left edge of the video and counts the sides it meets; an odd
// count means inside. For a square from 100 to 200, the ray from (150, 150) meets one side, and
// from (250, 150) it meets two. Shapes with three points or fewer give 0.
int vca_point_in_polygon(int x, int y, const POINT* points, int n, int w, int h) {
    if (n <= 3 || w <= 0 || h <= 0) return 0;
    const double W = w, H = h;
    int crossings = 0;
    for (int i = 0; i < n; ++i) {
        const POINT a = points[i], b = points[(i + 1) % n];
        crossings += segments_intersect(x / W, y / H, 0, y / H, a.x / W, a.y / H, b.x / W, b.y / H);
    }
    return crossings % 2;
}

// Takes coordinates relative to the video, not to the page. The answer is 0 for the scene's line,
// i + 1 for the line of lane i and -1 for none; part is written only on a hit.
int vcadetectionset_hit_scene_lines(int x, int y, int* part) {
    const vca_edit_scene& s = Scene();
    if (s.lanes == 0) return -1;
    const int w = Width(vca_edit.video), h = Height(vca_edit.video);
    if (const int r = vca_hit_segment(x, y, P(s.a), P(s.b), w, h); r > 0) {
        *part = r;
        return 0;
    }
    for (int i = 0; i < Lanes(s); ++i) {
        if (const int r = vca_hit_segment(x, y, P(s.lane[i].a), P(s.lane[i].b), w, h); r > 0) {
            *part = r;
            return i + 1;
        }
    }
    return -1;
}

// Unlike the line test this answers with the lane's index from 0. part becomes the vertex number
// from 1, or kVcaPartInside.
int vcadetectionset_hit_lane_areas(int x, int y, int* part) {
    const vca_edit_scene& s = Scene();
    if (s.lanes == 0) return -1;
    const int w = Width(vca_edit.video), h = Height(vca_edit.video);
    for (int i = 0; i < Lanes(s); ++i) {
        const int n = std::min<int>(s.lane[i].area_points, kVcaShapePoints);
        POINT pts[kVcaShapePoints];
        for (int p = 0; p < n; ++p)
            pts[p] = P(s.lane[i].area[p]);
        // Both tests run for one lane before the next is looked at. Neighbouring areas from
        // vcadetectionset_reset_scene share corners, so a press on a shared corner goes to the
        // lower lane.
        if (const int v = vca_hit_vertex(x, y, pts, n, w, h); v >= 0) {
            *part = v + 1;
            return i;
        }
        if (vca_point_in_polygon(x, y, pts, n, w, h)) {
            *part = kVcaPartInside;
            return i;
        }
    }
    return -1;
}

void vcadetectionset_reset_scene(int n) {
    // The lane words are unsigned: a maximum of 0xFFFFFFFF limits nothing.
    const int64_t lanes_min = vca_current_ability.word[2], lanes_max = vca_current_ability.word[3];
    // A count the ability does not allow leaves the scene as it is. The minimum cannot be
    // negative, so past this line n + 2 is at least 2 and can be divided by.
    if (n < lanes_min || n > lanes_max) return;
    vca_edit_scene& s = Scene();
    s = vca_edit_scene{};
    s.lanes = static_cast<uint8_t>(n);
    const int w = Width(vca_edit.video), h = Height(vca_edit.video);
    const auto at = [](int x, int y) {
        vca_edit_point p;
        p.x = static_cast<uint16_t>(x);
        p.y = static_cast<uint16_t>(y);
        return p;
    };
    // The lines stand upright and evenly spaced, with end a below end b. For n = 2 on 800 by 400,
    // the scene's line is at x = 200 and the lanes at 400 and 600, each from y = 300 up to y =
    // 100.
    s.a = at(w / (n + 2), 3 * h / 4);
    s.b = at(w / (n + 2), h / 4);
    const int lanes = std::min(n, kVcaLanes);
    for (int i = 1; i <= lanes; ++i) {
        s.lane[i - 1].a = at((i + 1) * w / (n + 2), 3 * h / 4);
        s.lane[i - 1].b = at((i + 1) * w / (n + 2), h / 4);
    }
    for (int k = 0; k < lanes; ++k) {
        vca_edit_lane& lane = s.lane[k];
        // Each area spans the gap between the line on its left and the lane's own line; the first
        // lane has the scene's line on its left.
        const vca_edit_point& pa = k == 0 ? s.a : s.lane[k - 1].a;
        const vca_edit_point& pb = k == 0 ? s.b : s.lane[k - 1].b;
        lane.area_points = vca_current_ability.word[6];
        // The corners go round the area, from top left over top right and bottom right to bottom
        // left; another order would make the outline cross itself. In the example above, lane 0
        // gets (200, 100), (400, 100), (400, 300) and (200, 300).
        lane.area[0] = pb;
        lane.area[1] = lane.b;
        lane.area[2] = lane.a;
        lane.area[3] = pa;
    }
}

// 0 means the line can be kept; otherwise the answer is the hint to show.
int vca_check_line(const vca_edit_line& line) {
    return line.a.x == line.b.x && line.a.y == line.b.y ? kVcaLineRuleHint : 0;
}

// Expects all four points to be placed. The answer is 0 for a usable region, otherwise the hint
// for the first rule broken.
int vca_check_region(const vca_edit_region& region) {
    POINT p[kVcaShapePoints];
    for (int i = 0; i < kVcaShapePoints; ++i)
        p[i] = P(region.point[i]);
    // Equal points are ruled out first, because a doubled point would also make the straightness
    // test below come out as zero.
    for (int i = 0; i < kVcaShapePoints; ++i)
        for (int j = i + 1; j < kVcaShapePoints; ++j)
            if (p[i].x == p[j].x && p[i].y == p[j].y) return kVcaVerticesHint;
    // Both products must be zero, which puts all four points on one line; three in a row are
    // allowed.
    if (Cross(p[0], p[1], p[2]) == 0 && Cross(p[0], p[1], p[3]) == 0) return kVcaRegionStraightHint;
    // Only opposite sides are tested, since neighbours always meet at their corner. (0, 0), (100,
    // 100), (100, 0), (0, 100) fails here, as its first and third sides cross in the middle.
    if (Intersect(p[0], p[1], p[2], p[3]) || Intersect(p[1], p[2], p[3], p[0]))
        return kVcaRegionPolygonHint;
    return 0;
}

// Works out the drawing mode and button states for a kind. A plate is always in mode 1, as its
// shapes are dragged and not placed. A line or region is in mode 1 only while points are missing,
// so a finished one has to be deleted before it can be drawn anew.
vca_draw_state vca_draw_state_of(int kind, int rule_count) {
    vca_draw_state d;
    const int rule = std::clamp(vca_current_rule, 0, kVcaRules - 1);
    if (rule_count == 0 || kind == kVcaFace || kind >= kVcaAudio || kind < kVcaFace) return d;
    if (kind == kVcaPlate) {
        d.mode = 1;
        return d;
    }
    d.delall = true;
    if (kind == kVcaLine) {
        d.mode = vca_edit.line[rule].points != 2 ? 1 : 0;
        d.line = d.mode == 1;
    } else {
        d.mode = vca_edit.region[rule].points != kVcaShapePoints ? 1 : 0;
        d.rect = d.mode == 1;
    }
    return d;
}

// Builds a closed arrow outline: a shaft 8 pixels wide and a head 24 wide and 18 long with its tip
// at end. From (0, 50) to (100, 50) it runs (0, 54), (82, 54), (82, 62), (100, 50), (82, 38), (82,
// 46), (0, 46) and back.
bool vca_arrow_outline(POINT start, POINT end, POINT (&out)[8]) {
    const int xs = start.x, ys = start.y, xe = end.x, ye = end.y;
    // Two equal points give no direction; out is then left unset and must not be drawn.
    if (xs == xe && ys == ye) return false;
    // The quarter turn makes phi the angle across the arrow, so its cosine and sine give the
    // sideways offsets of shaft and head directly.
    const double phi = std::atan2(ye - ys, xe - xs) + M_PI / 2;
    const int v = static_cast<int>(4 * std::cos(phi)), w = static_cast<int>(4 * std::sin(phi));
    const double hx =
        xs < xe ? xe - std::fabs(18 * std::sin(phi)) : xe + std::fabs(18 * std::sin(phi));
    const double hy =
        ye < ys ? ye + std::fabs(18 * std::cos(phi)) : ye - std::fabs(18 * std::cos(phi));
    const int cx = static_cast<int>(12 * std::cos(phi)), cy = static_cast<int>(12 * std::sin(phi));
    const auto at = [](double x, double y) {
        return POINT{static_cast<int>(x), static_cast<int>(y)};
    };
    out[0] = at(xs + v, ys + w);
    out[1] = at(hx + v, hy + w);
    out[2] = at(hx + cx, hy + cy);
    out[3] = POINT{xe, ye};
    out[4] = at(hx - cx, hy - cy);
    out[5] = at(hx - v, hy - w);
    out[6] = at(xs - v, ys - w);
    out[7] = out[0];
    return true;
}

// Finds where the arrows to the sides A and B start and end, in fractions of the video. The ends
// are first put in left-to-right order, so only the slope decides which way the perpendicular
// leans.
vca_line_sides vca_line_sides_of(int follow_order, float x1, float y1, float x2, float y2, int w,
                                 int h) {
    const bool first_left = x1 <= x2;
    const float xl = first_left ? x1 : x2, xr = first_left ? x2 : x1;
    const float yl = first_left ? y1 : y2;
    float yr = first_left ? y2 : y1;
    if (std::fabs(yl - yr) < kFlatLine) yr = yr - yl >= 0 ? yl + kFlatLine : yl - kFlatLine;
    // Cannot be 0, because the step above has moved level ends apart, even when both ends are the
    // same point.
    const float length = std::hypot(xl - xr, yl - yr);
    const float s = std::fabs(yl - yr) / length, c = std::fabs(xl - xr) / length;
    const float mx = (xl + xr) / 2, my = (yl + yr) / 2;
    // s and c are the height's and the width's share of the length, so the tip is 30 pixels from
    // the middle in any direction; dividing by w and h turns that back into fractions.
    const float ex = 30 * s / w, ey = 30 * c / h;
    // The arrow starts 0 to 4 pixels off the middle, clear of the drawn band, and further off the
    // steeper the line: s = 0.6 gives trunc(4.8) / 2 = 2.
    const float k = std::trunc(8 * s) / 2;
    const float nx = k * s / w, ny = k * c / h;
    // R and L: the ends right and left of the line's middle.
    float rx, ry, rsx, rsy, lx, ly, lsx, lsy;
    // y grows downwards, so here the line climbs to the right and its right-hand side lies below
    // the middle; otherwise that side lies above.
    if (yl > yr) {
        rx = mx + ex, ry = my + ey, rsx = mx + nx, rsy = my + ny;
        lx = mx - ex, ly = my - ey, lsx = mx - nx, lsy = my - ny;
    } else {
        rx = mx + ex, ry = my - ey, rsx = mx + nx, rsy = my - ny;
        lx = mx - ex, ly = my + ey, lsx = mx - nx, lsy = my + ny;
    }
    // Without follow_order B is on the right whichever end came first. With it, a line drawn from
    // y 0.8 to 0.2 has B on the right and the same line drawn downwards has it on the left.
    const bool b_right = !follow_order || y1 > y2 || (y1 == y2 && x1 > x2);
    vca_line_sides out;
    if (b_right) {
        out = {lx, ly, rx, ry, lsx, lsy, rsx, rsy};
    } else {
        out = {rx, ry, lx, ly, rsx, rsy, lsx, lsy};
    }
    return out;
}

// Draws the line as a band 8 pixels high, with arrows and side letters. Direction 0 draws both
// arrows, 1 only the one to B and 2 only the one to A; the letters appear in each case.
void vca_draw_line_rule(HDC dc, int direction, int follow_order, float x1, float y1, float x2,
                        float y2, const RECT& video) {
    const int w = Width(video), h = Height(video);
    if (w == 0 || h == 0) return;
    const bool first_left = x1 <= x2;
    const float xl = first_left ? x1 : x2, xr = first_left ? x2 : x1;
    const float yl = first_left ? y1 : y2;
    float yr = first_left ? y2 : y1;
    // The same spreading of level ends as in vca_line_sides_of, so that the arrows stand on the
    // band that is drawn.
    if (std::fabs(yl - yr) < kFlatLine) yr = yr - yl >= 0 ? yl + kFlatLine : yl - kFlatLine;
    const auto X = [&](float v) { return static_cast<int>(video.left + w * v); };
    const auto Y = [&](float v) { return static_cast<int>(video.top + h * v); };
    const float half = 4.0f / h;
    MoveTo(dc, X(xl), Y(yl - half));
    LineTo(dc, X(xr), Y(yr - half));
    LineTo(dc, X(xr), Y(yr + half));
    LineTo(dc, X(xl), Y(yl + half));
    LineTo(dc, X(xl), Y(yl - half));
    const vca_line_sides sides = vca_line_sides_of(follow_order, x1, y1, x2, y2, w, h);
    if (direction == 0 || direction == 1)
        vca_draw_arrow(dc, sides.b_start_x, sides.b_start_y, sides.bx, sides.by, video);
    if (direction == 0 || direction == 2)
        vca_draw_arrow(dc, sides.a_start_x, sides.a_start_y, sides.ax, sides.ay, video);
    float rect[4];
    make_default_vca_rect(rect, sides.bx, sides.by);
    vca_draw_label(dc, "B", rect[0], rect[1], video);
    make_default_vca_rect(rect, sides.ax, sides.ay);
    vca_draw_label(dc, "A", rect[0], rect[1], video);
}

void vca_draw_arrow(HDC dc, float xs, float ys, float xe, float ye, const RECT& video) {
    const int w = Width(video), h = Height(video);
    POINT outline[8];
    const POINT start{static_cast<int>(w * xs), static_cast<int>(h * ys)};
    const POINT end{static_cast<int>(w * xe), static_cast<int>(h * ye)};
    // A start and end that fall on the same pixel draw nothing.
    if (!vca_arrow_outline(start, end, outline)) return;
    MoveTo(dc, video.left + outline[0].x, video.top + outline[0].y);
    for (int i = 1; i < 8; ++i)
        LineTo(dc, video.left + outline[i].x, video.top + outline[i].y);
}

void vca_draw_label(HDC dc, const char* text, float x, float y, const RECT& video) {
    const int w = Width(video), h = Height(video);
    if (!text || !*text || w == 0 || h == 0) return;
    const int cx = video.left + static_cast<int>(w * x), cy = video.top + static_cast<int>(h * y);
    const int fh = GetSysFontHeight(SYSFONT_WINDOW);
    RECT box;
    make_centered_rect(fh, fh, &box, 1, cx, cy);
    // The letter takes the current pen colour, so it matches the line only if the pen is set
    // before this is called.
    SetDCAttr(dc, DC_ATTR_TEXT_COLOR, GetDCAttr(dc, DC_ATTR_PEN_COLOR));
    SetDCAttr(dc, DC_ATTR_BK_MODE, BM_TRANSPARENT);
    // A length of 1 is passed, so only the first byte of text is drawn.
    DrawTextEx2(dc, text, 1, &box, 0, kLabelFormat, nullptr);
}

void vcadetectionset_paint_geometry(HDC dc, int display) {
    const int kind = vca_current_kind;
    if (kind == kVcaLine)
        PaintLine(dc, display);
    else if (kind >= kVcaRegionFirst && kind <= kVcaRegionLast)
        PaintRegion(dc, display);
    else if (kind == kVcaPlate)
        PaintScene(dc, display);
}

namespace {

constexpr int kCursorNormal = 0;
constexpr int kCursorDraw = 2;

// The right and bottom edges count as inside, so a placed point can lie at the full width or
// height; Shown pulls it back by one pixel for drawing.
bool InVideo(int x, int y) {
    const RECT& v = vca_edit.video;
    return x >= v.left && x <= v.right && y >= v.top && y <= v.bottom;
}

int Rule() {
    return std::clamp(vca_current_rule, 0, kVcaRules - 1);
}

// Runs over the whole table and not just the lanes in use, so no selection is left behind on a
// lane beyond the count.
void Clear(vca_edit_scene& s) {
    s.line_selected = false;
    s.line_part = 0;
    for (int i = 0; i < kVcaLanes; ++i) {
        s.lane_line_selected[i] = s.area_selected[i] = false;
        s.lane_line_part[i] = s.area_part[i] = 0;
    }
}

// The values are cast to 16 bits without a sign, so callers must have ruled out negative ones:
// InVideo does so for the pointer and the bounds tests for shifted shapes.
vca_edit_point Moved(int x, int y) {
    vca_edit_point p;
    p.x = static_cast<uint16_t>(x);
    p.y = static_cast<uint16_t>(y);
    return p;
}

// A line's end or the whole line follows the pointer; a whole line only
// while it stays inside the video (edges included).
void MoveLine(vca_edit_point& a, vca_edit_point& b, int part, int x, int y, int dx, int dy) {
    const RECT& v = vca_edit.video;
    if (part == kVcaPartFirst) {
        a = Moved(x - v.left, y - v.top);
    } else if (part == kVcaPartSecond) {
        b = Moved(x - v.left, y - v.top);
    } else if (part == kVcaPartLine) {
        const int ax = a.x + dx, ay = a.y + dy, bx = b.x + dx, by = b.y + dy;
        const int w = Width(v), h = Height(v);
        // Both ends are tested before either is written, so the line never changes length or slope
        // at an edge. On a width of 400, an end at 395 with dx = 10 would reach 405, and the line
        // stays put.
        if (std::min(ax, bx) < 0 || std::min(ay, by) < 0 || std::max(ax, bx) > w ||
            std::max(ay, by) > h)
            return;
        a = Moved(ax, ay);
        b = Moved(bx, by);
    }
}

// A lane area's vertex, or the whole area while every vertex stays inside
// (right and bottom excluded).
void MoveArea(vca_edit_lane& lane, int part, int x, int y, int dx, int dy) {
    const RECT& v = vca_edit.video;
    // Parts 1 to 4 name the vertices, matching the v + 1 that vcadetectionset_hit_lane_areas
    // reports.
    if (part >= 1 && part <= kVcaShapePoints) {
        lane.area[part - 1] = Moved(x - v.left, y - v.top);
        return;
    }
    if (part != kVcaPartInside) return;
    const int n = std::min<int>(lane.area_points, kVcaShapePoints);
    // A first pass only checks, so that one vertex at the edge cannot leave the area half moved.
    for (int i = 0; i < n; ++i) {
        const int px = lane.area[i].x + dx, py = lane.area[i].y + dy;
        if (px < 0 || py < 0 || px >= Width(v) || py >= Height(v)) return;
    }
    for (int i = 0; i < n; ++i)
        lane.area[i] = Moved(lane.area[i].x + dx, lane.area[i].y + dy);
}

} // namespace

// A press adds the next point to a line or region, or picks up a plate shape. The last point
// triggers the shape's check: a bad shape is wiped and its hint returned with the drawing mode
// still on, so the user can start again at once, while a good one ends the mode.
vca_edit_result vcadetectionset_on_button_down(int kind, int x, int y) {
    vca_edit_result out;
    const RECT& v = vca_edit.video;
    if (x < v.left || x > v.right || y < v.top || y > v.bottom || vca_draw_mode != 1) return out;
    const int dx = x - v.left, dy = y - v.top;
    if (kind == kVcaLine) {
        vca_edit_line& l = vca_edit.line[Rule()];
        // Once both ends are there, further presses change nothing.
        if (l.points + 1 > 2) return out;
        (l.points == 0 ? l.a : l.b) = Moved(dx, dy);
        ++l.points;
        if (l.points == 2) {
            out.hint = vca_check_line(l);
            if (out.hint != 0)
                l = vca_edit_line{};
            else
                out.completed = true;
        }
    } else if (kind >= kVcaRegionFirst && kind <= kVcaRegionLast) {
        vca_edit_region& r = vca_edit.region[Rule()];
        if (r.points + 1 > kVcaShapePoints) return out;
        r.point[r.points] = Moved(dx, dy);
        ++r.points;
        if (r.points == kVcaShapePoints) {
            out.hint = vca_check_region(r);
            if (out.hint != 0)
                r = vca_edit_region{};
            else
                out.completed = true;
        }
    } else if (kind == kVcaPlate) {
        vca_edit_scene& s = Scene();
        if (s.lanes == 0) return out;
        // The old selection goes even when the press hits nothing, which is how a click beside the
        // shapes deselects. It also keeps to one selected shape at a time.
        Clear(s);
        int part = 0;
        // Lines are tried before areas: they run along the areas' sides, so an area tested first
        // could take presses meant for a line.
        const int r = vcadetectionset_hit_scene_lines(dx, dy, &part);
        bool chosen = true;
        if (r == 0) {
            s.line_selected = true;
            s.line_part = part;
        } else if (r >= 1 && r <= kVcaLanes) {
            s.lane_line_selected[r - 1] = true;
            s.lane_line_part[r - 1] = part;
        } else if (const int q = vcadetectionset_hit_lane_areas(dx, dy, &part); q >= 0) {
            s.area_selected[q] = true;
            s.area_part[q] = part;
        } else {
            chosen = false;
        }
        if (chosen) {
            vca_edit.dragging = true;
            // Kept in page coordinates, like the x and y of the move handler, and not relative to
            // the video as the hit tests are.
            vca_edit.last = POINT{x, y};
        }
    } else {
        return out;
    }
    if (out.completed) vca_draw_mode = 0;
    out.edited = true;
    return out;
}

vca_edit_result vcadetectionset_on_mouse_move(int kind, int x, int y) {
    vca_edit_result out;
    // Outside the video the drag waits with last unchanged, so when the pointer comes back a whole
    // shape is moved by the full distance in one step.
    if (!InVideo(x, y) || vca_draw_mode != 1) {
        out.cursor = kCursorNormal;
        return out;
    }
    if (kind == kVcaLine) {
        out.cursor = vca_edit.line[Rule()].points < 2 ? kCursorDraw : kCursorNormal;
    } else if (kind >= kVcaRegionFirst && kind <= kVcaRegionLast) {
        out.cursor = vca_edit.region[Rule()].points < kVcaShapePoints ? kCursorDraw : kCursorNormal;
    } else if (kind == kVcaPlate) {
        vca_edit_scene& s = Scene();
        if (s.lanes == 0) {
            out.cursor = kCursorNormal;
            return out;
        }
        out.cursor = kCursorDraw;
        if (!vca_edit.dragging) return out;
        vca_edit.repaint_pending = true;
        const int dx = x - vca_edit.last.x, dy = y - vca_edit.last.y;
        // The pointer is taken even when a whole shape cannot follow it.
        vca_edit.last = POINT{x, y};
        int lane = -1;
        for (int i = 0; i < Lanes(s) && lane < 0; ++i)
            if (s.lane_line_selected[i]) lane = i;
        int area = -1;
        for (int i = 0; i < Lanes(s) && area < 0; ++i)
            if (s.area_selected[i]) area = i;
        if (s.line_selected)
            MoveLine(s.a, s.b, s.line_part, x, y, dx, dy);
        else if (lane >= 0)
            MoveLine(s.lane[lane].a, s.lane[lane].b, s.lane_line_part[lane], x, y, dx, dy);
        else if (area >= 0)
            MoveArea(s.lane[area], s.area_part[area], x, y, dx, dy);
        // Repaints at once only where both coordinates are even: (120, 82) does and (120, 81) does
        // not. repaint_pending, set above, records that the shape has moved in either case.
        out.repaint = x % 2 == 0 && y % 2 == 0;
    }
    return out;
}

// Ends a plate drag wherever the button comes up and reports the edit then. For lines and regions
// it only chooses the cursor, which stays on drawing while points are missing.
vca_edit_result vcadetectionset_on_button_up(int kind, int x, int y) {
    vca_edit_result out;
    out.cursor = kCursorNormal;
    if (vca_draw_mode != 1) return out;
    if (kind == kVcaPlate) {
        // The end of a drag leaves the drawing cursor as it is.
        if (Scene().lanes != 0 && vca_edit.dragging) {
            vca_edit.dragging = false;
            out.edited = true;
            out.cursor = -1;
        }
    } else if (kind == kVcaLine) {
        if (InVideo(x, y) && vca_edit.line[Rule()].points < 2) out.cursor = kCursorDraw;
    } else if (kind >= kVcaRegionFirst && kind <= kVcaRegionLast) {
        if (InVideo(x, y) && vca_edit.region[Rule()].points < kVcaShapePoints)
            out.cursor = kCursorDraw;
    } else {
        // Other kinds leave the cursor alone.
        out.cursor = -1;
    }
    return out;
}

// The first test relies on the region hints being numbered in one block; a code outside it gets
// the general hint box.
void vcadetectionset_show_geometry_hint(HWND page, int code) {
    if (code >= kVcaVerticesHint && code <= kVcaRegionStraightHint)
        show_vca_error(page, code, kVcaCallerGeneral);
    else
        show_msg_box(page, "vcadetectionset", "regionset_hint", kMsgBoxInfo);
}

// Empties the current rule's line or region only; plate shapes are left alone.
void vcadetectionset_delete_shape(int kind) {
    if (kind == kVcaLine)
        vca_edit.line[Rule()] = vca_edit_line{};
    else if (kind >= kVcaRegionFirst && kind <= kVcaRegionLast)
        vca_edit.region[Rule()] = vca_edit_region{};
    // Drawing mode ends with any delete, so it has to be set to 1 again before new points can be
    // placed.
    if (vca_draw_mode == 1) vca_draw_mode = 0;
}
