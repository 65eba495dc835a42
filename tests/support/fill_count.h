// Pixels of the screen written by solid fills inside one rectangle, counted
// while one lives (for tests that check what a paint fills twice).
#pragma once

#include <algorithm>

#include "gui/engine/fill_watch.h"
#include "ov/rect.h"
#include "ov/video.h"

namespace ov_test {

class FillCount {
  public:
    explicit FillCount(const RECT& within) : within_(within) {
        watch_ = engine::FillWatch{Filled, this};
        engine::SetFillWatch(&watch_);
    }
    ~FillCount() { engine::SetFillWatch(nullptr); }
    FillCount(const FillCount&) = delete;
    FillCount& operator=(const FillCount&) = delete;
    long long pixels() const { return pixels_; }

  private:
    static void Filled(const Surface* surface, const SurfaceRect& r, void* context) {
        auto* self = static_cast<FillCount*>(context);
        if (surface != ScreenSurface) return;
        const RECT& in = self->within_;
        const long long w =
            std::min<long long>(r.x + r.w, in.right) - std::max<long long>(r.x, in.left);
        const long long h =
            std::min<long long>(r.y + r.h, in.bottom) - std::max<long long>(r.y, in.top);
        if (w > 0 && h > 0) self->pixels_ += w * h;
    }
    RECT within_;
    engine::FillWatch watch_{};
    long long pixels_ = 0;
};

} // namespace ov_test
