// One layout record changed while the object lives (a share, an offset the
// program's layout leaves at a neutral value), put back when it goes.
#pragma once

#include <gtest/gtest.h>

#include "app/common/layout.h"
#include "ov/resource.h"

namespace ov_test {

class LayoutPatch {
  public:
    LayoutPatch(const char* section, const char* key, int x, int y, int w, int h)
        : record_(const_cast<ControlResource*>(layout_record(section, key))) {
        EXPECT_NE(record_, nullptr) << section << " " << key;
        if (!record_) return;
        saved_ = *record_;
        record_->x = x;
        record_->y = y;
        record_->w = w;
        record_->h = h;
    }
    ~LayoutPatch() {
        if (record_) *record_ = saved_;
    }
    LayoutPatch(const LayoutPatch&) = delete;
    LayoutPatch& operator=(const LayoutPatch&) = delete;

  private:
    ControlResource* record_;
    ControlResource saved_{};
};

} // namespace ov_test
