/* The "listbox" control: a vertical list of items, or one of its grids. */
#ifndef OV_CTRL_LISTBOX_H
#define OV_CTRL_LISTBOX_H

#include "ov/types.h"

OV_BEGIN_DECLS

#define LISTBOX_CLASS_NAME "listbox"

/* Style bits. */
#define LISTBOX_STYLE_NOTIFY 0x0001u
#define LISTBOX_STYLE_SORT 0x0002u
#define LISTBOX_STYLE_MULTIPLE 0x0008u
#define LISTBOX_STYLE_GRID_BKGND 0x0010u /* grids keep the class background */
#define LISTBOX_STYLE_GRID 0x0040u       /* six-column grid */
#define LISTBOX_STYLE_ITEM_FONTS 0x0100u /* item fonts by value (language fonts) */
#define LISTBOX_STYLE_COLOR_GRID 0x0200u
#define LISTBOX_STYLE_FILTER 0x0400u /* a full list behind the shown one */
#define LISTBOX_STYLE_NUMBERED_GRID 0x0800u
#define LISTBOX_STYLE_CHECKS 0x1000u
#define LISTBOX_STYLE_IMAGES 0x2000u
#define LISTBOX_STYLE_CHECK_CLICK 0x4000u /* a click on the mark toggles it */
#define LISTBOX_STYLE_VSCROLL 0x8000u     /* the vertical bar always shown */

OV_END_DECLS

#endif
