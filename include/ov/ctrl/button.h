/* The "button" control: push buttons, check boxes, radio buttons, three-state
   boxes, switches, image, frame and arrow buttons, chosen by the low four
   bits of the style. */
#ifndef OV_CTRL_BUTTON_H
#define OV_CTRL_BUTTON_H

#include "ov/types.h"

OV_BEGIN_DECLS

#define BUTTON_CLASS_NAME "button"

/* Kinds (style & BUTTON_TYPE_MASK). */
#define BUTTON_TYPE_MASK 0x000Fu
#define BUTTON_TYPE_PUSH 0x0u
#define BUTTON_TYPE_DEF_PUSH 0x1u
#define BUTTON_TYPE_CHECKBOX 0x2u
#define BUTTON_TYPE_AUTO_CHECKBOX 0x3u
#define BUTTON_TYPE_RADIO 0x4u
#define BUTTON_TYPE_3STATE 0x5u
#define BUTTON_TYPE_AUTO_3STATE 0x6u
#define BUTTON_TYPE_BITMAP_PUSH 0x7u
#define BUTTON_TYPE_FRAME 0x8u
#define BUTTON_TYPE_AUTO_RADIO 0x9u
#define BUTTON_TYPE_IMAGE 0xAu
#define BUTTON_TYPE_ONOFF_3STATE 0xBu
#define BUTTON_TYPE_ONOFF 0xCu
#define BUTTON_TYPE_ARROW 0xDu
#define BUTTON_TYPE_PUSH2 0xEu

/* Sub-style (caption placement and images). */
#define BUTTON_SUB_MASK 0x00F0u
#define BUTTON_SUB_ALT_BLIT 0x0010u
#define BUTTON_SUB_RIGHT_SPACE 0x0020u
#define BUTTON_SUB_IMAGE 0x0040u
#define BUTTON_SUB_IMAGE_LEFT 0x0060u
#define BUTTON_SUB_CAPTION 0x0070u
/* Layout. */
#define BUTTON_LAYOUT_MASK 0x0F00u
#define BUTTON_LAYOUT_BOX_BELOW 0x0400u /* check kinds: box below a caption line */
#define BUTTON_LAYOUT_ARROW2 0x0700u    /* arrow: the second picture */
#define BUTTON_LAYOUT_FLAT 0x0900u      /* default push: flat, static-like */
#define BUTTON_LAYOUT_IMAGE_LEFT 0x0A00u
#define BUTTON_LAYOUT_IMAGE_OVER 0x0B00u
#define BUTTON_LAYOUT_IMAGE_CENTER 0x0C00u
#define BUTTON_LAYOUT_IMAGE_ONLY 0x0D00u
#define BUTTON_LAYOUT_FLAT_TAB 0x0E00u
/* Other style bits. */
#define BUTTON_STYLE_PUSHLIKE 0x1000u
#define BUTTON_STYLE_MULTILINE 0x2000u
#define BUTTON_STYLE_NOTIFY 0x4000u
#define BUTTON_STYLE_AUTOSIZE 0x8000u
#define BUTTON_STYLE_EDIT_FRAME 0x1000000u

/* State word (BUTTON_GET_STATE). */
#define BUTTON_STATE_CHECKED 0x01u
#define BUTTON_STATE_VALUE_MASK 0x03u
#define BUTTON_STATE_PUSHED 0x04u
#define BUTTON_STATE_FOCUSED 0x08u
#define BUTTON_STATE_HOVER 0x10u
#define BUTTON_STATE_TAB_MARK 0x20u

/* Check values. */
#define BUTTON_UNCHECKED 0
#define BUTTON_CHECKED 1
#define BUTTON_INDETERMINATE 2

/* Messages. */
#define BUTTON_GET_CHECK 0xF0F0
#define BUTTON_SET_CHECK 0xF0F1
#define BUTTON_GET_STATE 0xF0F2
#define BUTTON_SET_STATE 0xF0F3
#define BUTTON_SET_STYLE 0xF0F4
#define BUTTON_CLICK 0xF0F5
#define BUTTON_GET_IMAGE 0xF0F6
#define BUTTON_SET_IMAGE 0xF0F7
/* wParam of BUTTON_SET_IMAGE. */
#define BUTTON_IMAGE_STYLE_ON 1
#define BUTTON_IMAGE_STYLE_OFF 2

/* Notification codes; all but CLICKED need BUTTON_STYLE_NOTIFY. */
#define BUTTON_NOTE_CLICKED 0
#define BUTTON_NOTE_PUSHED 2
#define BUTTON_NOTE_UNPUSHED 3
#define BUTTON_NOTE_DBLCLK 5
#define BUTTON_NOTE_SETFOCUS 6
#define BUTTON_NOTE_KILLFOCUS 7

/* Images of image, bitmap-push and frame buttons per state: 1 normal,
   2 highlight, 3 disabled (foreground, background). */
#define BUTTON_IMAGES_NORMAL 1
#define BUTTON_IMAGES_HILITE 2
#define BUTTON_IMAGES_DISABLED 3

LRESULT ButtonCtrlProc(HWND window, int message, WPARAM wParam, LPARAM lParam);

OV_END_DECLS

#endif
