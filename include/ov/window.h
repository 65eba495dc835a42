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
#define WSTYLE_NO_SIZING_EDGES 0x00800000u /* a thick frame without sizing edges */
/* Main windows only (controls own the low bits): an active frame drawn
   unhighlighted. */
#define WSTYLE_NO_FRAME_HILITE 0x00008000u
/* A hosted main window: while a message box is up its host is made active. */
#define WSTYLE_MODAL_HOSTED 0x80000000u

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
/* A menu frame that hosts pages: a click never raises it, the output-switch
   question is asked over its first hosted window, and a message box over one
   of its pages disables it. */
#define WEXSTYLE_MENU_FRAME 0x04000000u
/* A combo box keeps the soft keyboard up when it takes the focus. */
#define WEXSTYLE_KEEP_SOFT_KEYBOARD 0x10000000u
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
/* The desktop took the parent's open drop-down off the screen (wParam the
   reason, lParam its argument): the controls' WMSG_BUTTON_DOWN_NOTICE. */
#define WMSG_LAYERED_CONTROL_CLOSED 0x34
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
/* lParam of the WMSG_CLOSE that closing everything sends (WMSG_CLOSE_ALL, an output
   switch); a dialog ended by it returns this code, and menus do not show again. */
#define CLOSE_ALL_CODE 10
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

/* What the kernel does differently for the controls of a class (the dwFlags
   of ControlClassBehaviour), so that it never tests a class by its name. */
#define CLASS_TAKES_TEXT 0x01u          /* a left click captures it and opens the soft keyboard */
#define CLASS_KEEPS_SOFT_KEYBOARD 0x02u /* a click on its client area leaves the soft keyboard */
#define CLASS_NO_CARET_BLINK 0x04u      /* the desktop never blinks its caret */
#define CLASS_FLAT_BORDER 0x08u         /* a child border is one flat line, not the framed two */
#define CLASS_ITEM_TIPS 0x10u /* asks for a tip on every move over it, not only on entry */

/* What a click on a control does to the soft keyboard, as a class's
   SoftKeyboardOnClick answers from the control's style words. */
#define SOFTKBD_CLICK_FOLLOW 0   /* the keyboard leaves for the clicked control */
#define SOFTKBD_CLICK_KEEP 1     /* a click on the client area leaves it as it is */
#define SOFTKBD_CLICK_KEEP_ANY 2 /* a click anywhere on the control leaves it as it is */
#define SOFTKBD_CLICK_TEXT 3     /* text classes: open it on its letters */
#define SOFTKBD_CLICK_NUMBERS 4  /* text classes: open it on its numbers */
#define SOFTKBD_CLICK_NONE 5     /* text classes: the control takes no typing; leave it */

typedef struct ControlClassBehaviour {
    DWORD dwFlags; /* CLASS_* */
    /* Null: SOFTKBD_CLICK_KEEP with CLASS_KEEPS_SOFT_KEYBOARD, SOFTKBD_CLICK_TEXT
       with CLASS_TAKES_TEXT, else SOFTKBD_CLICK_FOLLOW. */
    int (*SoftKeyboardOnClick)(DWORD style, DWORD exStyle);
    /* Called by MoveWindow before a control of the class moves; may be null. */
    void (*BeforeMove)(HWND control);
    /* 1 when the control's erase of all of its client area covers every pixel
       of it, whatever lay beneath (its style words decide); null for never. */
    BOOL (*ErasesOpaque)(HWND control);
    /* 1 with box (client coordinates) set to what the control's paint covers
       with opaque pixels wherever it is invalid; null for nothing. */
    BOOL (*PaintsOpaque)(HWND control, RECT* box);
} ControlClassBehaviour;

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
    /* Read when the class is registered, null for none; the registry keeps a copy. */
    const ControlClassBehaviour* pBehaviour;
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

/* Stores the bitmap pair of a state (1 normal, 2 and 3 the control's other
 * states); refuses a background smaller than the foreground and a missing
 * normal foreground with a line on standard error. */
void SetWindowStateBitmaps(HWND window, struct Bitmap* foreground, struct Bitmap* background,
                           int state);
/* The control-class registry: 0, -8 bad or duplicate name, -9 name longer
 * than 15 characters, -10 no memory. */
int AddNewControlClass(const WindowClassInfo* info);
/* 0, or -8 when the class is unknown or still in use. */
int DeleteControlClass(const char* name);
/* Mode 1 reads the words the op mask selects into info, other modes write them; 0 or -8. */
int AccessControlClassInfo(int mode, WindowClassInfo* info);
/* The control id of a window, -1 for a null or invalid handle; the first
   child of window with that id, 0 when none. */
intptr_t GetDlgCtrlID(HWND control);
HWND GetDlgItem(HWND window, intptr_t id);

/* Mouse and window messages of the default procedures. Non-client mouse
   messages are the client ones + 9: wParam the hit-test code, lParam the
   point in the coordinates of the window rectangle. */
#define WMSG_NC_LBUTTON_DOWN 10
#define WMSG_NC_LBUTTON_UP 11
#define WMSG_NC_LBUTTON_DBLCLK 12
#define WMSG_NC_MOUSE_MOVE 13
#define WMSG_NC_RBUTTON_DOWN 14
#define WMSG_NC_RBUTTON_UP 15
#define WMSG_NC_RBUTTON_DBLCLK 16
#define WMSG_SET_CURSOR 0x20 /* lParam the point in client coordinates */
#define WMSG_HIT_TEST 0x21   /* wParam x, lParam y */
#define WMSG_QUERY_NC_RECT 0x23
#define WMSG_QUERY_CLIENT_AREA 0x24
#define WMSG_SIZE_CHANGED 0x26        /* wParam the window rectangle, lParam the client rectangle */
#define WMSG_CLIENT_SIZE_CHANGED 0x27 /* wParam client width, lParam client height */
#define WMSG_SOFT_KEYBOARD 0x28       /* wParam the rectangle window, lParam show */
#define WMSG_SHUTDOWN_REQUEST 0x35
#define WMSG_OUTPUT_SWITCH_REQUEST 54
#define WMSG_NC_SET_CURSOR 0x44
#define WMSG_MOUSE_HOVER 80 /* wParam 1 entered, 0 left */
#define WMSG_MOVE_TO 0x51   /* wParam top << 16 | left, lParam bottom << 16 | right */
#define WMSG_MAXIMIZE 0x67
#define WMSG_MINIMIZE 0x68
#define WMSG_FULL_REPAINT 0xB3
#define WMSG_FONT_CHANGING 0x130
#define WMSG_FONT_CHANGED 0x131
#define WMSG_QUERY_SOFT_KEYBOARD 0x150
#define WMSG_QUERY_TIP 0x194 /* lParam the point */
#define WMSG_FILL_TIP 0x195
#define WMSG_BUBBLE_TIP_TARGET 0x197

/* Answers to WMSG_HIT_TEST. */
#define HIT_OUT 1
#define HIT_MENU_BAR 2
#define HIT_TRANSPARENT 3
#define HIT_BORDER 4
#define HIT_CLIENT 12
#define HIT_ICON 20
#define HIT_CLOSE_BUTTON 21
#define HIT_MAX_BUTTON 22
#define HIT_MIN_BUTTON 23
#define HIT_HSCROLL 24
#define HIT_VSCROLL 25
#define HIT_CAPTION 33
#define HIT_TOP 35
#define HIT_BOTTOM 36
#define HIT_LEFT 37
#define HIT_RIGHT 38
#define HIT_TOP_LEFT 39
#define HIT_TOP_RIGHT 40
#define HIT_BOTTOM_LEFT 41
#define HIT_BOTTOM_RIGHT 42
/* A left button down on a part with this bit captures the mouse. */
#define HIT_NEEDS_CAPTURE 0x10

/* Focus, activation and capture. */
HWND SetFocusChild(HWND window);
HWND GetFocusChild(HWND window);
HWND SetNullFocus(HWND window);
HWND SetActiveWindow(HWND main);
HWND GetActiveWindow(void);
HWND SetCapture(HWND window);
HWND GetCapture(void);
HWND ReleaseCapture(void);

struct LogFont;
struct Bitmap;

/* Window attributes. */
DWORD GetWindowStyle(HWND window);
BOOL IncludeWindowStyle(HWND window, DWORD bits);
BOOL ExcludeWindowStyle(HWND window, DWORD bits);
DWORD GetWindowExStyle(HWND window);
BOOL IncludeWindowExStyle(HWND window, DWORD bits);
BOOL ExcludeWindowExStyle(HWND window, DWORD bits);
BOOL SetWindowExStyle(HWND window, DWORD exStyle);
BOOL IsWindowEnabled(HWND window);
BOOL IsWindowVisible(HWND window);
uintptr_t GetWindowAdditionalData(HWND window);
uintptr_t SetWindowAdditionalData(HWND window, uintptr_t value);
uintptr_t GetWindowAdditionalData2(HWND window);
uintptr_t SetWindowAdditionalData2(HWND window, uintptr_t value);
DWORD GetWindowBkColor(HWND window);
DWORD SetWindowBkColor(HWND window, DWORD pixel);
DWORD GetControlBkColor(HWND window);
DWORD SetControlBkColor(HWND window, DWORD pixel);
struct LogFont* GetWindowFont(HWND window);
struct LogFont* SetWindowFont(HWND window, struct LogFont* font);
HCURSOR GetWindowCursor(HWND window);
HCURSOR SetWindowCursor(HWND window, HCURSOR cursor);
WNDPROC GetWindowCallbackProc(HWND window);
WNDPROC SetWindowCallbackProc(HWND window, WNDPROC proc);
const char* GetWindowCaption(HWND window);
/* The bitmap pair of a state (1 normal, 2 and 3 the control's other states);
   0 for a bad window or state, the out values then 0. */
BOOL GetWindowStateBitmaps(HWND window, int state, struct Bitmap** foreground,
                           struct Bitmap** background);
BOOL SetWindowCaption(HWND window, const char* text);
int GetWindowTextLength(HWND window);
int GetWindowText(HWND window, char* buffer, int length);
BOOL SetWindowText(HWND window, const char* text);

/* A width and height (text extents). */
typedef struct SIZE {
    int32_t cx;
    int32_t cy;
} SIZE;

/* Geometry and coordinates: window rectangles are in screen coordinates for
   main windows and in the parent's client coordinates for controls. */
BOOL GetWindowRect(HWND window, RECT* rc);
BOOL GetClientRect(HWND window, RECT* rc);
void ScreenToClient(HWND window, int* x, int* y);
void ClientToScreen(HWND window, int* x, int* y);
void ScreenToWindow(HWND window, int* x, int* y);
void WindowToScreen(HWND window, int* x, int* y);

OV_END_DECLS

#endif
