/* The "sledit" control: the single-line text field. */
#ifndef OV_CTRL_EDIT_H
#define OV_CTRL_EDIT_H

#include "ov/types.h"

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

OV_END_DECLS

#endif
