/* The "ipedit" control: a dotted IPv4 address or a colon-separated MAC
   address entered as one control made of single-line edit fields. */
#ifndef OV_CTRL_IPEDIT_H
#define OV_CTRL_IPEDIT_H

#include "ov/types.h"
#include "ov/window.h"

OV_BEGIN_DECLS

#define IPEDIT_CLASS_NAME "ipedit"

/* Style bits. */
#define IPEDIT_STYLE_MODE_MASK 0x7u
#define IPEDIT_MODE_IPV4 1u
#define IPEDIT_MODE_MAC 2u
#define IPEDIT_STYLE_READ_ONLY 0x4u /* fields read-only, Enter starts no editing */
#define IPEDIT_STYLE_NOTIFY 0x8u    /* field double clicks and typing reach the parent */
#define IPEDIT_STYLE_FLAT 0x10u     /* no frame: the fields drawn as one bar */
/* IPv4: 0x20 or 0x80 alone in this field keeps the first number in 1..223. */
#define IPEDIT_STYLE_RANGE_MASK 0xF0u
#define IPEDIT_STYLE_FIRST_HOST_A 0x20u
#define IPEDIT_STYLE_FIRST_HOST_B 0x80u

/* The fields: number fields at even child indexes, separators between. */
#define IPEDIT_MAX_CHILDREN 11
#define IPEDIT_FIRST_CHILD_ID 100
/* Buffer sizes WMSG_GET_TEXT needs (the text and its zero byte). */
#define IPEDIT_IPV4_TEXT_SIZE 16
#define IPEDIT_MAC_TEXT_SIZE 18
/* The dialog code after a creation. */
#define IPEDIT_DLG_CODE_CREATED 17

/* Messages. */
#define IPEDIT_GET_LAST_FIELD 0xF140 /* the last number field, -1 in other modes */
#define IPEDIT_GET_FIELD_TEXT 0xF141 /* wParam the child index, lParam a 5-byte buffer */
#define IPEDIT_SHOW_CARET 0xF142

/* Notification codes (EDIT_NOTE_ENTER is passed on as it is). */
#define IPEDIT_NOTE_DBLCLK 1
#define IPEDIT_NOTE_TYPED 4
#define IPEDIT_NOTE_CLICKED 6

LRESULT IPEditCtrlProc(HWND window, int message, WPARAM wParam, LPARAM lParam);

OV_END_DECLS

#endif
