/* The "progressbar" control: a position within a range, shown as blocks or
   as a continuous bar with its percentage. */
#ifndef OV_CTRL_PROGRESSBAR_H
#define OV_CTRL_PROGRESSBAR_H

#include "ov/types.h"

OV_BEGIN_DECLS

#define PROGRESSBAR_CLASS_NAME "progressbar"

/* Style bits. */
#define PROGRESS_STYLE_NOTIFY 0x1u   /* notify when the position reaches an end */
#define PROGRESS_STYLE_VERTICAL 0x2u /* filling from the bottom */
#define PROGRESS_STYLE_NO_TEXT 0x4u  /* no percentage over a continuous bar */

/* Messages; every one answers 0, or -1 where said. */
#define PROGRESS_SET_RANGE 0xF0A0 /* wParam and lParam the ends; -1 when equal */
#define PROGRESS_SET_STEP 0xF0A1  /* -1 when wParam exceeds the range */
#define PROGRESS_SET_POS 0xF0A2
#define PROGRESS_DELTA_POS 0xF0A3
#define PROGRESS_STEP_IT 0xF0A4

/* Notification codes (PROGRESS_STYLE_NOTIFY). */
#define PROGRESS_NOTE_REACHED_MAX 1
#define PROGRESS_NOTE_REACHED_MIN 2

LRESULT ProgressBarCtrlProc(HWND window, int message, WPARAM wParam, LPARAM lParam);

OV_END_DECLS

#endif
