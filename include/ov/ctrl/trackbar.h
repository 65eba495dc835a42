/* The "trackbar" control: a slider over an integer range, horizontal or
   vertical, with tick marks, as a row of segments, as a coloured strength bar,
   or as the 24-hour time bar with its zoom buttons. */
#ifndef OV_CTRL_TRACKBAR_H
#define OV_CTRL_TRACKBAR_H

#include "ov/types.h"

OV_BEGIN_DECLS

#define TRACKBAR_CLASS_NAME "trackbar"

/* Style bits. */
#define TRACKBAR_STYLE_NOTIFY 0x1u             /* send the notifications marked "notify" */
#define TRACKBAR_STYLE_VERTICAL 0x2u           /* max at the top */
#define TRACKBAR_STYLE_REPAINT_ALL 0x8u        /* whole control on every move */
#define TRACKBAR_STYLE_HOVER 0x20u             /* state: the pointer is over the bar */
#define TRACKBAR_STYLE_SEGMENTS 0x40u          /* max - min segments filled up to pos */
#define TRACKBAR_STYLE_TICKS 0x80u             /* a mark per step instead of the fill */
#define TRACKBAR_STYLE_NO_FOCUS_REPAINT 0x100u /* focus changes leave the picture */
#define TRACKBAR_STYLE_TIME_BELOW 0x200u       /* time bar, labels below the marks */
#define TRACKBAR_STYLE_STRENGTH 0x400u         /* segments coloured by pos, caption over them */
#define TRACKBAR_STYLE_TIME_ABOVE 0x800u       /* time bar, labels above the marks */
#define TRACKBAR_STYLE_FOCUSED 0x1000u         /* state: the bar has the focus */
#define TRACKBAR_STYLE_ZOOM_LEFT 0x2000u       /* time bar, zoom buttons at the left end */
#define TRACKBAR_STYLE_ZOOM_RIGHT 0x4000u      /* time bar, zoom buttons at the right end */
#define TRACKBAR_STYLE_FRAMED 0x1000000u       /* edit frame, channel inset, focus frame */
#define TRACKBAR_STYLE_TIME_BAR (TRACKBAR_STYLE_TIME_BELOW | TRACKBAR_STYLE_TIME_ABOVE)

/* Messages. */
#define TRACKBAR_SET_RANGE 0xF090 /* wParam, lParam the ends; -1 when equal */
#define TRACKBAR_GET_MIN 0xF091
#define TRACKBAR_SET_POS 0xF092
#define TRACKBAR_GET_POS 0xF093
#define TRACKBAR_SET_LINE_SIZE 0xF094 /* -1 when above max - min */
#define TRACKBAR_GET_LINE_SIZE 0xF095
#define TRACKBAR_SET_PAGE_SIZE 0xF096 /* -1 when above max - min */
#define TRACKBAR_GET_PAGE_SIZE 0xF097
#define TRACKBAR_SET_TIME_RANGE 0xF098 /* wParam, lParam the first and last hour as text */
#define TRACKBAR_SET_TIME 0xF099       /* wParam "hh:mm:ss" or null, lParam seconds */
#define TRACKBAR_GET_TIME_RANGE 0xF09A /* wParam, lParam int pointers (optional) */
#define TRACKBAR_GET_ZOOM_LEVEL 0xF09C
#define TRACKBAR_SET_MIN 0xF09D
#define TRACKBAR_SET_MAX 0xF09E
#define TRACKBAR_GET_MAX 0xF09F
#define TRACKBAR_GET_TIME_TEXT 0xF110  /* wParam >= 33 bytes, lParam int pointer; answers 32 */
#define TRACKBAR_SET_ZOOM_TEXTS 0xF111 /* wParam, lParam the zoom buttons' captions */

/* Notification codes. */
#define TRACKBAR_NOTE_MIN 1
#define TRACKBAR_NOTE_MAX 2
#define TRACKBAR_NOTE_CHANGED 3
#define TRACKBAR_NOTE_PRESSED 4
#define TRACKBAR_NOTE_RELEASED 5
#define TRACKBAR_NOTE_DRAGGED 6
#define TRACKBAR_NOTE_STEPPED 7
#define TRACKBAR_NOTE_SET_FOCUS 8
#define TRACKBAR_NOTE_KILL_FOCUS 9
#define TRACKBAR_NOTE_ZOOMED 10 /* add data: last hour << 16 | first hour */
#define TRACKBAR_NOTE_DAY_END 11
#define TRACKBAR_NOTE_DAY_START 12

/* The dialog code all track bars share: idle, and while one is being edited
   (entered with Enter, left with Enter or Esc). */
#define TRACKBAR_DLG_CODE_IDLE 0x11
#define TRACKBAR_DLG_CODE_EDITING 0x4015

/* Time bars. */
#define TIMEBAR_ZOOM_IN_ID 100
#define TIMEBAR_ZOOM_OUT_ID 200
#define TIMEBAR_STEPS 120    /* axis steps; every fifth a major mark */
#define TIMEBAR_TEXT_SIZE 32 /* bytes of the hour and time texts */
#define TIMEBAR_DAY_SECONDS 86400
#define TIMEBAR_ZOOM_LEVELS 3 /* 24, 6 and 1 hours shown */

LRESULT TrackBarCtrlProc(HWND window, int message, WPARAM wParam, LPARAM lParam);

OV_END_DECLS

#endif
