// The local disk settings dialog: what it shows of a disk, the rows without
// the redundancy row, its radios, and what OK, Apply and Cancel write, ask
// and refuse.
#include <functional>
#include <string>
#include <vector>

#include "app/common/app_ids.h"
#include "app/common/disks.h"
#include "app/storage/disk_localhdset.h"
#include "ov/ctrl/button.h"
#include "support/box_script.h"
#include "tests/app_storage/storage_double.h"

namespace dialogs_test {
namespace {

using storage_test::Double;

// second stays 0, so the disk shown is number first * 2 + 1 and the id written is first * 2.
disk_record Local(uint16_t first, uint16_t group, bool readOnly = false, bool redundant = false,
                  int32_t type = kDiskLocal) {
    disk_record d{};
    d.first = first;
    d.type = type;
    d.group = group;
    d.capacity_mb = 2048;
    d.read_only = readOnly;
    d.redundancy = redundant;
    return d;
}

// Runs the dialog over the fixture's host window without the disk page, so the tests fill the
// page's table themselves through UseTable.
class LocalDiskTest : public BoxScriptTest {
  protected:
    void SetUp() override {
        BoxScriptTest::SetUp();
        storage_test::Install();
        // 0 lets a write succeed; the test of the refused save changes it to -1.
        Double().write_answer = 0;
    }
    void TearDown() override {
        storage_test::Remove();
        // disk_table is a global that the double does not own, so it is emptied separately to keep
        // disks from reaching the next test.
        disk_table = disk_table_record{};
        BoxScriptTest::TearDown();
    }
    // The page's table and the recorder's list, which the dialog reads again.
    static void UseTable(std::initializer_list<disk_record> disks) {
        // Both copies must agree: the index given to Open refers to disk_table, and the dialog
        // would otherwise show other values after reading the recorder.
        disk_table = disk_table_record{};
        for (const disk_record& d : disks)
            disk_table.disks[disk_table.count++] = d;
        Double().disks = disk_table;
    }
    // Opens the dialog for the disk at index and runs body inside it; the
    // dialog is cancelled afterwards unless body ended it.
    void Open(int index, const std::function<void(HWND dialog)>& body) {
        // The step is queued and posted before the dialog is created, because
        // disk_localhdset_create returns only after the dialog has closed. The IsWindow test
        // matters when body pressed OK and the dialog is already gone.
        Steps().push_back([&] {
            const HWND dialog = Top();
            body(dialog);
            if (IsWindow(dialog)) SendMessage(dialog, WMSG_COMMAND, DIALOG_ID_CANCEL, 0);
        });
        PostNextStep(host_);
        disk_localhdset_create(host_, index);
        Drain();
    }
    HWND Top() const { return LastBox(host_); }
    static bool Checked(HWND dialog, intptr_t id) {
        return SendDlgItemMessage(dialog, id, BUTTON_GET_CHECK, 0, 0) == BUTTON_STATE_CHECKED;
    }
    // Clicking a radio that is already checked therefore unchecks it first, and the dialog's
    // command handler has to check it again.
    static void Click(HWND dialog, intptr_t id) {
        // An auto radio toggles itself before its command.
        SendDlgItemMessage(dialog, id, BUTTON_SET_CHECK, Checked(dialog, id) ? 0 : 1, 0);
        SendMessage(dialog, WMSG_COMMAND, id, 0);
    }
    static bool ApplyEnabled(HWND dialog) {
        return IsWindowEnabled(GetDlgItem(dialog, kPageApplyId));
    }
    // The box a command opens inside the dialog, answered with letter.
    std::string BoxOf(HWND dialog, intptr_t command, int letter = 0) {
        std::string text;
        bool ran = false;
        // Put at the front so that it runs before any step already waiting. ran tells whether a
        // box loop reached it.
        Steps().push_front([&, letter] {
            ran = true;
            const HWND box = LastBox(dialog);
            // With no box over it, the dialog itself may come back as the last box; it must not be
            // answered in the box's place.
            if (box == dialog || !IsWindow(box)) return;
            HWND t = 0;
            for (HWND h = GetNextChild(box, 0); h && h != HWND_INVALID; h = GetNextChild(box, h))
                t = h;
            text = GetWindowCaption(t) ? GetWindowCaption(t) : "";
            if (letter)
                SendMessage(box, WMSG_CHAR, static_cast<WPARAM>(letter), 0);
            else
                SendMessage(box, WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
        });
        PostNextStep(host_);
        SendMessage(dialog, WMSG_COMMAND, command, 0);
        // The step refers to locals of this function, so it must not stay queued after the return.
        // The caller then gets an empty string, which means no box.
        if (!ran) Steps().pop_front(); // no box came
        return text;
    }
};

TEST_F(LocalDiskTest, ShowsTheDiskItsAttributeAndItsGroup) {
    struct Case {
        disk_record disk;
        bool rw, ro;
        // Group 0 matches no radio, since the loop below starts at 1, so that disk shows no group
        // checked.
        int group;
    } const cases[] = {
        {Local(2, 3), true, false, 3},
        {Local(0, 16, true), false, true, 16},
        {Local(1, 0), true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        UseTable({c.disk});
        Open(0, [&](HWND dialog) {
            char text[16] = {};
            GetDlgItemText(dialog, kLocalDiskNumberId, text, sizeof text);
            EXPECT_EQ(std::string(text), std::to_string(c.disk.first * 2 + 1));
            GetDlgItemText(dialog, kLocalDiskCapacityId, text, sizeof text);
            EXPECT_STREQ(text, "2,048MB");
            EXPECT_EQ(Checked(dialog, kLocalDiskReadWriteId), c.rw);
            EXPECT_EQ(Checked(dialog, kLocalDiskReadOnlyId), c.ro);
            for (int g = 1; g <= kDiskGroups; ++g)
                EXPECT_EQ(Checked(dialog, kLocalDiskGroupBase + g), g == c.group) << g;
            // The dialog opens with the focus on Cancel and with Apply disabled until something is
            // clicked.
            EXPECT_EQ(GetDlgCtrlID(GetFocusChild(dialog)), DIALOG_ID_CANCEL);
            EXPECT_FALSE(ApplyEnabled(dialog));
        });
    }
}

TEST_F(LocalDiskTest, WithoutRedundancyTheRowsBelowMoveUpIntoItsPlace) {
    struct Case {
        int32_t supported, type;
        bool offered;
    } const cases[] = {{0, kDiskLocal, false}, {1, kDiskLocal, true}, {1, kDiskVirtual, false}};
    // The redundancy radio needs both a recorder that supports it and a disk that is not virtual;
    // support alone is not enough.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.supported << "/" << c.type);
        Double().redundancy.supported = c.supported;
        UseTable({Local(0, 9, false, false, c.type), Local(1, 1)});
        Open(0, [&](HWND dialog) {
            EXPECT_EQ(IsWindow(GetDlgItem(dialog, kLocalDiskRedundantId)), c.offered);
            // The radio of group 9 starts the second row of eight.
            RECT first{}, ninth{}, capacity{};
            GetWindowRect(GetDlgItem(dialog, kLocalDiskGroupBase + 1), &first);
            GetWindowRect(GetDlgItem(dialog, kLocalDiskGroupBase + 9), &ninth);
            GetWindowRect(GetDlgItem(dialog, kLocalDiskCapacityId), &capacity);
            EXPECT_EQ(ninth.left, first.left);
            EXPECT_EQ(ninth.top - first.top, 30);
            // One row is 34 pixels high, so without it the first group radio moves from 232 to 198
            // and the capacity from 316 to 282. The 30 pixels between the two rows of groups do
            // not change.
            const int shift = c.offered ? 0 : 34;
            EXPECT_EQ(first.top, 232 - shift);
            EXPECT_EQ(capacity.top, 316 - shift);
        });
    }
}

TEST_F(LocalDiskTest, OneAttributeAndOneGroupStayChecked) {
    Double().redundancy.supported = 1;
    UseTable({Local(0, 2), Local(1, 1)});
    Open(0, [&](HWND dialog) {
        Click(dialog, kLocalDiskReadWriteId); // the checked one: stays
        EXPECT_TRUE(Checked(dialog, kLocalDiskReadWriteId));
        // Any click enables Apply, even one that leaves the values as they were.
        EXPECT_TRUE(ApplyEnabled(dialog));
        Click(dialog, kLocalDiskRedundantId);
        EXPECT_TRUE(Checked(dialog, kLocalDiskRedundantId));
        EXPECT_FALSE(Checked(dialog, kLocalDiskReadWriteId));
        Click(dialog, kLocalDiskReadOnlyId);
        EXPECT_TRUE(Checked(dialog, kLocalDiskReadOnlyId));
        EXPECT_FALSE(Checked(dialog, kLocalDiskRedundantId));
        Click(dialog, kLocalDiskGroupBase + 5);
        Click(dialog, kLocalDiskGroupBase + 5); // again: stays
        for (int g = 1; g <= kDiskGroups; ++g)
            EXPECT_EQ(Checked(dialog, kLocalDiskGroupBase + g), g == 5) << g;
    });
}

TEST_F(LocalDiskTest, OkSavesTheAttributeWithoutAQuestionWhenTheGroupStays) {
    UseTable({Local(3, 4)});
    bool closed = false;
    Open(0, [&](HWND dialog) {
        // The group stays 4, so no question may come; the test has no step to answer one.
        Click(dialog, kLocalDiskReadOnlyId);
        SendMessage(dialog, WMSG_COMMAND, DIALOG_ID_OK, 0);
        closed = !IsWindow(dialog);
    });
    EXPECT_TRUE(closed);
    // Disk positions 3, 0 give id 6. The 1 after it is the read-only choice just clicked, and the
    // final 4 is the unchanged group.
    EXPECT_EQ(Double().Writes(), std::vector<std::string>{"set_disk_attr 6 1 0 4"});
}

TEST_F(LocalDiskTest, ARefusedSaveIsShownAndTheDialogStays) {
    Double().write_answer = -1;
    UseTable({Local(3, 4)});
    Open(0, [&](HWND dialog) {
        Click(dialog, kLocalDiskReadOnlyId);
        // OK and Apply share the failure box. Neither may close the dialog or disable Apply, so
        // the user can try again.
        EXPECT_EQ(BoxOf(dialog, DIALOG_ID_OK), "Saving failed.");
        EXPECT_TRUE(IsWindow(dialog));
        EXPECT_EQ(BoxOf(dialog, kPageApplyId), "Saving failed.");
        EXPECT_TRUE(ApplyEnabled(dialog));
    });
}

TEST_F(LocalDiskTest, AGroupChangeAsksFirst) {
    UseTable({Local(3, 4)});
    Open(0, [&](HWND dialog) {
        Click(dialog, kLocalDiskGroupBase + 7);
        // Declined on OK: nothing is written and the dialog stays.
        EXPECT_EQ(BoxOf(dialog, DIALOG_ID_OK, 'n'), "Move this disk to another disk group?");
        EXPECT_TRUE(IsWindow(dialog));
        EXPECT_TRUE(Double().Writes().empty());
        // Declined on Apply: Apply is disabled all the same.
        EXPECT_EQ(BoxOf(dialog, kPageApplyId, 'n'), "Move this disk to another disk group?");
        EXPECT_FALSE(ApplyEnabled(dialog));
        // Accepted: written.
        Click(dialog, kLocalDiskGroupBase + 8);
        BoxOf(dialog, kPageApplyId, 'y');
        EXPECT_EQ(Double().Writes(), std::vector<std::string>{"set_disk_attr 6 0 0 8"});
    });
}

TEST_F(LocalDiskTest, RedundancyMustLeaveAReadWriteDisk) {
    Double().redundancy.supported = 1;
    // Disk 0 is about to become redundant, so the other disk decides the outcome. If that one is
    // read-only, no read/write disk would remain and nothing is written; if it is read/write, the
    // save goes through without a box.
    struct Case {
        disk_record other;
        std::string box;
        size_t writes;
    } const cases[] = {
        {Local(1, 1, true), "At least one read/write disk must remain.", 0},
        {Local(1, 1), "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        // The double lives through both cases, so the count below must start from nothing.
        Double().writes.clear();
        UseTable({Local(0, 1), c.other});
        Open(0, [&](HWND dialog) {
            Click(dialog, kLocalDiskRedundantId);
            EXPECT_EQ(BoxOf(dialog, kPageApplyId), c.box);
        });
        EXPECT_EQ(Double().Writes().size(), c.writes);
    }
}

} // namespace
} // namespace dialogs_test
