// What painting, the default procedures and the non-client drawing ask of
// parts built elsewhere: element metrics and colours, stock and system
// bitmaps, text output, icons, scroll bars, menus, carets, cursors and the
// application's questions.
#pragma once

#include <cstdint>

#include "ov/bitmap.h"
#include "ov/cursor.h"
#include "ov/icon.h"
#include "ov/input.h"
#include "ov/sysres.h"
#include "ov/text.h"
#include "ov/types.h"
#include "ov/window.h"
#include "ov/yuv.h"

// Scroll bars: thumb, drawing and tracking.
#include "gui/kernel/scrollbar.h"
// The application's questions, menu bars, carets and the edit-host question
// go through the services tables; IsMenuPopup is public (ov/popupmenu.h).
#include "gui/kernel/app_services.h"
#include "ov/popupmenu.h"

struct CaretRecord;

// Indexes of the element metrics.
enum WindowMetric {
    kMetricMinWidth = 0,
    kMetricMinHeight = 1,
    kMetricBorder = 2,
    kMetricThickFrame = 3,
    kMetricThinFrame = 4,
    kMetricCaptionY = 5,
    kMetricIconX = 6,
    kMetricIconY = 7,
    kMetricMenuBarY = 8,
    kMetricMenuBarOffX = 9,
    kMetricMenuBarOffY = 10,
    kMetricButtonHeight = 22,
    kMetricButtonWidth = 23,
    kMetricButtonGap = 24,
    kMetricVScrollWidth = 25,
    kMetricVScrollArrow = 26,
    kMetricHScrollArrow = 27,
    kMetricHScrollHeight = 28,
    kMetricMinBarLength = 29,
    kMetricDefBarLength = 30,
};
constexpr int kMetricCount = WINDOW_METRIC_COUNT;

// Indexes of the element colours used by the window manager.
enum WindowElementColor {
    kColorCaptionText = 0,     // fc_caption_normal
    kColorWindow = 16,         // bkc_win_normal
    kColorCaptionNormal = 19,  // bkc_caption_normal
    kColorCaptionHilite = 20,  // bkc_caption_hilite
    kColorFrameWinNormal = 62, // wec_frame_win_normal
    kColorFrameWinHilite = 63, // wec_frame_win_hilite
    kColorFrameControlDisabled = 67,
    kColorFrameBorder = 74,      // wec_frame_border
    kColorFrameBorderInner = 75, // wec_frame_border_inner
    kColorFrameBorderOuter = 76, // wec_frame_border_outer
};
constexpr int kElementColorCount = WINDOW_ELEMENT_COLOR_COUNT;
