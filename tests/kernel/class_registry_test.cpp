// The control-class registry on its own: names, chains, use counts, words.
#include <gtest/gtest.h>

#include <string>

#include "gui/kernel/class_registry.h"

namespace {

// Tests the registry that maps control class names to records, by adding, finding, accessing and
// deleting classes directly, with no control created. The registry is global, so the fixture
// empties it before and after each test. Classes with the same first letter hang in one chain, and
// that letter is stored as a capital. Lookup ignores case throughout, while adding and deleting
// compare the remaining letters exactly. The procedure here only lends its address for comparison
// with the stored record.
LRESULT Proc(HWND, int, WPARAM, LPARAM) {
    return 0;
}

class RegistryTest : public ::testing::Test {
  protected:
    void SetUp() override { FreeControlClasses(); }
    void TearDown() override { FreeControlClasses(); }
    // Each field gets a different value, so a record that mixed up two of them would fail the
    // lookup test.
    static int Add(const char* name, uintptr_t data = 0) {
        WindowClassInfo info{};
        info.spClassName = name;
        info.dwStyle = 0x10;
        info.dwExStyle = 0x20;
        info.hCursor = 0x30;
        info.iBkColor = 0x40;
        info.WinProc = Proc;
        info.dwAddData = data;
        return AddNewControlClass(&info);
    }
};

// The cases build on each other: the first "static" must be accepted for the next two to be
// refused as duplicates. A name must begin with a letter, otherwise the result is -8. Fifteen
// characters are accepted, while the sixteen of "abcdefghijklmnop" give -9.
TEST_F(RegistryTest, RegistrationResults) {
    struct Case {
        const char* name;
        int result;
    } cases[] = {
        {"static", 0},
        {"static", -8},
        {"Static", -8},
        {"1static", -8},
        {"", -8},
        {nullptr, -8},
        {"_under", -8},
        {"abcdefghijklmno", 0},
        {"abcdefghijklmnop", -9},
        {"zzzzzzzzzzzzzzzzzzzzzzzzzz", -9},
    };
    // A null name cannot be streamed as a C string, hence the substitute text.
    for (const Case& c : cases)
        EXPECT_EQ(Add(c.name), c.result) << (c.name ? c.name : "(null)");
    EXPECT_EQ(AddNewControlClass(nullptr), -8);
}

TEST_F(RegistryTest, LookupIgnoresCaseAndNamesAreStoredWithACapital) {
    ASSERT_EQ(Add("static"), 0);
    ControlClassRecord* r = FindControlClass("static");
    ASSERT_NE(r, nullptr);
    EXPECT_STREQ(r->name, "Static");
    for (const char* name : {"STATIC", "Static", "sTaTiC"})
        EXPECT_EQ(FindControlClass(name), r) << name;
    // The whole name must match: neither a shorter nor a longer one finds "Static".
    EXPECT_EQ(FindControlClass("stat"), nullptr);
    EXPECT_EQ(FindControlClass("staticx"), nullptr);
    EXPECT_EQ(FindControlClass("7static"), nullptr);
    EXPECT_EQ(FindControlClass(nullptr), nullptr);
    EXPECT_EQ(r->style, 0x10u);
    EXPECT_EQ(r->exStyle, 0x20u);
    EXPECT_EQ(r->cursor, 0x30u);
    EXPECT_EQ(r->bkPixel, 0x40u);
    EXPECT_EQ(r->proc, Proc);
    EXPECT_EQ(r->useCount, 0);
}

TEST_F(RegistryTest, NamesOfOneLetterShareAChainInRegistrationOrder) {
    const char* names[] = {"scrollview", "scrollwnd", "segrate", "sledit", "spintime", "static"};
    for (const char* n : names)
        ASSERT_EQ(Add(n), 0) << n;
    // Starts at the first class registered and follows next, so each name must be the direct
    // successor of the one before. The null at the end shows that the chain holds nothing else.
    const ControlClassRecord* r = FindControlClass("scrollview");
    for (const char* n : names) {
        ASSERT_NE(r, nullptr);
        std::string expected(n);
        expected[0] = 'S';
        EXPECT_EQ(r->name, expected);
        EXPECT_EQ(FindControlClass(n), r);
        r = r->next;
    }
    EXPECT_EQ(r, nullptr);
}

TEST_F(RegistryTest, OnlyTheFirstLetterIsFoldedWhenRegisteringAndRemoving) {
    ASSERT_EQ(Add("listbox", 1), 0);
    // Differs after the first letter: a second class, found after the first.
    ASSERT_EQ(Add("listBox", 2), 0);
    // Both classes match this lookup; the one registered first wins.
    EXPECT_EQ(FindControlClass("LISTBOX")->addData, 1u);
    // The name becomes "Listbox" before comparing, which removes the first class only. The second
    // is stored as "ListBox", so its capital B must be given to delete it.
    EXPECT_EQ(DeleteControlClass("listbox"), 0);
    EXPECT_EQ(FindControlClass("LISTBOX")->addData, 2u);
    EXPECT_EQ(DeleteControlClass("Listbox"), -8); // removal compares exactly
    EXPECT_EQ(DeleteControlClass("ListBox"), 0);
}

TEST_F(RegistryTest, AClassInUseStaysRegistered) {
    ASSERT_EQ(Add("button"), 0);
    ControlClassRecord* r = FindControlClass("button");
    // Set by hand in place of a living control. While the count is not zero, deletion is refused
    // with -8, the same code as for an unknown name.
    r->useCount = 1;
    EXPECT_EQ(DeleteControlClass("button"), -8);
    EXPECT_EQ(FindControlClass("button"), r);
    r->useCount = 0;
    EXPECT_EQ(DeleteControlClass("button"), 0);
    EXPECT_EQ(FindControlClass("button"), nullptr);
    EXPECT_EQ(DeleteControlClass("button"), -8);
    EXPECT_EQ(DeleteControlClass(nullptr), -8);
}

TEST_F(RegistryTest, AccessReadsAndWritesOnlyTheSelectedWords) {
    ASSERT_EQ(Add("combobox", 5), 0);
    WindowClassInfo info{};
    info.spClassName = "ComboBox";
    // Operation 1 reads the selected fields into info. WCI_STYLE covers both style words; the
    // cursor and the additional data are not selected and keep the zeros of info.
    info.opMask = WCI_STYLE | WCI_PROC;
    ASSERT_EQ(AccessControlClassInfo(1, &info), 0);
    EXPECT_EQ(info.dwStyle, 0x10u);
    EXPECT_EQ(info.dwExStyle, 0x20u);
    EXPECT_EQ(info.WinProc, Proc);
    EXPECT_EQ(info.hCursor, 0u);
    EXPECT_EQ(info.dwAddData, 0u);

    info.opMask = WCI_CURSOR | WCI_BKPIXEL | WCI_ADDDATA;
    info.hCursor = 0x99;
    info.iBkColor = 0x88;
    info.dwAddData = 0x77;
    // Differs from the stored 0x10, but the mask lacks WCI_STYLE, so the write by operation 2 must
    // leave the record's style alone.
    info.dwStyle = 0;
    ASSERT_EQ(AccessControlClassInfo(2, &info), 0);
    const ControlClassRecord* r = FindControlClass("combobox");
    EXPECT_EQ(r->cursor, 0x99u);
    EXPECT_EQ(r->bkPixel, 0x88u);
    EXPECT_EQ(r->addData, 0x77u);
    EXPECT_EQ(r->style, 0x10u); // not selected

    info.spClassName = "missing";
    EXPECT_EQ(AccessControlClassInfo(1, &info), -8);
    EXPECT_EQ(AccessControlClassInfo(1, nullptr), -8);
}

TEST_F(RegistryTest, StartUpAndShutDownEmptyTheRegistry) {
    ASSERT_EQ(Add("alpha"), 0);
    ASSERT_EQ(Add("zeta"), 0);
    FreeControlClasses();
    EXPECT_EQ(FindControlClass("alpha"), nullptr);
    EXPECT_EQ(FindControlClass("zeta"), nullptr);
    // Registering the name again gives 0 and not the duplicate code, and it leaves a class for
    // RegisterControlClasses to clear.
    ASSERT_EQ(Add("alpha"), 0);
    // The toolkit's own classes need its stock bitmaps, which this fixture does
    // not load, so only the clearing is checked here.
    RegisterControlClasses();
    EXPECT_EQ(FindControlClass("alpha"), nullptr);
}

} // namespace
