/* Window styles and the main-window create record. */
#ifndef OV_WINDOW_H
#define OV_WINDOW_H

#include "ov/types.h"

OV_BEGIN_DECLS

/* Styles; the low 16 bits belong to the control classes. */
#define WSTYLE_VISIBLE 0x08000000u
#define WSTYLE_DISABLED 0x04000000u
#define WSTYLE_CHILD 0x40000000u
#define WSTYLE_CAPTION 0x20000000u
#define WSTYLE_EXTRA_CAPTION 0x10000000u
#define WSTYLE_BORDER 0x00400000u
#define WSTYLE_THICKFRAME 0x00200000u
#define WSTYLE_THINFRAME 0x00100000u
#define WSTYLE_VSCROLL 0x00080000u
#define WSTYLE_HSCROLL 0x00040000u
#define WSTYLE_MAXBOX 0x00010000u
#define WSTYLE_MINBOX 0x00020000u
#define WSTYLE_MAXIMIZED 0x01000000u

/* Extended styles. */
#define WEXSTYLE_PRIVATE_DC 0x00000002u
#define WEXSTYLE_TOPMOST 0x00000008u
#define WEXSTYLE_TRANSPARENT 0x00000020u
#define WEXSTYLE_OVER_PREVIEW 0x00000040u
#define WEXSTYLE_NO_SOFT_KEYBOARD 0x00000080u
#define WEXSTYLE_MAIN_FONT 0x00000100u
#define WEXSTYLE_ALT_FONT 0x00000200u
#define WEXSTYLE_KEEP_CURSOR 0x00000800u
#define WEXSTYLE_SCALE_X 0x00100000u
#define WEXSTYLE_SCALE_Y 0x00200000u
#define WEXSTYLE_SCALE_W 0x00400000u
#define WEXSTYLE_SCALE_H 0x00800000u
#define WEXSTYLE_NO_CLOSE_BOX 0x20000000u
#define WEXSTYLE_LAYERED 0x40000000u
#define WEXSTYLE_CLIP_CHILDREN 0x80000000u

typedef struct MainWindowCreateInfo {
    DWORD dwStyle;
    DWORD dwExStyle;
    const char* spCaption;
    HMENU hMenu;
    HCURSOR hCursor;
    HICON hIcon;
    HWND hHosting;
    WNDPROC MainWindowProc;
    int lx, ty, rx, by;
    DWORD iBkColor;
    uintptr_t dwAddData;
} MainWindowCreateInfo;

/* The desktop window; its record is static and filled when the desktop thread starts. */
extern HWND __ov_hwnd_desktop;

OV_END_DECLS

#endif
