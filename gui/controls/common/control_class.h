// The shape every control class has: one const descriptor (what start-up
// registers) and one private state struct per window, kept in the window's
// second additional data word and reached through ControlState<T>.
#pragma once

#include <cstddef>
#include <new>

#include "ov/gui.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/types.h"
#include "ov/window.h"

// Which colour table a class background comes from.
enum class ColorTable { kElement, kExtra };

struct ClassBackground {
    ColorTable table;
    int index;
};

struct ControlClassDescriptor {
    const char* name;           // at most 15 characters, starting with a letter
    DWORD style;                // ORed into every control of the class
    DWORD exStyle;              //
    int cursor;                 // system cursor index
    ClassBackground background; // read when the class is registered
    WNDPROC proc;
    uintptr_t classData;
    ControlClassBehaviour behaviour; // what the kernel does differently for the class
};

// Hands a message on to the control default procedure (slot 2 of the
// default-procedure table, which a program may replace).
inline LRESULT PassOn(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    return __ov_def_proc[2](window, message, wParam, lParam);
}

// True while the control default procedure is the one the toolkit gives:
// its erase then fills all of a control's client area with the class
// background (a class's PaintsOpaque answer, unless a program replaced it).
inline BOOL DefaultEraseFillsClient(HWND) {
    return __ov_def_proc[2] == ControlDefaultProc;
}

// The per-window state of a control, null before creation and after
// destruction.
template <typename T> T* ControlState(HWND window) {
    return reinterpret_cast<T*>(GetWindowAdditionalData2(window));
}

// A state outlives its window while a call of the control's procedure runs:
// a parent told of something may destroy the control from its handler, and
// the calls on the stack still read the state on their way out. The count
// of those calls lives in a head in front of the state.
struct ControlStateHead {
    int calls;
    bool withdrawn; // the window gave it up: freed when no call runs
    void (*free)(void* state);
};
constexpr size_t kControlStateHeadRoom = alignof(std::max_align_t);
static_assert(sizeof(ControlStateHead) <= kControlStateHeadRoom);

inline ControlStateHead* ControlStateHeadOf(void* state) {
    return reinterpret_cast<ControlStateHead*>(static_cast<char*>(state) - kControlStateHeadRoom);
}

// Allocates a zero-initialised state that the window does not have yet; null
// when memory runs short. A control whose layers must not find a half-made
// state (the scrolled windows, while they create their children and set up
// their scroll bars) publishes it once creation is done.
template <typename T> T* NewControlState() {
    static_assert(alignof(T) <= kControlStateHeadRoom);
    void* block = ::operator new(kControlStateHeadRoom + sizeof(T), std::nothrow);
    if (!block) return nullptr;
    new (block)
        ControlStateHead{0, false, [](void* state) {
                             static_cast<T*>(state)->~T();
                             ::operator delete(static_cast<char*>(state) - kControlStateHeadRoom);
                         }};
    return new (static_cast<char*>(block) + kControlStateHeadRoom) T{};
}

// Gives a state up: freed at once, or when the last call that runs for it
// returns.
inline void ReleaseControlState(void* state) {
    if (!state) return;
    ControlStateHead* head = ControlStateHeadOf(state);
    head->withdrawn = true;
    if (head->calls == 0) head->free(state);
}

// Held by a call of a control's procedure for the state it found.
class ControlStateCall {
  public:
    explicit ControlStateCall(void* state) : state_(state) {
        if (state_) ++ControlStateHeadOf(state_)->calls;
    }
    ~ControlStateCall() {
        if (!state_) return;
        ControlStateHead* head = ControlStateHeadOf(state_);
        if (--head->calls == 0 && head->withdrawn) head->free(state_);
    }
    ControlStateCall(const ControlStateCall&) = delete;
    ControlStateCall& operator=(const ControlStateCall&) = delete;

  private:
    void* state_;
};

// Makes state the window's state; returns it.
template <typename T> T* PublishControlState(HWND window, T* state) {
    SetWindowAdditionalData2(window, reinterpret_cast<uintptr_t>(state));
    return state;
}

// Takes the state away from the window without freeing it: its procedures
// find none until it is published again.
inline void WithdrawControlState(HWND window) {
    SetWindowAdditionalData2(window, 0);
}

// Allocates the zero-initialised state at WMSG_CREATE and publishes it at
// once; null when memory runs short (the creation then fails).
template <typename T> T* CreateControlState(HWND window) {
    T* state = NewControlState<T>();
    if (state) PublishControlState(window, state);
    return state;
}

// Gives the state up at WMSG_DESTROY; the word is cleared so a late message
// finds no state instead of freed memory.
template <typename T> void DestroyControlState(HWND window) {
    T* state = ControlState<T>(window);
    WithdrawControlState(window);
    ReleaseControlState(state);
}

// The preamble of a control's window procedure: Handler gets the window's
// typed state. A message to a window without state (before WMSG_CREATE made
// it, after WMSG_DESTROY freed it) goes on to the default procedure instead;
// WMSG_CREATE reaches Handler with a null state. The state lives until
// Handler returns, even when the window goes meanwhile.
template <typename T, LRESULT (*Handler)(HWND, T*, int, WPARAM, LPARAM)>
LRESULT ControlProc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    T* state = ControlState<T>(window);
    if (!state && message != WMSG_CREATE) return PassOn(window, message, wParam, lParam);
    const ControlStateCall call(state);
    return Handler(window, state, message, wParam, lParam);
}
