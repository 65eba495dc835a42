/* The "segrate" control: a bar of 100 percent split into 2 to 10 coloured
   segments, each labelled with its share, with a draggable divider between
   neighbours. */
#ifndef OV_CTRL_SEGRATE_H
#define OV_CTRL_SEGRATE_H

#include "ov/types.h"

OV_BEGIN_DECLS

#define SEGRATE_CLASS_NAME "segrate"

#define SEGRATE_MIN_SEGMENTS 2
#define SEGRATE_MAX_SEGMENTS 10

/* Messages; all answer 0 except SEGRATE_GET_VALUE. */
#define SEGRATE_SET_COUNT 0xF090 /* wParam: 2 to 10 segments; nothing is repainted */
#define SEGRATE_SET_RANGE 0xF091 /* wParam: maximum << 16 | minimum; lParam: divider */
#define SEGRATE_SET_VALUE 0xF092 /* wParam: percent, clamped to the range; lParam: divider */
#define SEGRATE_SET_COLOR 0xF093 /* wParam: pixel; lParam: segment */
#define SEGRATE_GET_VALUE 0xF094 /* wParam: divider; the value, -1 outside 0 to count - 2 */

/* Notification codes, sent whatever the style. */
#define SEGRATE_NOTE_DRAGGING 6 /* after each move of a dragged divider */
#define SEGRATE_NOTE_DRAG_END 7

LRESULT SegRateCtrlProc(HWND window, int message, WPARAM wParam, LPARAM lParam);

OV_END_DECLS

#endif
