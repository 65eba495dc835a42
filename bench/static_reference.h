// The reference of the goals that open a page, a dialog or a screen: the
// rectangle's background filled once in a memory DC of the screen's size, as
// many static controls as it has made on a host window and their captions
// drawn into it, and its rectangle copied to the screen and presented once.
#pragma once

#include <benchmark/benchmark.h>

#include "host/host_window.h"
#include "ov/bitmap.h"
#include "ov/control.h"
#include "ov/ctrl/static.h"
#include "ov/dc.h"
#include "ov/font.h"
#include "ov/sysres.h"
#include "ov/text.h"
#include "ov/video.h"
#include "ov/window.h"
#include "toolkit_window.h"

namespace bench_toolkit {

// The window's controls and, recursively, theirs.
inline int CountControls(HWND window) {
    int n = 0;
    for (HWND h = GetNextChild(window, 0); h && h != HWND_INVALID; h = GetNextChild(window, h))
        n += 1 + CountControls(h);
    return n;
}

// A rectangle of the screen presented as it is.
inline void PresentRect(const RECT& rect) {
    const ov_host::Rect r{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
    ov_host::Present(&r, 1);
}

// A rectangle of the screen shown as a plain double-buffered program shows
// it: copied from the memory DC it was drawn into (from: the rectangle's top
// left there) onto the screen, then presented. Presenting alone would show
// pixels the reference never wrote.
inline void ShowRect(HDC mem, POINT from, const RECT& rect) {
    BitBlt(mem, from.x, from.y, rect.right - rect.left, rect.bottom - rect.top, HDC_SCREEN,
           rect.left, rect.top, 0);
    PresentRect(rect);
}

class StaticReference {
  public:
    // The statics are made on host with caption.
    StaticReference(HWND host, const char* caption) : host_(host), caption_(caption) {
        mem_ = CreateCompatibleDCEx(HDC_SCREEN, 1024, 768);
        if (mem_ == HDC_INVALID) return;
        SelectFont(mem_, g_SysLogFont[1]);
        SetDCAttr(mem_, DC_ATTR_BK_MODE, BM_TRANSPARENT);
    }
    ~StaticReference() {
        if (mem_ != HDC_INVALID) DeleteMemDC(mem_);
    }
    StaticReference(const StaticReference&) = delete;
    StaticReference& operator=(const StaticReference&) = delete;

    bool ok() const { return mem_ != HDC_INVALID; }
    // The memory DC, for references that draw more into it.
    HDC dc() const { return mem_; }

    // controls statics made and drawn, rect shown; the statics go again
    // while timed (when given) is paused.
    void Draw(int controls, const RECT& rect, benchmark::State* timed) {
        // Every pixel shown is written: the background once, under all.
        SetDCAttr(mem_, DC_ATTR_BRUSH_COLOR, SysPixelIndex[SYSPIXEL_GRAY]);
        FillBox(mem_, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
        for (int i = 0; i < controls; ++i) {
            const int x = (i % 16) * 64, y = (i / 16) * 32;
            const HWND c = CreateWindowEx(STATIC_CLASS_NAME, caption_, WSTYLE_CHILD, 0, 100 + i, x,
                                          y, 60, 28, host_, 0);
            TextOut(mem_, x, y, GetWindowCaption(c));
        }
        ShowRect(mem_, POINT{rect.left, rect.top}, rect);
        if (timed) timed->PauseTiming();
        DestroyAllControls(host_);
        // What the statics' making and going queued, so the queue stays short.
        Pump(host_);
        if (timed) timed->ResumeTiming();
    }

  private:
    HWND host_;
    const char* caption_;
    HDC mem_ = HDC_INVALID;
};

} // namespace bench_toolkit
