/* Messages, their numbers and the message calls. */
#ifndef OV_MESSAGE_H
#define OV_MESSAGE_H

#include "ov/types.h"

OV_BEGIN_DECLS

typedef struct MessageRecord {
    HWND hwnd;
    int message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    void* syncRecord; /* the cross-thread send being delivered, else NULL */
} MessageRecord;

/* Mouse positions in lParam are y << 16 | x. */
#define WMSG_LBUTTON_DOWN 1
#define WMSG_LBUTTON_UP 2
#define WMSG_LBUTTON_DBLCLK 3
#define WMSG_MOUSE_MOVE 4
#define WMSG_RBUTTON_DOWN 5
#define WMSG_RBUTTON_UP 6
#define WMSG_RBUTTON_DBLCLK 7
#define WMSG_WHEEL_A 8
#define WMSG_WHEEL_B 9
#define WMSG_KEY_DOWN 18
#define WMSG_CHAR 19
#define WMSG_KEY_UP 20
#define WMSG_SYS_KEY_DOWN 21
#define WMSG_SYS_CHAR 22
#define WMSG_SYS_KEY_UP 23
#define WMSG_KEY_SYMBOL 24
#define WMSG_KEY_LONG_PRESS 25
#define WMSG_KEY_ALWAYS_PRESS 26
#define WMSG_CREATE 0x60
#define WMSG_DESTROY 0x64
#define WMSG_CLOSE 0x66
#define WMSG_PAINT 0xB1
#define WMSG_REFRESH_REQUEST 0xB5
#define WMSG_DESKTOP_REINIT 0xD3
#define WMSG_COMMAND 0x120
#define WMSG_SYS_COMMAND 0x121
#define WMSG_GET_DLG_CODE 0x122
#define WMSG_INIT_DIALOG 0x123
#define WMSG_GET_DEF_ID 0x126
#define WMSG_SET_DEF_ID 0x127
#define WMSG_INIT_PAGE 0x129
#define WMSG_SHEET_CMD 0x12B
#define WMSG_CONTAINER_CMD 0x12D
#define WMSG_GET_TEXT_LENGTH 0x132
#define WMSG_GET_TEXT 0x133
#define WMSG_SET_TEXT 0x134
#define WMSG_ENABLE 0x135
#define WMSG_QUIT 0x140
#define WMSG_IDLE 0x142
#define WMSG_TIMER 0x144
#define WMSG_BROADCAST 0x176
#define WMSG_USER 0x800

/* Message ranges: each default handler and each routing decision takes one
   of these blocks whole. */
#define WMSG_FIRST_MOUSE 1 /* client and non-client mouse messages */
#define WMSG_LAST_MOUSE 17
#define WMSG_FIRST_KEY 18
#define WMSG_LAST_KEY 31
#define WMSG_FIRST_INPUT WMSG_FIRST_MOUSE /* what the input ring carries */
#define WMSG_LAST_INPUT WMSG_LAST_KEY
#define WMSG_FIRST_POSTED 32 /* posted notices (caret, focus, timers of the window) */
#define WMSG_LAST_POSTED 95
#define WMSG_FIRST_PAINT 160
#define WMSG_LAST_PAINT 207
#define WMSG_FIRST_ZORDER 240 /* the desktop's window-list messages */
#define WMSG_LAST_ZORDER 271
#define WMSG_FIRST_COMMAND 288
#define WMSG_LAST_COMMAND 319
#define WMSG_FIRST_SYSTEM 320
#define WMSG_LAST_SYSTEM 383

/* Queue state flags. */
#define QS_QUIT 0x80000000u
#define QS_POSTED 0x40000000u
#define QS_SYNC 0x20000000u
#define QS_NOTIFY 0x10000000u
#define QS_PAINT 0x02000000u

int PeekMessageEx(MessageRecord* msg, HWND window, int min, int max, BOOL wait, UINT remove);
int GetMessage(MessageRecord* msg, HWND window);
int PeekMessage(MessageRecord* msg, HWND window, int min, int max, UINT remove);
int WaitMessage(MessageRecord* msg, HWND window);
int PeekPostMessage(MessageRecord* msg, HWND window, int min, int max, UINT remove);
int HavePendingMessage(HWND window);
LRESULT SendMessage(HWND window, int message, WPARAM wParam, LPARAM lParam);
int SendNotifyMessage(HWND window, int message, WPARAM wParam, LPARAM lParam);
int PostMessage(HWND window, int message, WPARAM wParam, LPARAM lParam);
int PostQuitMessage(HWND window);
LRESULT DispatchMessage(const MessageRecord* msg);
int ThrowAwayMessages(HWND window);
/* Answers every send waiting for the calling thread's windows, outside its
   loop (a thread that waits for another to end); the count answered. */
int ServeSentMessages(void);
LRESULT BroadcastMessage(int message, WPARAM wParam, LPARAM lParam);
int ReinitDesktopEx(BOOL flag);
int HandleRefreshMsgs(void);
int SendRefreshMessage(HWND window, int message, WPARAM wParam, LPARAM lParam);

OV_END_DECLS

#endif
