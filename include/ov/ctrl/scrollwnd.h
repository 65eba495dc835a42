/* The "scrollwnd" control: a scrolled window holding one "container" child
   whose size is the content size; the application's controls live in the
   container and scrolling moves the container. */
#ifndef OV_CTRL_SCROLLWND_H
#define OV_CTRL_SCROLLWND_H

#include "ov/ctrl/scrolled.h"
#include "ov/dialog.h"
#include "ov/types.h"

OV_BEGIN_DECLS

#define SCROLLWND_CLASS_NAME "scrollwnd"
#define CONTAINER_CLASS_NAME "container"

/* The arrow keys move the focus through the container's controls and the
   view follows it; without it they scroll and a frame is drawn. */
#define SCROLLWND_STYLE_FOCUS 0x8000u

/* Messages beyond those of DefaultScrolledProc. */
#define SCROLLWND_ADD_CONTROLS 0xF303 /* wParam count, lParam const ControlTemplate* */
#define SCROLLWND_GET_CONTROL 0xF308  /* wParam id */
#define SCROLLWND_RESET_CONTENT 0xF309
#define SCROLLWND_SET_CONTAINER_PROC 0xF329 /* lParam WNDPROC */
#define SCROLLWND_GET_FOCUS 0xF32A

/* Sent once to a new container; lParam the create information's user data. */
#define WMSG_INIT_CONTAINER 0x12C

/* The dialog code every scrollwnd answers until Enter asks for all keys. */
#define SCROLLWND_DLG_CODE 0x11u

/* Container flag: the container has the focus (the frame is highlighted). */
#define CONTAINER_FLAG_FOCUSED 0x10u

/* Optional additional data of a scrollwnd. */
typedef struct ScrollWndCreateInfo {
    WNDPROC containerProc; /* replaces the container's procedure when set */
    int controlCount;
    const ControlTemplate* controls;
    uintptr_t userData; /* lParam of WMSG_INIT_CONTAINER */
} ScrollWndCreateInfo;

typedef struct ContainerData {
    HWND scrollWnd; /* HWND_INVALID without a window parent */
    uint32_t flags;
} ContainerData;

/* The default procedure of containers; container procedures installed with
   SCROLLWND_SET_CONTAINER_PROC hand on to it. */
LRESULT DefaultContainerProc(HWND container, int message, WPARAM wParam, LPARAM lParam);
LRESULT ScrollWndCtrlProc(HWND window, int message, WPARAM wParam, LPARAM lParam);

/* The dialog code shared by every scrollwnd. */
DWORD GetScrollWndDlgCode(void);

OV_END_DECLS

#endif
