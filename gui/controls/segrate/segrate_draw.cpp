// Painting of the segment-rate bar: the coloured segments with their shares,
// a bright divider between neighbours with an arrow below it.
#include <algorithm>
#include <initializer_list>

#include "gui/controls/common/draw_util.h"
#include "gui/controls/segrate/segrate_internal.h"
#include "ov/control.h"
#include "ov/dc.h"
#include "ov/font.h"
#include "ov/sysres.h"
#include "ov/text.h"

namespace {

constexpr int kDividerWidth = 2;
constexpr int kGrabWidth = 4;

LogFont* LabelFont() {
    for (int slot : {SYSFONT_ALT, SYSFONT_WINDOW, SYSFONT_DEFAULT})
        if (g_SysLogFont[slot]) return g_SysLogFont[slot];
    return nullptr;
}

struct Bar {
    int top;
    int height;
    int usable;
};

void DrawLabel(HDC dc, const Bar& bar, int start, int end, const char* label) {
    if (!label[0]) return;
    SIZE size{};
    GetTextExtent(dc, label, -1, &size);
    if (size.cx > end - start) {
        // Too wide for its segment: above the bar, ending where the segment
        // ends. Near the left edge it starts where the bar starts, left-aligned,
        // since right-aligning in a box cut to the measured width can still
        // push the first glyph past the edge.
        if (end - size.cx < 2) {
            RECT above{2, 0, 2 + bar.usable, bar.top};
            DrawText(dc, label, -1, &above, DTF_VCENTER | DTF_SINGLELINE);
        } else {
            RECT above{end - size.cx, 0, end, bar.top};
            DrawText(dc, label, -1, &above, DTF_RIGHT | DTF_VCENTER | DTF_SINGLELINE);
        }
        return;
    }
    RECT inside{start, bar.top, end, bar.top + bar.height};
    DrawText(dc, label, -1, &inside, DTF_CENTER | DTF_VCENTER | DTF_SINGLELINE);
}

} // namespace

void PaintSegRate(HWND window, HDC dc, SegRateState* s) {
    const Bitmap* arrow = ctrl::Stock("segrate_arrow");
    if (!arrow || !arrow->bits) return;
    SelectControlFont(window, dc);
    if (LogFont* font = LabelFont()) SelectFont(dc, font);
    SetDCAttr(dc, DC_ATTR_TEXT_COLOR, ctrl::ElementColor(window, WEC_FC_CONTROL_NORMAL));
    SetDCAttr(dc, DC_ATTR_BK_MODE, BM_TRANSPARENT);

    RECT rc;
    GetClientRect(window, &rc);
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;
    Bar bar{};
    bar.height = (2 * h - 24) / 3;
    bar.top = h - bar.height - 6;
    bar.usable = w - 4;
    const DWORD hilite = ctrl::ElementColor(window, WEC_BKC_CONTROL_HILITE);
    const int arrowWidth = static_cast<int>(arrow->width);

    int x = 2;
    for (int i = 0; i < s->count; ++i) {
        const int from = i == 0 ? 0 : s->dividers[i - 1].value;
        const int to = i == s->count - 1 ? 100 : s->dividers[i].value;
        if (i > 0) {
            SegRateDivider& d = s->dividers[i - 1];
            ctrl::FillRect(dc, x - kDividerWidth, bar.top, kDividerWidth, bar.height, hilite);
            DrawBitmapSection(dc, x - arrowWidth / 2 - 1, bar.top + bar.height, arrowWidth,
                              static_cast<int>(arrow->height), arrow, 0, 0);
            d.hit = RECT{x - kGrabWidth, bar.top, x, bar.top + bar.height};
        }
        const int width = to > from ? (to - from) * bar.usable / 100 : 0;
        ctrl::FillRect(dc, x, bar.top, width, bar.height, s->segments[i].pixel);
        DrawLabel(dc, bar, x, x + width, s->segments[i].label);
        x += width;
    }
}
