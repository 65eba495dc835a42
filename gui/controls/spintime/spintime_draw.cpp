// The time spinner's layout and painting: fields spread evenly across the
// control, each with its arrows, separators in the gaps between them.
#include <cstring>

#include "base/display_model.h"
#include "gui/controls/common/draw_util.h"
#include "gui/controls/spintime/spintime_internal.h"
#include "ov/dc.h"
#include "ov/sysres.h"
#include "ov/text.h"
#include "ov/window.h"

namespace {

// Field widths by field count at the design width, on a main and on an
// auxiliary output, and the room kept when the fields must shrink.
constexpr int kFieldWidth[SPINTIME_MAX_FIELDS] = {300, 180, 150, 120};
constexpr int kFieldWidthAux[SPINTIME_MAX_FIELDS] = {300, 150, 100, 80};
constexpr int kReserve = 80;
constexpr int kReserveAux = 50;
constexpr int kDesignWidth = 1024;
constexpr int kDesignWidthAux = 704;
constexpr UINT kCentred = DTF_CENTER | DTF_VCENTER | DTF_SINGLELINE;

bool Aux() {
    return IsAuxOutput(CurrentDisplayIndex) != 0;
}

// The width follows the current display, so the same control can be laid out differently on
// another output.
int ScreenWidth() {
    int w = 0, h = 0;
    GetScreenExtentEx(CurrentDisplayIndex, &w, &h);
    return w;
}

// `base` design pixels at the screen's width, rounded.
int Scaled(int base) {
    // On a main output 1280 pixels wide, 120 design pixels become 120 * 1280 / 1024 = 150. The
    // added 0.5 turns the cut to int into rounding.
    const int design = Aux() ? kDesignWidthAux : kDesignWidth;
    return static_cast<int>(static_cast<double>(base) * ScreenWidth() / design + 0.5);
}

// The scale is applied after rounding to screen pixels and the result is cut, not rounded, so
// scaled fields never come out wider than asked. A count outside 1 to SPINTIME_MAX_FIELDS gives 0.
int FieldWidth(int n, float scale) {
    if (n < 1 || n > SPINTIME_MAX_FIELDS) return 0;
    const int base = (Aux() ? kFieldWidthAux : kFieldWidth)[n - 1];
    return static_cast<int>(static_cast<float>(Scaled(base)) * scale);
}

// Width and Height turn a missing picture into size 0, so layout can go on without one.
int Width(const Bitmap* b) {
    return b ? static_cast<int>(b->width) : 0;
}

int Height(const Bitmap* b) {
    return b ? static_cast<int>(b->height) : 0;
}

bool Sides(HWND window) {
    return (GetWindowStyle(window) & SPINTIME_STYLE_SIDES) != 0;
}

// Derives the separator kind and characters from the field count; character i stands between
// fields i and i + 1. Any other count leaves the earlier values alone.
void Separators(SpinTimeData* d) {
    const char* text = nullptr;
    if (d->field_count == 4) {
        d->separator_kind = 3;
        text = ":-:";
    } else if (d->field_count == 3) {
        d->separator_kind = 2;
        text = "::";
    } else if (d->field_count == 1 || d->field_count == 2) {
        d->separator_kind = 1;
        text = ":";
    }
    if (!text) return;
    // Cleared first so that going from four fields to two does not leave "-:" behind the new ":".
    std::memset(d->separators, 0, sizeof d->separators);
    std::memcpy(d->separators, text, std::strlen(text));
}

// One of the strip's four pictures: across for the side arrows, down for the
// stacked ones.
void DrawArrow(HDC dc, const Bitmap* b, bool across, int picture, const RECT& at) {
    if (across) {
        const int w = Width(b) / 4;
        DrawBitmapSection(dc, at.left, at.top, w, Height(b), b, picture * w, 0);
    } else {
        const int h = Height(b) / 4;
        DrawBitmapSection(dc, at.left, at.top, Width(b), h, b, 0, picture * h);
    }
}

void PaintField(HWND window, HDC dc, const SpinTimeField& f, const Bitmap* arrows,
                const Bitmap* field, bool sides) {
    // Each state bit picks between an arrow's hovered and plain picture. The order of pictures
    // differs between the two strips, hence the different numbers in the two branches.
    const bool upLit = (f.state & SPINTIME_UP_LIT) != 0;
    const bool downLit = (f.state & SPINTIME_DOWN_LIT) != 0;
    RECT text{};
    if (arrows) {
        if (sides) {
            // Decrement hovered, decrement, increment hovered, increment.
            DrawArrow(dc, arrows, true, downLit ? 0 : 1, f.down_rect);
            DrawArrow(dc, arrows, true, upLit ? 2 : 3, f.up_rect);
        } else {
            // Increment hovered, increment, decrement hovered, decrement.
            DrawArrow(dc, arrows, false, upLit ? 0 : 1, f.up_rect);
            DrawArrow(dc, arrows, false, downLit ? 2 : 3, f.down_rect);
        }
    }
    // The value gets what the arrows leave: the space between them when they stand at the sides,
    // or the part left of them when they are stacked.
    if (sides)
        text = RECT{f.down_rect.right, f.box.top, f.up_rect.left, f.box.bottom};
    else
        text = RECT{f.box.left, f.up_rect.top, f.up_rect.left, f.down_rect.bottom};
    if (field)
        FillBoxWithBitampCombineEx(dc, text.left, text.top, text.right - text.left, Height(field),
                                   field, 1, 1, 0, 0);
    // One byte longer than the field's text and zeroed, so DrawText with length -1 finds an end
    // even if the text has none.
    char value[sizeof f.text + 1] = {};
    std::memcpy(value, f.text, sizeof f.text);
    SetDCAttr(dc, DC_ATTR_BK_MODE, BM_TRANSPARENT);
    SetDCAttr(dc, DC_ATTR_TEXT_COLOR, ctrl::ElementColor(window, WEC_FC_CONTROL_SELECTED));
    DrawText(dc, value, -1, &text, kCentred);
}

} // namespace

// Layout and painting both choose the strip here, so the rectangles and the pictures follow the
// same style bit.
Bitmap* SpinTimeArrows(HWND window) {
    return GetStockBitmap(Sides(window) ? "spinbox_horz" : "spinbox_vert", -1, -1);
}

// Computes the gap, the scale and the rectangles of the fields in use. Painting and hit testing
// only read these, so this must run after a change of size or field count for them to match.
void LayoutSpinTime(HWND window, SpinTimeState* s, const RECT& client) {
    SpinTimeData& d = s->data;
    Separators(&d);
    const int n = d.field_count >= 1 && d.field_count <= SPINTIME_MAX_FIELDS ? d.field_count : 0;
    int c = FieldWidth(n, s->scale);
    const int w = client.right - client.left;
    if (n < 1) {
        s->gap = w / 2;
    } else if (n * c < w) {
        // The spare width is split into one gap per field. Three fields of 150 pixels in 600 leave
        // 150, so each gap is 50. An exact fit takes the shrinking branch instead, since it would
        // leave no room for separators.
        s->gap = (w - n * c) / n;
    } else {
        // Adding the reserve to the divisor keeps room for gaps. Starting from scale 1, four
        // fields of 120 in 400 pixels with a reserve of 80 give 400 / 560, about 0.71; each field
        // becomes 85 wide and each gap (400 - 340) / 4 = 15.
        const int reserve = Scaled(Aux() ? kReserveAux : kReserve);
        s->scale = static_cast<float>(w) / static_cast<float>(reserve + n * c);
        c = FieldWidth(n, s->scale);
        s->gap = (w - n * c) / n;
    }
    const bool sides = Sides(window);
    Bitmap* arrows = SpinTimeArrows(window);
    d.arrow_bitmap = arrows;
    const int aw = Width(arrows), ah = Height(arrows);
    const int mid = (client.bottom - client.top) / 2;
    // Half the height of the arrows: a side strip is one picture high, while a stacked strip holds
    // four, two of which are shown one above the other.
    const int half = sides ? ah / 2 : ah / 4;
    for (int i = 0; i < n; ++i) {
        SpinTimeField& f = d.fields[i];
        // Half a gap goes before the first field, which centres the row. With fields of 150 and
        // gaps of 50 in 600 pixels, the left edges are 25, 225 and 425, and 25 pixels remain at
        // the right.
        const int left = client.left + s->gap / 2 + i * (c + s->gap);
        const int right = left + c;
        f.box = RECT{left, mid - half, right, mid + half};
        if (sides) {
            // Each side arrow is a quarter of the strip wide. The bottom is the top plus ah, not
            // mid plus ah / 2, so an odd height does not lose a row.
            f.down_rect = RECT{left, mid - ah / 2, left + aw / 4, mid - ah / 2 + ah};
            f.up_rect = RECT{right - aw / 4, mid - ah / 2, right, mid - ah / 2 + ah};
        } else {
            // The up arrow ends at mid and the down arrow starts there, both against the field's
            // right edge and each a quarter of the strip high.
            f.up_rect = RECT{right - aw, mid - ah / 4, right, mid};
            f.down_rect = RECT{right - aw, mid, right, mid + ah / 4};
        }
    }
}

// Draws from the rectangles, gap and separators that LayoutSpinTime left. The background is filled
// first, because the fields and the transparent text go on top of it.
void PaintSpinTime(HWND window, HDC dc, const SpinTimeState& s) {
    RECT rc{};
    GetClientRect(window, &rc);
    ctrl::FillRect(dc, 0, 0, rc.right - rc.left, rc.bottom - rc.top,
                   GetExtraColorEx(EXC_LISTBOX_BKGND_FILL));
    const SpinTimeData& d = s.data;
    const Bitmap* arrows = SpinTimeArrows(window);
    const Bitmap* field = GetStockBitmap("ed", -1, -1);
    const bool sides = Sides(window);
    const int n = d.field_count >= 1 && d.field_count <= SPINTIME_MAX_FIELDS ? d.field_count : 0;
    for (int i = 0; i < n; ++i)
        PaintField(window, dc, d.fields[i], arrows, field, sides);
    // Separators centred in the gap before each field after the first.
    const int mid = (rc.bottom - rc.top) / 2;
    const int fh = Height(field);
    SetDCAttr(dc, DC_ATTR_BK_MODE, BM_TRANSPARENT);
    SetDCAttr(dc, DC_ATTR_TEXT_COLOR, ctrl::ElementColor(window, WEC_FC_CONTROL_HILITE));
    // The second test keeps the index within the three separators. With a gap of 50 and the second
    // field starting at 225, the first separator is centred between 175 and 225.
    for (int i = 1; i < n && i - 1 < 3; ++i) {
        const char sep[2] = {d.separators[i - 1], '\0'};
        RECT gap = {d.fields[i].box.left - s.gap, mid - fh / 2, d.fields[i].box.left,
                    mid - fh / 2 + fh};
        DrawText(dc, sep, -1, &gap, kCentred);
    }
}
