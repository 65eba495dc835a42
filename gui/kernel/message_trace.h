// Diagnostic trace records of the message calls. Written without locks and
// read back by nothing in the toolkit; a debugger or a test may look at them.
#pragma once

#include "ov/message.h"

struct SentTraceEntry {
    int message;
    HWND window;
    WPARAM wParam;
    LPARAM lParam;
    volatile int completed;
    int pid;
};

struct WindowMessageTrace {
    HWND window;
    int message;
};

constexpr int kSentTraceEntries = 30;
constexpr int kShortTraceEntries = 20;

extern SentTraceEntry g_sentTrace[kSentTraceEntries];

// Returns the entry index, or -1 when the call is not traced.
int TraceSentMessage(HWND window, int message, WPARAM wParam, LPARAM lParam);
void TraceSentComplete(int index);
void TracePostedMessage(HWND window, int message, int readPos, int writePos, int size);
void TraceTakenMessage(HWND window, int message, int readPos, int writePos);
void TracePaintMessage(HWND window);
void TraceInvalidation(int index, HWND window);
void TraceLowLevelEvent(uint32_t a, uint32_t b);

// The live-view repaint mark of a display (set by the desktop).
void ResetLiveViewRepaintMark(int display, int flag);
int GetLiveViewRepaintMark(int display);
