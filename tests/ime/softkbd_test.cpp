// The soft keyboard on a running toolkit: shown beside a clicked edit, typing
// by mouse, by arrows and Enter, the keyboard switches, repeat, and pinyin
// input through the generated table into a real edit.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/display_model.h"
#include "controls/controls_fixture.h"
#include "gui/ime/softkbd/softkbd.h"
#include "ov/ctrl/edit.h"
#include "ov/ime.h"
#include "support/test_windows.h"

namespace {

using controls_test::ControlsTest;

constexpr RECT kEditRect = {40, 40, 300, 70};
constexpr int kPinyinLanguage = 2;

// The keyboard handles its messages on a thread of its own. The tests reach it by injected mouse
// events at screen positions or by key messages posted to its window. Both helpers settle the two
// threads before they return, so the next line can check the result.
class SoftKeyboardTest : public ControlsTest {
  protected:
    void SetUp() override {
        ControlsTest::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so without this
        // check the code below would run on a toolkit that did not start.
        ASSERT_FALSE(HasFatalFailure());
        // The keyboard loads its tables for the language it starts in.
        savedLanguage_ = SettingsLanguageId(DisplaySettings);
        if (pinyin_) SetSettingsLanguageId(DisplaySettings, kPinyinLanguage);
        ASSERT_EQ(StartSoftKeyWindow(), 0);
        kb_ = GetSoftKeyboardWindow();
        ASSERT_TRUE(IsMainWindow(kb_));
        // Status 2 set to 1 has the keyboard placed by its target edit, which the position tests
        // depend on.
        SetIMEStatus(2, 1);
        edit_ = Make(EDIT_CLASS_NAME, "", 0, 10, kEditRect);
    }
    void TearDown() override {
        if (IsMainWindow(kb_)) {
            // The close is only posted, so the wait is needed: the toolkit must not be torn down
            // while the keyboard's thread still has its window. The language goes back last, so
            // that a pinyin test does not change the tests after it.
            PostMessage(kb_, WMSG_CLOSE, 0, 0);
            WaitFor([] { return GetSoftKeyboardWindow() == 0; });
        }
        ControlsTest::TearDown();
        SetSettingsLanguageId(DisplaySettings, savedLanguage_);
    }

    // Pumps this thread until cond holds.
    static bool WaitFor(const std::function<bool()>& cond) { return ov_test::WaitFor(cond); }
    // Lets both threads finish what is queued, and what that queues.
    void Settle() {
        // Handling a message may post to the other thread. The second round takes such answers,
        // and the last Pump takes what the keyboard sent here in that round.
        for (int round = 0; round < 2; ++round) {
            Pump();
            KeyboardDone();
        }
        Pump();
    }
    // Returns once the keyboard's thread has handled all it was posted.
    void KeyboardDone() {
        // An empty queue does not mean an idle thread, as the last message may have been taken out
        // and still be running. The synchronous query is answered only after it.
        EXPECT_TRUE(WaitFor([this] { return !HavePendingMessage(kb_); }));
        SendMessage(kb_, WMSG_IME_QUERY, 0, 0); // after the one it is handling
    }
    // Kinds read in these tests: 3 is the output form, 6 is 1 once a click has shown the keyboard,
    // 7 is the layout in use, and 8 is 1 while caps is on.
    int Status(int kind) { return int(SendMessage(kb_, WMSG_GET_IME_STATUS, kind, 0)); }
    bool Visible() { return IsWindowVisible(kb_); }
    std::string Text(HWND edit) {
        char buffer[256] = {};
        GetWindowText(edit, buffer, sizeof buffer);
        return buffer;
    }

    void ScreenButton(bool down, int x, int y) {
        ov_test::InjectButton(down, x, y);
        Settle();
    }
    void ScreenMove(int x, int y) {
        ov_test::InjectMove(x, y);
        Settle();
    }
    // The wait ends at once if the keyboard is already visible, so after a second edit is clicked
    // it says nothing about the new target; such a test has to wait for the layout or another
    // effect itself.
    void ClickEdit(HWND edit) {
        int x = 10, y = 10;
        ClientToScreen(edit, &x, &y);
        ScreenMove(x, y);
        ScreenButton(true, x, y);
        ScreenButton(false, x, y);
        ASSERT_TRUE(WaitFor([this] { return Visible(); }));
    }
    // Clicks the key of the shown layout with that code (or character).
    void ClickKey(int code, int character = 0) {
        // The layout is asked for at each click, so a key is looked up on the keyboard shown now,
        // even right after a switch.
        const auto layout = skb::Layout(Status(7));
        for (const skb::KeyData& k : skb::LayoutKeys(layout)) {
            // With a character given, the code is ignored and the space key is passed over, so
            // space has to be clicked by its code.
            if (character ? k.character != character || k.code == skb::kCodeSpace : k.code != code)
                continue;
            ClickAt((k.left + k.right) / 2, (k.top + k.bottom) / 2);
            return;
        }
        ADD_FAILURE() << "no key " << code << " " << character;
    }
    // Takes a position in the keyboard's client area; the parameters are copies and are turned
    // into screen coordinates in place.
    void ClickAt(int cx, int cy) {
        ClientToScreen(kb_, &cx, &cy);
        ScreenMove(cx, cy);
        ScreenButton(true, cx, cy);
        ScreenButton(false, cx, cy);
    }
    // Letters are given as the layout lists them, in lower case even with caps on: "a" then types
    // "A".
    void TypeLetters(const char* letters) {
        for (const char* p = letters; *p; ++p)
            ClickKey(0, *p);
    }
    // Goes straight to the keyboard window, past the injected input, and sends no key-up.
    void PanelKey(int code) {
        PostMessage(kb_, WMSG_KEY_DOWN, code, 0);
        Settle();
    }
    // This is the live data the keyboard's thread works on, so let that thread finish before
    // reading it.
    skb::SoftKeyboardData* Data() { return skb::KeyboardData(kb_); }

    // Read once, in SetUp, so a derived fixture must set it before calling the base version.
    bool pinyin_ = false;
    int savedLanguage_ = 1;
    HWND kb_ = 0;
    HWND edit_ = HWND_INVALID;
};

TEST_F(SoftKeyboardTest, ClickingAnEditShowsTheKeyboardBesideIt) {
    EXPECT_FALSE(Visible());
    ClickEdit(edit_);
    int x = 0, y = 0;
    ClientToScreen(edit_, &x, &y);
    RECT client, kb;
    GetClientRect(edit_, &client);
    GetWindowRect(kb_, &kb);
    EXPECT_EQ(kb.left, x);
    // The keyboard starts two pixels under the edit's client area.
    EXPECT_EQ(kb.top, y + client.bottom + 2);
    EXPECT_EQ(kb.right - kb.left, 304);
    EXPECT_EQ(kb.bottom - kb.top, 180);
    EXPECT_EQ(Status(6), 1);
    EXPECT_EQ(SendMessage(kb_, WMSG_IME_GET_TARGET, 0, 0), LRESULT(edit_));
    // The keyboard's own window never becomes its target.
    SendMessage(kb_, WMSG_IME_ACTIVE_WINDOW, WPARAM(kb_), 0);
    EXPECT_EQ(SendMessage(kb_, WMSG_IME_GET_TARGET, 0, 0), LRESULT(edit_));
    PanelKey(SCANCODE_ESCAPE);
    EXPECT_TRUE(WaitFor([this] { return !Visible(); }));
}

// The pictures of a built keyboard are found but not decoded: most starts
// never show it. The shown keyboard's background is decoded at its first
// paint; the hidden keyboards' stay as they were.
TEST_F(SoftKeyboardTest, PicturesAreDecodedWhenFirstDrawn) {
    const skb::SoftKeyboard& en = Data()->boards[skb::kLayoutEn];
    const skb::SoftKeyboard& num = Data()->boards[skb::kLayoutNum];
    for (const skb::SoftPicture* p : {&en.background, &en.keys.charMask, &num.background}) {
        EXPECT_FALSE(p->path.empty());
        EXPECT_EQ(p->bitmap.bits, nullptr) << p->path;
    }
    ClickEdit(edit_);
    // Being visible does not yet mean being painted; the picture is decoded in the paint, so the
    // keyboard's thread must get through it first.
    KeyboardDone();
    EXPECT_NE(en.background.bitmap.bits, nullptr);
    EXPECT_EQ(en.background.bitmap.width, 304u);
    EXPECT_EQ(num.background.bitmap.bits, nullptr);
}

// A picture whose file is missing fails the build of its keyboard at once;
// one that is there but does not decode draws nothing.
TEST_F(SoftKeyboardTest, PictureFilesAreCheckedAtBuildAndDecodedOnce) {
    struct Case {
        const char* name;
        bool found;
        bool decodes;
    };
    const Case cases[] = {
        {"func_key_mask.png", true, true},
        {"no_such_picture.png", false, false},
        {"../../conf/1024x768.cfg", true, false}, // a file, but not a picture
    };
    for (const Case& c : cases) {
        skb::SoftPicture picture;
        EXPECT_EQ(skb::LoadPicture(&picture, c.name), c.found) << c.name;
        EXPECT_EQ(picture.bitmap.bits, nullptr) << c.name;
        // The first call decodes. For the two cases that cannot decode it gives null, and the
        // second call must give null again.
        const Bitmap* first = skb::PictureBitmap(&picture);
        EXPECT_EQ(first != nullptr, c.decodes) << c.name;
        EXPECT_EQ(skb::PictureBitmap(&picture), first) << c.name; // kept, not decoded again
        skb::FreePicture(&picture);
        EXPECT_EQ(picture.bitmap.bits, nullptr);
        EXPECT_EQ(skb::PictureBitmap(&picture), nullptr) << "a freed picture names no file";
    }
}

TEST_F(SoftKeyboardTest, NearTheScreenEdgesTheKeyboardStaysInside) {
    const int w = g_rcScr.right, h = g_rcScr.bottom;
    // The edit sits 5 pixels inside its window. In the first case its left is about w - 195, and
    // 304 more would pass the right edge, so the keyboard moves to w - 304. In the second the edit
    // ends near h - 65, which leaves no room for 180 rows, so the keyboard goes above.
    struct Case {
        RECT main;
        bool right, below;
    } cases[] = {
        {{w - 200, 100, w, 200}, true, true},
        {{100, h - 100, 400, h}, false, false},
        {{w - 150, h - 60, w, h}, true, false},
    };
    for (const Case& c : cases) {
        MainWindowCreateInfo info = ov_test::MainWindowInfo(c.main, controls_test::MainProc);
        const HWND main = CreateMainWindow(&info);
        ASSERT_NE(main, HWND_INVALID);
        const HWND edit =
            CreateWindowEx(EDIT_CLASS_NAME, "", WSTYLE_VISIBLE, 0, 11, 5, 5, 120, 30, main, 0);
        Pump();
        ClickEdit(edit);
        RECT kb;
        GetWindowRect(kb_, &kb);
        int x = 0, y = 0;
        ClientToScreen(edit, &x, &y);
        RECT client;
        GetClientRect(edit, &client);
        EXPECT_EQ(kb.left, c.right ? w - 304 : x);
        // Above the edit there is no gap: the keyboard's bottom meets the edit's top.
        EXPECT_EQ(kb.top, c.below ? y + client.bottom + 2 : y - 180);
        EXPECT_LE(kb.right, w);
        EXPECT_LE(kb.bottom, h);
        // Hidden between cases, so that the wait in the next ClickEdit is for a new showing and
        // not for this one.
        PanelKey(SCANCODE_ESCAPE);
        WaitFor([this] { return !Visible(); });
        if (DestroyMainWindow(main)) MainWindowThreadCleanup(main);
        Pump();
    }
}

TEST_F(SoftKeyboardTest, KeysTypeIntoTheEditByMouse) {
    ClickEdit(edit_);
    TypeLetters("hi");
    ClickKey(skb::kCodeSpace);
    ClickKey(skb::kCodeCaps);
    EXPECT_EQ(Status(8), 1);
    TypeLetters("a");
    ClickKey(skb::kCodeCaps);
    TypeLetters("1");
    // The characters reach the edit through messages, so the text is waited for and not read once.
    EXPECT_TRUE(WaitFor([this] { return Text(edit_) == "hi A1"; })) << Text(edit_);
    ClickKey(skb::kCodeBackspace);
    EXPECT_TRUE(WaitFor([this] { return Text(edit_) == "hi A"; })) << Text(edit_);
    // Enter hides the keyboard.
    ClickKey(skb::kCodeEnter);
    EXPECT_TRUE(WaitFor([this] { return !Visible(); }));
}

TEST_F(SoftKeyboardTest, PunctuationStringKeysTypeWholeStrings) {
    ClickEdit(edit_);
    // Two switches lead from EN over NUM to the punctuation layout.
    PanelKey(SCANCODE_NVR_SWITCH);
    PanelKey(SCANCODE_NVR_SWITCH);
    ASSERT_EQ(Status(7), skb::kLayoutPunct);
    ClickKey(skb::kCodeWww);
    ClickKey(0, '@');
    ClickKey(skb::kCodeCom);
    EXPECT_TRUE(WaitFor([this] { return Text(edit_) == "www.@.com"; })) << Text(edit_);
}

TEST_F(SoftKeyboardTest, ArrowsMoveTheFocusAndEnterTypesTheFocusedKey) {
    ClickEdit(edit_);
    // No focus: Right takes the first key; Left from there wraps to the
    // row's end ('0').
    PanelKey(SCANCODE_CURSORBLOCKRIGHT);
    // Enter from the panel types the focused key, unlike a click on the keyboard's own Enter key,
    // which hides it.
    PanelKey(SCANCODE_ENTER);
    PanelKey(SCANCODE_CURSORBLOCKLEFT);
    PanelKey(SCANCODE_ENTER);
    EXPECT_TRUE(WaitFor([this] { return Text(edit_) == "10"; })) << Text(edit_);
    // Index 9 is the tenth key of the row, '0'; typing it leaves the focus there.
    EXPECT_EQ(Data()->boards[0].keys.keys[9].flags & skb::kFocused, skb::kFocused);
}

TEST_F(SoftKeyboardTest, ADigitsEditGetsTheNumKeyboardAndKeepsIt) {
    // Placed below the first edit, so the keyboard shown under this one does not cover the first,
    // which is clicked again at the end.
    const HWND digits = Make(EDIT_CLASS_NAME, "", EDIT_STYLE_DIGITS, 12, RECT{40, 100, 200, 130});
    ClickEdit(digits);
    EXPECT_TRUE(WaitFor([this] { return Status(7) == skb::kLayoutNum; }));
    // Three ways to leave the layout are tried: two switch keys and the panel's switch. None may
    // work while the target takes digits only.
    ClickKey(skb::kCodeEnSwitch);
    ClickKey(skb::kCodePunctSwitch);
    PanelKey(SCANCODE_NVR_SWITCH);
    EXPECT_EQ(Status(7), skb::kLayoutNum);
    ClickKey(0, '4');
    ClickKey(0, '2');
    EXPECT_TRUE(WaitFor([this, digits] { return Text(digits) == "42"; })) << Text(digits);
    // An ordinary edit brings EN back.
    ClickEdit(edit_);
    EXPECT_TRUE(WaitFor([this] { return Status(7) == skb::kLayoutEn; }));
}

TEST_F(SoftKeyboardTest, TheSwitchKeyCyclesTheLayouts) {
    ClickEdit(edit_);
    // Four steps show the cycle closing: the fourth is NUM again. PinYin does not appear in it
    // without the pinyin language.
    const int expected[] = {skb::kLayoutNum, skb::kLayoutPunct, skb::kLayoutEn, skb::kLayoutNum};
    for (int layout : expected) {
        PanelKey(SCANCODE_NVR_SWITCH);
        EXPECT_EQ(Status(7), layout);
    }
    // Without the pinyin language the PinYin key and choice change nothing.
    ClickKey(skb::kCodePinyinSwitch);
    SendMessage(kb_, WMSG_SET_IME_STATUS, 7, skb::kLayoutPinyin);
    EXPECT_EQ(Status(7), skb::kLayoutNum);
}

TEST_F(SoftKeyboardTest, HoldingBackspaceRepeatsUntilReleased) {
    ClickEdit(edit_);
    TypeLetters("abcdefgh");
    ASSERT_TRUE(WaitFor([this] { return Text(edit_) == "abcdefgh"; })) << Text(edit_);
    const skb::KeyData* back = nullptr;
    for (const skb::KeyData& k : skb::LayoutKeys(skb::kLayoutEn))
        if (k.code == skb::kCodeBackspace) back = &k;
    int x = (back->left + back->right) / 2, y = (back->top + back->bottom) / 2;
    ClientToScreen(kb_, &x, &y);
    ScreenMove(x, y);
    // Pressed without the release that ClickAt would add.
    ScreenButton(true, x, y);
    // Held: the window system repeats on its idle ticks, the first once the
    // time-out has passed.
    Advance(400);
    // Eight letters down to five or fewer means at least three deletions, more than one press
    // alone accounts for.
    EXPECT_TRUE(WaitFor([this] { return Text(edit_).size() <= 5; })) << Text(edit_);
    ScreenButton(false, x, y);
    KeyboardDone();
    const std::string left = Text(edit_);
    Advance(1000);
    KeyboardDone();
    EXPECT_EQ(Text(edit_), left);
    // An edit already empty could not show a further deletion, and the comparison above would
    // prove nothing.
    EXPECT_FALSE(left.empty());
}

// With the pinyin language the cycle has a fourth layout, reached after EN, NUM and punctuation by
// the third switch. Each test starts there with the edit as target.
class PinyinKeyboardTest : public SoftKeyboardTest {
  protected:
    void SetUp() override {
        pinyin_ = true;
        SoftKeyboardTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ClickEdit(edit_);
        PanelKey(SCANCODE_NVR_SWITCH);
        PanelKey(SCANCODE_NVR_SWITCH);
        PanelKey(SCANCODE_NVR_SWITCH);
        ASSERT_EQ(Status(7), skb::kLayoutPinyin);
        ASSERT_EQ(Status(3), skb::kOutputGb2312);
    }
    skb::SoftKeyboard* Board() { return &Data()->boards[skb::kLayoutPinyin]; }
    std::string Page() { return Board()->view->page; }
    std::string Stroke() { return Board()->stroke->letters; }
    void ClickCandidate(int i) {
        // Cell rectangles are in the keyboard's client area, and the cell must hold a candidate of
        // the current page.
        const RECT& rc = Board()->view->cells[i].rc;
        ClickAt((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    }
};

TEST_F(PinyinKeyboardTest, LettersGiveCandidatesAndAChoiceReachesTheEditAsUtf8) {
    TypeLetters("zhong");
    EXPECT_EQ(Stroke(), "zhong");
    // The page holds GB2312 bytes: D6 D0 is the character that reaches the edit as the UTF-8 bytes
    // E4 B8 AD.
    ASSERT_EQ(Page().substr(0, 3), "\xD6\xD0 ") << Page();
    ClickCandidate(0);
    EXPECT_TRUE(WaitFor([this] { return Text(edit_) == "\xE4\xB8\xAD"; })) << Text(edit_);
    EXPECT_EQ(Stroke(), "");
    // A phrase, chosen with space as the first candidate.
    TypeLetters("zhongguo");
    ClickKey(skb::kCodeSpace);
    // The phrase's two characters follow the one chosen before, which makes three in the edit.
    EXPECT_TRUE(WaitFor([this] { return Text(edit_) == "\xE4\xB8\xAD\xE4\xB8\xAD\xE5\x9B\xBD"; }))
        << Text(edit_);
}

TEST_F(PinyinKeyboardTest, RawGb2312PairsArePrinted) {
    SendMessage(kb_, WMSG_SET_IME_STATUS, 4, 0);
    testing::internal::CaptureStdout();
    TypeLetters("zhong");
    ClickKey(skb::kCodeSpace);
    Settle();
    // The pair D6 D0 is printed as one number with its first byte lowest, hence d0d6.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "send local zhcn/zhtw code, wDByte = d0d6\n");
}

TEST_F(PinyinKeyboardTest, PagesGoDownAndBackToTheSameCandidates) {
    TypeLetters("shi");
    const std::string first = Page();
    // The test needs a syllable with more candidates than one page holds.
    ASSERT_EQ(Board()->view->flags & skb::kViewCanPageDown, skb::kViewCanPageDown);
    ClickKey(skb::kCodePageDown);
    const std::string second = Page();
    EXPECT_NE(second, first);
    EXPECT_EQ(Board()->view->flags & skb::kViewCanPageUp, skb::kViewCanPageUp);
    ClickKey(skb::kCodePageUp);
    EXPECT_EQ(Page(), first);
    EXPECT_EQ(Board()->view->flags & skb::kViewCanPageUp, 0);
    // Page up on the first page does nothing while letters are typed.
    ClickKey(skb::kCodePageUp);
    EXPECT_EQ(Page(), first);
    // Paging sends nothing to the edit.
    EXPECT_EQ(Text(edit_), "");
}

TEST_F(PinyinKeyboardTest, TheStrokeKeepsTwentyLettersAndSendsThemAsTyped) {
    // These are 21 letters; the last, x, is dropped.
    TypeLetters("qwertyuiopasdfghjklzx");
    EXPECT_EQ(Stroke(), "qwertyuiopasdfghjklz");
    EXPECT_EQ(Page(), "");
    // Space with no candidate sends the letters themselves.
    ClickKey(skb::kCodeSpace);
    EXPECT_TRUE(WaitFor([this] { return Text(edit_) == "qwertyuiopasdfghjklz"; })) << Text(edit_);
    SetWindowText(edit_, "");
    ClickKey(skb::kCodeCaps);
    TypeLetters("ab");
    // Enter with letters typed sends them as they stand, here in capitals because caps was on.
    ClickKey(skb::kCodeEnter);
    EXPECT_TRUE(WaitFor([this] { return Text(edit_) == "AB"; })) << Text(edit_);
    // Backspace removes letters, then deletes in the edit.
    ClickKey(skb::kCodeCaps);
    TypeLetters("x");
    ClickKey(skb::kCodeBackspace);
    EXPECT_EQ(Stroke(), "");
    // The stroke is empty by now, so this one goes to the edit and turns "AB" into "A".
    ClickKey(skb::kCodeBackspace);
    EXPECT_TRUE(WaitFor([this] { return Text(edit_) == "A"; })) << Text(edit_);
}

} // namespace
