// The ip-address edit's own painting: the frame behind the fields and the
// focus frame; a flat control leaves everything to its fields.
#include "gui/controls/common/draw_util.h"
#include "gui/controls/common/edit_frame.h"
#include "gui/controls/common/paint_scope.h"
#include "gui/controls/ipedit/ipedit_internal.h"
#include "ov/framedraw.h"
#include "ov/paint.h"

namespace {

bool IsFlat(HWND window) {
    return (GetWindowStyle(window) & IPEDIT_STYLE_FLAT) != 0;
}

} // namespace

// Both conditions matter: a flat control draws nothing in IPEditErase, and a frame that leaves
// part of the client area uncovered cannot count as opaque either.
BOOL IPEditErasesOpaque(HWND window) {
    return !IsFlat(window) && ctrl::EditFrameCoversClient(window);
}

LRESULT IPEditErase(HWND window, HDC dc, const RECT* clip) {
    if (IsFlat(window)) return 0;
    RECT rc{};
    GetClientRect(window, &rc);
    // Without a clip the whole client area is drawn, moved to the origin; a given clip replaces it
    // and is not intersected with it.
    RECT area = {0, 0, rc.right - rc.left, rc.bottom - rc.top};
    if (clip) area = *clip;
    DrawEditFrameBackground(window, dc, &area);
    return 0;
}

LRESULT IPEditPaint(HWND window, const IPEditState& s) {
    ctrl::PaintWindow(window, [&](HDC dc) {
        // The fields do not overlap this test: a flat or unfocused control enters the paint scope
        // and draws nothing.
        if (!IsFlat(window) && (s.status & kIPEditFocused)) {
            RECT rc{};
            GetClientRect(window, &rc);
            ctrl::SetPen(dc, ctrl::ElementColor(window, WEC_FRAME_CONTROL_HILITE));
            Rectangle2(dc, 0, 0, rc.right - rc.left, rc.bottom - rc.top);
        }
    });
    return 0;
}
