// The program's layout with a suite's own window sections added: a frame or
// a page to try the application's machinery on, without touching the
// program's layout. The sections (UTF-8, written as the assembled layout is:
// one record a control, its "_cap0" English and "_cap1" Chinese caption
// first) are appended to the build's assembled layout in a resource tree of
// their own, and the built-in caption tables grow by their captions.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gui/kernel/window_resource.h"

namespace ov_test {

// While alive, the toolkit starts on the extended layout: make it before
// InitGUI, drop it after TerminateGUI.
class ExtendedLayout {
  public:
    // sectionsFile: a path under tests/data.
    explicit ExtendedLayout(const std::string& sectionsFile);
    ~ExtendedLayout();
    ExtendedLayout(const ExtendedLayout&) = delete;
    ExtendedLayout& operator=(const ExtendedLayout&) = delete;

    // False when the files could not be read or written (the reason is
    // recorded as a test failure).
    bool ok() const { return ok_; }

  private:
    bool ok_ = false;
    std::string root_;
    std::vector<std::string> texts_[BUILTIN_LANGUAGE_COUNT];
    std::vector<const char*> pointers_[BUILTIN_LANGUAGE_COUNT];
    BuiltinCaptionTables tables_{};
};

} // namespace ov_test
