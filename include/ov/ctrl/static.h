/* The "static" control: labels, framed value fields, pictures, frames and
   fills, chosen by the low four bits of the style. */
#ifndef OV_CTRL_STATIC_H
#define OV_CTRL_STATIC_H

#include "ov/types.h"

OV_BEGIN_DECLS

#define STATIC_CLASS_NAME "static"

/* Kinds (style & STATIC_TYPE_MASK). */
#define STATIC_TYPE_MASK 0x000Fu
#define STATIC_TYPE_LEFT 0x0u
#define STATIC_TYPE_CENTER 0x1u
#define STATIC_TYPE_RIGHT 0x2u
#define STATIC_TYPE_ICON 0x3u
#define STATIC_TYPE_FILL 0x4u
#define STATIC_TYPE_FRAMED_TEXT 0x5u
#define STATIC_TYPE_FILL_SELECTED 0x6u
#define STATIC_TYPE_BLACK_FRAME 0x7u
#define STATIC_TYPE_GRAY_FRAME 0x8u
#define STATIC_TYPE_WHITE_FRAME 0x9u
#define STATIC_TYPE_GROUP_BOX 0xAu
#define STATIC_TYPE_TEXT_LINE 0xBu
#define STATIC_TYPE_SIMPLE 0xCu
#define STATIC_TYPE_EDIT_FRAMED_TEXT 0xDu
#define STATIC_TYPE_BITMAP 0xEu
#define STATIC_TYPE_LEFT_ALT 0xFu

/* Style bits above the kind. */
#define STATIC_STYLE_OWN_MOUSE 0x0040u    /* answers button messages itself; drawn flag */
#define STATIC_STYLE_NO_PREFIX 0x0080u    /* text format bit 0x800 */
#define STATIC_STYLE_NOTIFY 0x0100u       /* reports clicks and hover, takes the mouse */
#define STATIC_STYLE_CENTER_IMAGE 0x0200u /* with STATIC_STYLE_REAL_SIZE */
#define STATIC_STYLE_FIT_LINE 0x0400u     /* one centred line when the caption fits */
#define STATIC_STYLE_REAL_SIZE 0x0800u    /* image at its own size */
#define STATIC_STYLE_HILITE 0x1000u       /* text in "fc_control_hilite" */
#define STATIC_STYLE_DIMMED 0x2000u       /* text in "fc_control_disabled" */
#define STATIC_STYLE_MULTILINE 0x10000u   /* set at creation for tall statics */

/* Extended style of bitmap statics: a white frame round the picture. */
#define STATIC_EXSTYLE_WHITE_FRAME 0x1u

/* Messages. */
#define STATIC_SET_IMAGE 0xF172 /* wParam image; lParam int* drawn flag (0x40 bitmaps) */
#define STATIC_GET_IMAGE 0xF173
#define STATIC_SET_SPARE 0xF174 /* lParam a word kept for the page (0x40 only) */

/* Notification codes (with STATIC_STYLE_NOTIFY). */
#define STATIC_NOTE_DBLCLK 1
#define STATIC_NOTE_ENTER 2
#define STATIC_NOTE_LEAVE 3
#define STATIC_NOTE_CLICKED 4

LRESULT StaticCtrlProc(HWND window, int message, WPARAM wParam, LPARAM lParam);

OV_END_DECLS

#endif
