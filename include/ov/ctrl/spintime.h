/* The "spintime" control: the time combo box's drop-down, a row of one to
   four numeric fields, each stepped by its own pair of arrows. */
#ifndef OV_CTRL_SPINTIME_H
#define OV_CTRL_SPINTIME_H

#include "ov/bitmap.h"
#include "ov/types.h"

OV_BEGIN_DECLS

#define SPINTIME_CLASS_NAME "spintime"

/* Styles. */
#define SPINTIME_STYLE_SIDES 0x20u /* the arrows left and right of each field */
#define SPINTIME_STYLE_WRAP 0x200u /* set at creation: values wrap at the range ends */

/* Messages. */
#define SPINTIME_STEP 0xF160      /* the field under the pointer; wParam 0 up, else down */
#define SPINTIME_PAGE_STEP 0xF161 /* the same by the page step */
#define SPINTIME_UPDATE 0xF162    /* the joined text into the combo box's field */

#define SPINTIME_MAX_FIELDS 4
/* SpinTimeField::state bits. */
#define SPINTIME_UP_LIT 0x40u
#define SPINTIME_DOWN_LIT 0x80u

/* One field. The text holds at most 9 characters of the value. */
typedef struct SpinTimeField {
    uint16_t state;
    int32_t min_value;
    int32_t max_value;
    int32_t step;
    int32_t page_step;
    char format[8]; /* one integer conversion, for printf and scanf */
    char text[12];
    RECT box; /* client coordinates */
    RECT up_rect;
    RECT down_rect;
} SpinTimeField;

/* The record the combo box configures before it sends WMSG_SIZE_CHANGED. */
typedef struct SpinTimeData {
    int32_t field_count;    /* 0 to 4 */
    int32_t separator_kind; /* 1 ":", 2 "::", 3 ":-:" */
    SpinTimeField fields[SPINTIME_MAX_FIELDS];
    char separators[4];
    Bitmap* arrow_bitmap;
} SpinTimeData;

LRESULT SpinTimeCtrlProc(HWND window, int message, WPARAM wParam, LPARAM lParam);
/* A spinner's record; NULL for another window. */
SpinTimeData* GetSpinTimeData(HWND window);

OV_END_DECLS

#endif
