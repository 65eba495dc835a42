/* Window styles and the main-window create record. */
#ifndef OV_WINDOW_H
#define OV_WINDOW_H

#include <pthread.h>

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

/* The screen rectangle {0, 0, width, height}, set when the desktop is set up. */
extern RECT g_rcScr;

/* Window notifications. */
#define WMSG_CHANGE_SIZE 0x22   /* wParam the new rectangle, lParam the rectangle to fix */
#define WMSG_SIZE_CHANGING 0x25 /* wParam the requested rectangle, lParam the rectangle to fill */
#define WMSG_SET_FOCUS 0x30
#define WMSG_KILL_FOCUS 0x31
#define WMSG_MOUSE_ACTIVATE 0x32
#define WMSG_ACTIVE 0x37
#define WMSG_NC_ACTIVATE 0x38
#define WMSG_SHOW_WINDOW 0x39
#define WMSG_LAYERED_CONTROL_CLOSED 0x3A /* wParam the reason, lParam its argument */
#define WMSG_NC_CREATE 0x61
#define WMSG_ERASE_BACKGROUND 0xB0
#define WMSG_NC_PAINT 0xB2
#define WMSG_IS_DIALOG 0x128
#define WMSG_IDLE_WAKE 0x14B
#define WMSG_IDLE_20S 0x14C
#define WMSG_CARET_BLINK 0x14E
#define WMSG_IME_SHOW 0x153
#define WMSG_IME_HIDE 0x154
#define WMSG_IME_ACTIVE_WINDOW 0x158
#define WMSG_IME_GET_TARGET 0x159
#define WMSG_BUBBLE_TIP_SHOW 0x190
#define WMSG_BUBBLE_TIP_HIDE 0x191
#define WMSG_SERVICE_WINDOW_CLOSE 0x19C
#define WMSG_CLIPBOX_HIDE 0x1A1

/* Messages to the desktop window. */
#define WMSG_REPAINT_LIVE_VIEW 0x29
#define WMSG_DESKTOP_START 0xD0
#define WMSG_DESKTOP_QUIT 0xD2
#define WMSG_ERASE_DESKTOP 0xDF
#define WMSG_ADD_MAIN_WINDOW 0xF0
#define WMSG_REMOVE_MAIN_WINDOW 0xF1
#define WMSG_RAISE_MAIN_WINDOW 0xF2
#define WMSG_SET_ACTIVE_MAIN 0xF3
#define WMSG_GET_ACTIVE_MAIN 0xF4
#define WMSG_SHOW_MAIN_WINDOW 0xF5
#define WMSG_HIDE_MAIN_WINDOW 0xF6
#define WMSG_MOVE_WINDOW 0xF7
#define WMSG_SET_CAPTURE 0xF8
#define WMSG_GET_CAPTURE 0xF9
#define WMSG_END_POPUP_MENU 0xFA
#define WMSG_TRACK_POPUP_MENU 0xFB
#define WMSG_CLOSE_POPUP_MENUS 0xFC
#define WMSG_SCROLL_MAIN_WINDOW 0xFD
#define WMSG_CARET_ON 0xFE
#define WMSG_CARET_OFF 0xFF
#define WMSG_ENABLE_MAIN_WINDOW 0x100
#define WMSG_IS_MAIN_WINDOW_ENABLED 0x101
#define WMSG_SET_WINDOW_CURSOR 0x102
#define WMSG_GET_NEXT_MAIN_WINDOW 0x103
#define WMSG_ADD_MIRROR_WINDOW 0x104
#define WMSG_SHOW_LAYERED_CONTROL 0x10A
#define WMSG_HIDE_LAYERED_CONTROL 0x10B
#define WMSG_START_DRAG 0x10C
#define WMSG_CANCEL_DRAG 0x10D
#define WMSG_DESKTOP_IDLE 0x143
#define WMSG_CLOSE_ALL 0x14A /* menu_close_all: close every main window and dialog */
#define WMSG_REGISTER_IME_WINDOW 0x151
#define WMSG_UNREGISTER_IME_WINDOW 0x152
#define WMSG_SET_IME_STATUS 0x156
#define WMSG_GET_IME_STATUS 0x157
#define WMSG_SET_IME_TARGET 0x15C
#define WMSG_GET_IME_TARGET 0x15D
#define WMSG_REGISTER_CLASS 0x177
#define WMSG_UNREGISTER_CLASS 0x178
#define WMSG_ADD_CONTROL 0x179
#define WMSG_REMOVE_CONTROL 0x17A
#define WMSG_FIND_CLASS 0x17B
#define WMSG_CLASS_INFO 0x17C
#define WMSG_SET_KEY_HOOK 0x17D
#define WMSG_SET_MOUSE_HOOK 0x17E
#define WMSG_REGISTER_BUBBLE_TIP 0x192
#define WMSG_UNREGISTER_BUBBLE_TIP 0x193
#define WMSG_REGISTER_SERVICE_WINDOW 0x19A
#define WMSG_UNREGISTER_SERVICE_WINDOW 0x19B
#define WMSG_REGISTER_CLIPBOX 0x1A2
#define WMSG_UNREGISTER_CLIPBOX 0x1A3

/* Operation mask bits of WindowClassInfo. */
#define WCI_STYLE 0x01 /* style and extended style */
#define WCI_CURSOR 0x02
#define WCI_BKPIXEL 0x04
#define WCI_PROC 0x08
#define WCI_ADDDATA 0x10

/* What the class calls take; names have at most 15 characters and start with a letter. */
typedef struct WindowClassInfo {
    const char* spClassName;
    DWORD opMask;
    DWORD dwStyle;
    DWORD dwExStyle;
    HCURSOR hCursor;
    DWORD iBkColor;
    WNDPROC WinProc;
    uintptr_t dwAddData;
} WindowClassInfo;
typedef WindowClassInfo ControlClassInfo;

/* Main windows. */
HWND CreateMainWindow(MainWindowCreateInfo* info);
BOOL DestroyMainWindow(HWND window);
void MainWindowThreadCleanup(HWND window);
/* With attributes NULL the thread is detached and gets a stack of at least 256 KB. */
int CreateThreadForMainWindow(pthread_t* thread, pthread_attr_t* attributes, void* (*start)(void*),
                              void* argument);
int WaitMainWindowClose(HWND window, void** result);

/* Queries over the window trees; none of them locks anything. */
BOOL IsWindow(HWND window);
BOOL IsMainWindow(HWND window);
BOOL IsControl(HWND window);
int IsDialog(HWND window);
HWND GetMainWindowHandle(HWND window);
HWND GetParent(HWND window);
HWND GetHosting(HWND window);
HWND GetFirstHosted(HWND window);
HWND GetNextHosted(HWND host, HWND after);
HWND GetNextChild(HWND parent, HWND after);
HWND GetNextMainWindow(HWND window);

/* Controls and their classes. */
BOOL RegisterWindowClass(WindowClassInfo* info);
BOOL UnregisterWindowClass(const char* name);
BOOL GetWindowClassInfo(WindowClassInfo* info);
BOOL SetWindowClassInfo(WindowClassInfo* info);
HWND CreateWindowEx(const char* className, const char* caption, DWORD style, DWORD exStyle,
                    intptr_t id, int x, int y, int width, int height, HWND parent,
                    uintptr_t addData);
BOOL DestroyWindow(HWND control);
const char* GetClassName(HWND window);
uintptr_t GetWindowClassAdditionalData(HWND control);
uintptr_t SetWindowClassAdditionalData(HWND control, uintptr_t value);

/* The desktop. */
int IsNoWinsOnPreview(int display);
uint64_t GetMainWinThread(HWND window);
void CloseAllWinsByChangeLang(void);

OV_END_DECLS

#endif
