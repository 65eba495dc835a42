// The page building blocks' suites: the program's layout with the section
// "blocktest" added (tests/data/blocks/layout.cfg) and a page window of the
// section's size hosted by the dialogs' host.
#pragma once

#include <memory>

#include "support/dialogs_fixture.h"
#include "support/test_layout.h"

namespace dialogs_test {

constexpr char kBlocksSection[] = "blocktest";

class BlocksTest : public DialogsTest {
  protected:
    void SetUp() override {
        layout_ = std::make_unique<ov_test::ExtendedLayout>("blocks/layout.cfg");
        ASSERT_TRUE(layout_->ok());
        DialogsTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        page_ = MakeHost(RECT{212, 154, 812, 614}, host_);
        ASSERT_NE(page_, HWND_INVALID);
    }
    void TearDown() override {
        if (IsMainWindow(page_) && DestroyMainWindow(page_)) MainWindowThreadCleanup(page_);
        DialogsTest::TearDown();
        layout_.reset();
    }
    // A child's rectangle in its parent's client coordinates.
    static RECT RectOf(HWND child) {
        RECT rc{};
        GetWindowRect(child, &rc);
        return rc;
    }
    std::unique_ptr<ov_test::ExtendedLayout> layout_;
    HWND page_ = HWND_INVALID;
};

} // namespace dialogs_test
