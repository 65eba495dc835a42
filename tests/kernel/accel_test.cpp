// Accelerator tables: matching key codes and modifier pairs, the errors of
// the table calls, and the commands sent by TranslateAccelerator.
#include <gtest/gtest.h>

#include <vector>

#include "gui/kernel/accelerators.h"
#include "ov/input.h"
#include "ov/keyboard.h"
#include "support/recorder.h"
#include "support/test_windows.h"

namespace {

using ov_test::MessageRecorder;

// Drives accelerator tables with hand-made key messages and checks the result codes and the
// commands that reach the window. A test adds entries to table_, which belongs to window_, calls
// Translate for one message at a time, and may then read the outcome through Delivered. The
// recorder is shared by the whole process, so SetUp empties it after making the windows. The
// accelerator heaps must exist before a table is created and are released only after table_ is
// destroyed, so TearDown undoes SetUp backwards.
class Accelerators : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(InitAccelerators(), 1);
        window_ = ov_test::MakeBareMainWindow(ov_test::RecordingProc);
        other_ = ov_test::MakeBareMainWindow(ov_test::RecordingProc);
        table_ = CreateAcceleratorTable(window_);
        ASSERT_NE(table_, 0u);
        MessageRecorder::Instance().Clear();
    }
    void TearDown() override {
        EXPECT_EQ(DestroyAcceleratorTable(table_), 0);
        ov_test::FreeBareWindow(other_);
        ov_test::FreeBareWindow(window_);
        DestroyAcceleratorHeaps();
    }
    // The modifier state travels in lParam. A window of 0 means the table's owner;
    // WhatIsNotTranslated passes other_ to get the foreign-window result.
    int Translate(int message, WPARAM wParam, DWORD status, HWND window = 0) {
        const MessageRecord msg{
            window ? window : window_, message, wParam, LPARAM(status), 0, nullptr};
        return TranslateAccelerator(table_, &msg);
    }
    // Commands wait in the queue of window_ until they are dispatched to RecordingProc. The final
    // argument 1 takes each message off the queue; otherwise the loop would not end.
    std::vector<ov_test::Received> Delivered() {
        MessageRecord msg;
        while (PeekMessage(&msg, window_, 0, 0, 1))
            DispatchMessage(&msg);
        return MessageRecorder::Instance().Take();
    }

    // As a fixture member it is built before SetUp and destroyed after TearDown, so it outlives
    // every window.
    ov_test::MessageLayer layer_;
    HWND window_ = 0;
    HWND other_ = 0;
    HACCEL table_ = 0;
};

// Left and right bits of a modifier form a pair. An entry with both bits accepts either key or
// both, while an entry with one bit wants exactly that state: 31 with KS_LEFTCTRL refuses KS_CTRL
// because the right bit is set too.
TEST_F(Accelerators, ModifierPairsMatchAsTheMaskSays) {
    // Adding 0x100 makes an entry for a key-down scancode; smaller values are character codes.
    // Scancode 30 is stored as 286 but arrives as plain 30 in the message.
    ASSERT_EQ(AddAccelerators(table_, 0x100 + 30, KS_CTRL, 1, 0), 0);     // either Ctrl
    ASSERT_EQ(AddAccelerators(table_, 0x100 + 31, KS_LEFTCTRL, 2, 0), 0); // left Ctrl alone
    ASSERT_EQ(AddAccelerators(table_, 0x100 + 32, 0, 3, 0), 0);           // no modifier
    const struct {
        int scancode;
        DWORD status;
        bool matches;
    } cases[] = {
        {30, KS_LEFTCTRL, true},
        {30, KS_RIGHTCTRL, true},
        {30, KS_CTRL, true},
        {30, 0, false},
        {30, KS_LEFTCTRL | KS_LEFTSHIFT, false}, // the Shift pair must be equal too
        {31, KS_LEFTCTRL, true},
        {31, KS_RIGHTCTRL, false},
        {31, KS_CTRL, false},
        {32, 0, true},
        {32, KS_CAPSLOCK | KS_LEFTBUTTON, true}, // lock and button bits do not count
        {32, KS_RIGHTALT, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Translate(WMSG_KEY_DOWN, WPARAM(c.scancode), c.status) == 0, c.matches)
            << c.scancode << " " << c.status;
}

TEST_F(Accelerators, CommandsAreSentWithIdAndParameter) {
    ASSERT_EQ(AddAccelerators(table_, 0x100 + 30, 0, 101, 7), 0);
    ASSERT_EQ(AddAccelerators(table_, 'a', 0, 102, 8), 0);
    EXPECT_EQ(Translate(WMSG_KEY_DOWN, 30, 0), 0);
    EXPECT_EQ(Translate(WMSG_SYS_KEY_DOWN, 30, 0), 0);
    EXPECT_EQ(Translate(WMSG_CHAR, 'a', 0), 0);
    // 0x100 | 'a' is 0x161, whose low byte 0x61 is 'a', so the character entry still matches.
    EXPECT_EQ(Translate(WMSG_SYS_CHAR, 0x100 | 'a', 0), 0); // the low byte counts
    const auto got = Delivered();
    ASSERT_EQ(got.size(), 4u);
    const int messages[] = {WMSG_COMMAND, WMSG_SYS_COMMAND, WMSG_COMMAND, WMSG_SYS_COMMAND};
    const WPARAM ids[] = {101, 101, 102, 102};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(got[i].message, messages[i]);
        EXPECT_EQ(got[i].wParam, ids[i]);
    }
    // The entry's parameter arrives as lParam: 7 from the key entry, 8 from the character entry.
    EXPECT_EQ(got[0].lParam, 7);
    EXPECT_EQ(got[2].lParam, 8);
}

// -13 means that no entry matched, -14 that the message is for a window other than the table's
// owner.
TEST_F(Accelerators, WhatIsNotTranslated) {
    ASSERT_EQ(AddAccelerators(table_, 0x100 + 30, 0, 1, 0), 0);
    EXPECT_EQ(Translate(WMSG_KEY_UP, 30, 0), -13);
    EXPECT_EQ(Translate(WMSG_CHAR, 0x100 + 30, 0), -13); // a key-down entry is no character
    EXPECT_EQ(Translate(WMSG_KEY_DOWN, 31, 0), -13);
    EXPECT_EQ(Translate(WMSG_KEY_DOWN, 30, 0, other_), -14);
    EXPECT_TRUE(Delivered().empty());
}

TEST_F(Accelerators, TableCallsAndTheirErrors) {
    EXPECT_EQ(AddAccelerators(table_, 'x', KS_SHIFT, 1, 0), 0);
    // The key and mask identify an entry, so a new command id does not make this one different.
    EXPECT_EQ(AddAccelerators(table_, 'x', KS_SHIFT, 2, 0), -12);
    EXPECT_EQ(AddAccelerators(table_, 'y', 0, 3, 0), 0);
    // The copy has its own entries but answers for the same window, and it must be destroyed
    // separately.
    const HACCEL copy = CopyAcceleratorTable(table_);
    ASSERT_NE(copy, 0u);
    const MessageRecord msg{window_, WMSG_CHAR, 'y', 0, 0, nullptr};
    EXPECT_EQ(TranslateAccelerator(copy, &msg), 0);
    EXPECT_EQ(DeleteAccelerators(copy, 'y', 0), 0);
    EXPECT_EQ(DeleteAccelerators(copy, 'y', 0), -13);
    EXPECT_EQ(TranslateAccelerator(copy, &msg), -13);
    EXPECT_EQ(TranslateAccelerator(table_, &msg), 0); // the source keeps its entry
    EXPECT_EQ(DestroyAcceleratorTable(copy), 0);
    int notATable = 0;
    // A non-null handle to memory that holds no table: adding and deleting report -3, copying
    // reports 0.
    const HACCEL bogus = reinterpret_cast<HACCEL>(&notATable);
    EXPECT_EQ(AddAccelerators(bogus, 'x', 0, 1, 0), -3);
    EXPECT_EQ(DeleteAccelerators(bogus, 'x', 0), -3);
    EXPECT_EQ(CopyAcceleratorTable(bogus), 0u);
}

} // namespace
