/* Dialog navigation that pages and controls ask about. */
#ifndef OV_DIALOG_H
#define OV_DIALOG_H

#include "ov/types.h"

OV_BEGIN_DECLS

/* One control of a template; the child bit is added when it is created. */
typedef struct ControlTemplate {
    const char* class_name;
    DWORD dwStyle;
    int x, y, w, h;
    intptr_t id;
    const char* caption;
    uintptr_t dwAddData;
    DWORD dwExStyle;
} ControlTemplate;

/* A window with its controls, read only while it is created. */
typedef struct DialogTemplate {
    DWORD dwStyle;
    DWORD dwExStyle;
    int x, y, w, h;
    const char* caption;
    HICON hIcon; /* a property page: index of its stock icon bitmap, 0 none */
    HMENU hMenu;
    int controlnr;
    const ControlTemplate* controls; /* not null while controlnr > 0 */
    uintptr_t dwAddData;
} DialogTemplate;

/* The default push button of a dialog or page, 0 when it has none. */
HWND GetDlgDefPushButton(HWND dialog);
/* The next (previous non-zero) control of the group that holds control. */
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);

OV_END_DECLS

#endif
