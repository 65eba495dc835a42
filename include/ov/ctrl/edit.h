/* The "sledit" control: the single-line text field. */
#ifndef OV_CTRL_EDIT_H
#define OV_CTRL_EDIT_H

#include "ov/types.h"
#include "ov/window.h"

OV_BEGIN_DECLS

#define EDIT_CLASS_NAME "sledit"

/* Style bits. */
#define EDIT_STYLE_CENTER 0x00001u          /* centred when the text fits */
#define EDIT_STYLE_RIGHT 0x00002u           /* right-aligned when the text fits */
#define EDIT_STYLE_NUMBER_KEYBOARD 0x00004u /* the soft keyboard opens on its numbers */
#define EDIT_STYLE_UPPERCASE 0x00008u
#define EDIT_STYLE_LOWERCASE 0x00010u
#define EDIT_STYLE_PASSWORD 0x00020u
#define EDIT_STYLE_NO_PINYIN 0x00100u  /* the soft keyboard offers no PinYin */
#define EDIT_STYLE_DIGITS 0x00200u     /* digits only, with the value range */
#define EDIT_STYLE_KEEP_CARET 0x00400u /* taking the focus selects nothing */
#define EDIT_STYLE_READ_ONLY 0x00800u
#define EDIT_STYLE_FLAT 0x01000u
#define EDIT_STYLE_HINT 0x08000u
#define EDIT_STYLE_FIELD 0x10000u      /* a field of a multi-field control */
#define EDIT_STYLE_SELECT_SET 0x20000u /* a new text is left selected */
/* Extended style: a colour swatch instead of text. */
#define EDIT_EXSTYLE_SWATCH 0x20000u

/* Window messages the edit takes part in beyond ov/window.h. */
#define WMSG_STEP_FIELD 0xB6     /* to a multi-field host: lParam 1 next, 0 previous */
#define WMSG_SET_DLG_CODE 0x12F  /* wParam the shared dialog code of the edits */
#define WMSG_FOCUS_CHANGED 0x196 /* wParam 1 focused: repaint the focus look */
#define WMSG_CLIPBOX_SHOW 0x1A0  /* wParam the edit, lParam y << 16 | x */
#define WMSG_OPEN_IME WMSG_SOFT_KEYBOARD
#define WMSG_QUERY_INPUT_KIND WMSG_QUERY_SOFT_KEYBOARD

/* The shared dialog code of the edits: idle, and while editing. */
#define EDIT_DLG_CODE_IDLE 0x99
#define EDIT_DLG_CODE_EDITING 0x9D

/* Answers to WMSG_QUERY_INPUT_KIND. */
#define EDIT_INPUT_TEXT 1
#define EDIT_INPUT_READ_ONLY 2
#define EDIT_INPUT_PASSWORD 3

/* Host kinds (GetEditHostKind): what the edit is a part of. */
#define EDIT_HOST_NONE 0
#define EDIT_HOST_COMBO_SPIN 1 /* combo box of style 0x4 */
#define EDIT_HOST_IPEDIT 2
#define EDIT_HOST_COMBO 3
#define EDIT_HOST_COMBO_KEEP 4  /* combo box keeping the soft keyboard */
#define EDIT_HOST_COMBO_KEEP2 5 /* the same with combo style 0x40 */

/* Messages. Character indexes count whole characters of the edit's font. */
#define EDIT_GET_SEL_TEXT 0xF0B0
#define EDIT_SELECT_TO 0xF0B1
#define EDIT_GET_SEL_POS 0xF0B3
#define EDIT_PASTE 0xF0B4
#define EDIT_COPY 0xF0B5
#define EDIT_CUT 0xF0B6
#define EDIT_GET_CARET_POS 0xF0B9
#define EDIT_SET_CARET_POS 0xF0BA
#define EDIT_INSERT_TEXT 0xF0C0
#define EDIT_GET_LIMIT 0xF0C3
#define EDIT_LIMIT_TEXT 0xF0C5
#define EDIT_SET_PASSWORD_CHAR 0xF0CC
#define EDIT_SET_VALUE_RANGE 0xF0CD
#define EDIT_SET_READ_ONLY 0xF0CF
#define EDIT_GET_PASSWORD_CHAR 0xF0D2
#define EDIT_SET_HINT_TEXT 0xF0DE
#define EDIT_GET_HINT_TEXT 0xF0DF
#define EDIT_GET_SWATCH 0xF0E0
#define EDIT_SET_SWATCH 0xF0E1
#define EDIT_SET_TIP_VALUE 0xF0E2
#define EDIT_GET_TIP_VALUE 0xF0E3
#define EDIT_SET_TIP_TEXT 0xF0E4
#define EDIT_GET_TIP_TEXT 0xF0E5
#define EDIT_ENABLE_CLIPBOX 0xF0E6

/* Notification codes. */
#define EDIT_NOTE_CLICKED 1
#define EDIT_NOTE_DBLCLK 2
#define EDIT_NOTE_TYPED 3
#define EDIT_NOTE_SET_FOCUS 0x100
#define EDIT_NOTE_KILL_FOCUS 0x200
#define EDIT_NOTE_CHANGED 0x300
#define EDIT_NOTE_MAX_TEXT 0x501
#define EDIT_NOTE_SEL_CHANGED 0x603
#define EDIT_NOTE_CONTENT_CHANGED 0x604
#define EDIT_NOTE_ENTER 0x700

LRESULT SLEditCtrlProc(HWND window, int message, WPARAM wParam, LPARAM lParam);

/* What the edit is part of (EDIT_HOST_*); 0 for an invalid window. */
int GetEditHostKind(HWND window);
/* 1 when the window's style has 0x200 (digits); 0x100 or 0x4; 0x20 (password). */
int TestWindowStyle0200(HWND window);
int TestWindowStyle0104(HWND window);
int TestWindowStyle0020(HWND window);

/* Set when a digits edit corrected a value outside its range; the multi-field
   host reads and clears it. */
int GetEditRangeErrorFlag(void);
void SetEditRangeErrorFlag(int flag);

OV_END_DECLS

#endif
