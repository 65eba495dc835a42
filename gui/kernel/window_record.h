// Window records: every window handle is the address of a record that starts
// with the common head. Main windows, controls and the desktop extend it.
#pragma once

#include <pthread.h>

#include <atomic>
#include <cstdint>

#include "gui/gdi/window_services.h"
#include "ov/region.h"
#include "ov/window.h"

struct MessageQueue;
struct ThreadRecord;
struct LogFont;
struct DeviceContext;
struct CaretRecord;
struct ControlClassRecord;
struct ElementValue;
struct Bitmap;

constexpr uint16_t kDataTypeLive = 1;
constexpr uint16_t kDataTypeDestroyed = 0xF1; // main window waiting for its cleanup
constexpr uint16_t kKindMainWindow = 0x11;
constexpr uint16_t kKindControl = 0x12;
constexpr uint16_t kKindDesktop = 0x13;

struct ScrollBarInfo {
    int minimum;
    int maximum;
    int position;
    int page;
    int thumbOffset;
    int thumbLength;
    uint32_t status;
};

// WindowClipInfo, the visible area DCs read, belongs to the drawing layer.

// Bits of WindowRecord::paintWork: what is pending, and the parts drawn
// whole once a window was asked for more than it keeps.
constexpr uint32_t kPaintWorkNonClient = 0x1;
constexpr uint32_t kPaintWorkNonClientAll = 0x2;
constexpr uint32_t kPaintWorkScrollBars = 0x4;
constexpr uint32_t kPaintWorkErase = 0x8;
constexpr uint32_t kPaintWorkEraseAll = 0x10;
// The separate non-client paints and erases a window keeps for its paint;
// past them it is drawn and painted whole.
constexpr int kPaintRequests = 8;

// One non-client paint (window coordinates) or erase (client coordinates)
// kept for the paint, or all of it. `order` places it among the requests of
// every window, as they were asked.
struct PaintRequest {
    uint64_t order;
    bool nonClient;
    bool whole;
    RECT area;
};

struct ZOrderNode {
    HWND window;
    ZOrderNode* next;
    // The desktop took the window's place from the windows below it. A window
    // may lose its visible bit without the desktop (ExcludeWindowStyle); its
    // place is still given back when it goes.
    bool covering;
};

struct WindowStateBitmaps {
    Bitmap* foreground;
    Bitmap* background;
};

struct WindowRecord {
    uint16_t dataType;
    uint16_t kind;
    RECT window;
    RECT client;
    std::atomic<uint32_t> style;
    uint32_t exStyle;
    uint32_t bkPixel;
    HMENU menu;
    HCURSOR cursor;
    HICON icon;
    HMENU sysMenu;
    LogFont* font;
    DeviceContext* privateDC;
    pthread_mutex_t invalidLock;
    ClipRegion invalidRegion;
    int frozen;
    // What invalidations left for the next paint to draw before the client
    // area (kPaintWork* bits): the non-client area, the scroll bars, the
    // background. Under invalidLock, like the region.
    uint32_t paintWork;
    // False only when the window was last seen with nothing waiting for its
    // paint: every mark sets it under invalidLock, and only a look under that
    // lock that finds nothing clears it. A search for the next window to paint
    // passes a window whose flag is down without taking its lock (a page's
    // every paint searches its whole tree).
    std::atomic<bool> mayWaitForPaint;
    PaintRequest paintRequests[kPaintRequests];
    int paintRequestCount;
    // Where the whole parts and the scroll bars come among the requests.
    uint64_t wholeWorkOrder;
    uint64_t scrollBarsOrder;
    // How many times the window's whole erase, pending already, was asked
    // again, and where the last asking put it: the paint that takes the work
    // gives the controls all of theirs after it, once an asking.
    uint64_t childrenWholeAfter;
    uint32_t childrenWholeTimes;
    // Of a main window: counts the work given to any window of its tree (after
    // it is kept, under that window's lock), and the count the last paint took
    // the tree's work at; while the two agree there is nothing to take, and a
    // paint need not visit every window of the tree to see it.
    std::atomic<uint64_t> treePaintWork;
    uint64_t treePaintWorkTaken;
    WindowClipInfo* clipInfo;
    ZOrderNode* zNode;
    CaretRecord* caret;
    uintptr_t addData;
    uintptr_t addData2;
    WindowStateBitmaps stateBitmaps[3];
    WNDPROC proc;
    char* caption;
    intptr_t id;
    ScrollBarInfo vScroll;
    ScrollBarInfo hScroll;
    WindowRecord* mainWindow;
    WindowRecord* parent;
    WindowRecord* firstChild;
    WindowRecord* activeChild;
    WindowRecord* hoverChild;
    WindowRecord* layeredChild;
    void* notifyCallback;
    ElementValue* elementValues;
};

struct MainWindowRecord : WindowRecord {
    MainWindowRecord* hosting;
    MainWindowRecord* firstHosted;
    MainWindowRecord* nextHosted;
    MessageQueue* queue;
    WindowClipInfo ownClipInfo;
    pthread_t ownerThread;
    ThreadRecord* threadRecord;
    int refreshPending;
};

struct ControlRecord : WindowRecord {
    ControlRecord* nextSibling;
    ControlRecord* prevSibling;
    ControlClassRecord* classRecord;
    // Set while DestroyWindow runs for the control: a second destruction
    // started from inside the first (through a parent's or a sibling's
    // handler) is refused instead of freeing the record twice.
    bool destroying;
};

inline WindowRecord* WindowFromHandle(HWND h) {
    return reinterpret_cast<WindowRecord*>(h);
}
inline HWND HandleOf(const WindowRecord* w) {
    return reinterpret_cast<HWND>(w);
}

// A window's data type is written by its owner thread (create, destroy) and
// read by every thread that checks a handle: atomic accesses.
inline uint16_t DataTypeOf(const WindowRecord* w) {
    return std::atomic_ref(const_cast<WindowRecord*>(w)->dataType).load();
}
inline void SetDataType(WindowRecord* w, uint16_t type) {
    std::atomic_ref(w->dataType).store(type);
}

// A handle names a live window when it is neither 0 nor -1 and its data type is 1.
inline bool IsValidWindowHandle(HWND h) {
    return h != HWND_NULL && h != HWND_INVALID && DataTypeOf(WindowFromHandle(h)) == kDataTypeLive;
}

// The handle is cleared at shut-down while windows left on threads of their
// own may still ask; they then see no desktop and their loops end.
inline bool IsDesktopHandle(HWND h) {
    return h != HWND_NULL && h == std::atomic_ref(__ov_hwnd_desktop).load();
}

// The main-window record of a main window or of the desktop (whose static record
// is shaped like one); null for controls and invalid handles.
inline MainWindowRecord* MainRecordOf(HWND h) {
    if (!IsValidWindowHandle(h)) return nullptr;
    WindowRecord* w = WindowFromHandle(h);
    if (w->kind != kKindMainWindow && w->kind != kKindDesktop) return nullptr;
    return static_cast<MainWindowRecord*>(w);
}
