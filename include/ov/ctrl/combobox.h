/* The "combobox" control: a field with a drop-down or always-shown list, or a
   spin field. */
#ifndef OV_CTRL_COMBOBOX_H
#define OV_CTRL_COMBOBOX_H

#include "ov/types.h"

OV_BEGIN_DECLS

#define COMBOBOX_CLASS_NAME "combobox"

/* Messages. */
#define COMBO_GET_CHILDREN 0xF172 /* its list window */

OV_END_DECLS

#endif
