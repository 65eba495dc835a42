// MessageBox: answers per style and key, the close order, geometry on the
// main and the auxiliary output, the owner's menu frame, and the box as a
// person sees and uses it.
#include <string>
#include <vector>

#include "ov/dc.h"
#include "ov/resource.h"
#include "ov/surface.h"
#include "ov/sysres.h"
#include "ov/video.h"
#include "support/dialogs_fixture.h"
#include "support/golden.h"
#include "support/image_files.h"

namespace dialogs_test {
namespace {

// The key code as WMSG_KEY_DOWN carries it in its first parameter. PushKey takes SDL_Scancode
// values, which are numbered differently, so the two must not be mixed.
constexpr int kKeyEsc = 1;

// Walks the whole list and keeps the last entry, so windows hosted earlier do not matter. The
// result is 0 when the host has none. Either 0 or HWND_INVALID ends the walk.
HWND OpenBox(HWND host) {
    // The box is the window the owner's main window hosts last.
    HWND box = 0;
    for (HWND h = GetFirstHosted(host); h && h != HWND_INVALID; h = GetNextHosted(host, h))
        box = h;
    return box;
}

// MessageBox returns only once the box has ended, so a test cannot act on the box after the call.
// The actions are queued as steps beforehand and run while the call is still in progress.
class MessageBoxTest : public DialogsTest {
  protected:
    // Runs a box over the host with the steps given, each with the open box.
    int Run(DWORD style, std::vector<std::function<void(HWND)>> steps, const char* text = "Text",
            const char* title = "Title") {
        // No box exists yet when the steps are queued. Each wrapper therefore keeps its own copy
        // of the step and looks the box up at the moment it runs.
        for (auto& s : steps) {
            Steps().push_back([this, s] { s(OpenBox(host_)); });
        }
        // This must come before MessageBox, which keeps the thread until a step ends the box.
        // Posted afterwards, the first step would never get its turn.
        PostNextStep(host_);
        return MessageBox(host_, text, title, style);
    }
    // The letter goes to the box, not to a button, so it is the box that has to match it to one of
    // its buttons.
    static void Char(HWND box, int ch) { SendMessage(box, WMSG_CHAR, static_cast<WPARAM>(ch), 0); }
    // Enter on a button, as the button takes it.
    static void Press(HWND button) {
        // 28 is Enter in the numbering of kKeyEsc. Down and up are both sent so that the button
        // sees a complete keystroke.
        SendMessage(button, WMSG_KEY_DOWN, 28, 0);
        SendMessage(button, WMSG_KEY_UP, 28, 0);
    }
    static void Esc(HWND box) { SendMessage(box, WMSG_KEY_DOWN, kKeyEsc, 0); }
};

// Esc gives Cancel where the style has that button, No for yes/no, Ignore for abort/retry/ignore
// and OK for a lone OK button. Letters count in either case, as 'y' and 'N' show.
TEST_F(MessageBoxTest, AnswersPerStyleAndKey) {
    enum Action { kEsc, kChar, kClose, kClick };
    struct Case {
        DWORD style;
        Action action;
        // The character for kChar and the button's id for kClick; kEsc and kClose do not use it.
        int arg;
        int expected;
    } const cases[] = {
        {MSGBOX_OK, kEsc, 0, MSGBOX_RESULT_OK},
        {MSGBOX_OK, kClick, MSGBOX_RESULT_OK, MSGBOX_RESULT_OK},
        {MSGBOX_OK_CANCEL, kEsc, 0, MSGBOX_RESULT_CANCEL},
        {MSGBOX_OK_CANCEL | MSGBOX_PREVIOUS_FOR_CANCEL, kEsc, 0, MSGBOX_RESULT_CANCEL},
        {MSGBOX_YES_NO | MSGBOX_ICON_QUESTION, kChar, 'y', MSGBOX_RESULT_YES},
        {MSGBOX_YES_NO | MSGBOX_ICON_QUESTION, kChar, 'N', MSGBOX_RESULT_NO},
        {MSGBOX_YES_NO | MSGBOX_ICON_QUESTION, kEsc, 0, MSGBOX_RESULT_NO},
        {MSGBOX_YES_NO, kClose, 0, MSGBOX_RESULT_NO},
        {MSGBOX_RETRY_CANCEL, kChar, 'r', MSGBOX_RESULT_RETRY},
        {MSGBOX_ABORT_RETRY_IGNORE, kChar, 'A', MSGBOX_RESULT_ABORT},
        {MSGBOX_ABORT_RETRY_IGNORE, kChar, 'i', MSGBOX_RESULT_IGNORE},
        {MSGBOX_ABORT_RETRY_IGNORE, kEsc, 0, MSGBOX_RESULT_IGNORE},
        {MSGBOX_YES_NO_CANCEL, kEsc, 0, MSGBOX_RESULT_CANCEL},
        {MSGBOX_YES_NO_CANCEL, kClick, MSGBOX_RESULT_NO, MSGBOX_RESULT_NO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.style << " " << c.action << " " << c.arg);
        // Starts false, so a step that never ran fails the check below as well.
        bool flagWhileOpen = false;
        const int result = Run(c.style, {[&](HWND box) {
                                   // Read before the action, because the action may already end
                                   // the box and clear the state.
                                   flagWhileOpen = GetMsgBoxState() == 1;
                                   switch (c.action) {
                                       case kEsc:
                                           Esc(box);
                                           break;
                                       case kChar:
                                           Char(box, c.arg);
                                           break;
                                       case kClose:
                                           SendMessage(box, WMSG_CLOSE, 0, 0);
                                           break;
                                       case kClick:
                                           // A button's id is the result it gives, so the same
                                           // constant finds the button here and is expected as the
                                           // answer.
                                           Press(GetDlgItem(box, c.arg));
                                           break;
                                   }
                               }});
        EXPECT_EQ(result, c.expected);
        EXPECT_TRUE(flagWhileOpen);
        // Once the call is back, the box must have left no trace: the state is cleared and the
        // owner takes input again.
        EXPECT_EQ(GetMsgBoxState(), 0);
        EXPECT_TRUE(IsWindowEnabled(host_));
    }
}

// The first step tries three ways that must not end a box without buttons: a letter, a close
// request and a double click on the caption. The second step then ends the box directly.
TEST_F(MessageBoxTest, LettersOfMissingButtonsAndCloseWithoutButtonsEndNothing) {
    int steps = 0;
    const int result = Run(MSGBOX_YES_NO + 4 /* no buttons */,
                           {[&](HWND box) {
                                ++steps;
                                Char(box, 'y');
                                SendMessage(box, WMSG_CLOSE, 0, 0);
                                SendMessage(box, WMSG_NC_LBUTTON_DBLCLK, HIT_CAPTION, 0);
                            },
                            [&](HWND box) {
                                ++steps;
                                // The 9 given here must come back as the result of MessageBox,
                                // which shows that this call ended the box and nothing in the
                                // first step did.
                                EndDialog(box, 9);
                            }});
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(result, 9);
}

// MSGBOX_PREVIOUS_FOR_CANCEL changes only the caption of the cancel button. Its id stays
// MSGBOX_RESULT_CANCEL, which is why the lookup by id still finds it.
TEST_F(MessageBoxTest, ButtonCaptionsComeFromTheLanguageTables) {
    std::vector<std::string> captions;
    Run(MSGBOX_YES_NO_CANCEL | MSGBOX_PREVIOUS_FOR_CANCEL, {[&](HWND box) {
            // The captions are copied into strings while the box is up, since its buttons cannot
            // be asked once Run has returned.
            for (int id : {MSGBOX_RESULT_YES, MSGBOX_RESULT_NO, MSGBOX_RESULT_CANCEL})
                captions.emplace_back(GetWindowCaption(GetDlgItem(box, id)));
            EXPECT_STREQ(GetWindowCaption(box), "Title");
            Esc(box);
        }});
    EXPECT_EQ(captions, (std::vector<std::string>{"Yes", "No", "Previous"}));
    std::string title;
    Steps().push_back([&] {
        title = GetWindowCaption(OpenBox(host_));
        Esc(OpenBox(host_));
    });
    PostNextStep(host_);
    // A null title is allowed and gives the box a default caption.
    MessageBox(host_, "Text", nullptr, MSGBOX_OK);
    EXPECT_EQ(title, "Orvelle");
}

// Filled in by the step while the box is open and compared after it has closed. The box is in
// screen coordinates; the text and the button are relative to the box's client area.
struct Geometry {
    RECT box;
    RECT text;
    RECT button;
    RECT client;
};

// The expected numbers are built up from the button count, the wrap width and the border, so a
// change to one spacing in the layout shows up in several of the checks.
TEST_F(MessageBoxTest, GeometryOnTheMainAndTheAuxiliaryOutput) {
    const int border = GetSystemElementMetric(2);
    const int captionY = GetSystemElementMetric(5);
    struct Case {
        int display;
        DWORD style;
        int wrapWidth; // the width the text is laid out in
    } const cases[] = {
        {2, MSGBOX_OK, 320},
        {1, MSGBOX_OK, 230},
        {1, MSGBOX_ABORT_RETRY_IGNORE, 230},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display);
        // The box has no parameter for its output; it follows this global. It is set back right
        // after the run so that later boxes open on the main output again.
        CurrentDisplayIndex = c.display;
        Geometry g{};
        Run(c.style, {[&](HWND box) {
                GetWindowRect(box, &g.box);
                GetClientRect(box, &g.client);
                HWND text = 0;
                for (HWND h = GetNextChild(box, 0); h && h != HWND_INVALID;
                     h = GetNextChild(box, h))
                    text = h; // the text is the last control
                GetWindowRect(text, &g.text);
                GetWindowRect(GetNextChild(box, 0), &g.button);
                Esc(box);
            }},
            "One line");
        CurrentDisplayIndex = MainDisplayIndex;
        const int n = c.style == MSGBOX_OK ? 1 : 3;
        // Buttons are 80 wide with gaps of 20 between them: one button makes a row of 80, three
        // make 280.
        const int row = 100 * n - 20;
        // The wider of the button row and the text decides, plus 20 on each side and both borders.
        // On the auxiliary output three buttons win, 280 over 230, giving 320 plus borders; one
        // button gives 270 plus borders.
        const int width = std::max(row, c.wrapWidth) + 2 * border + 40;
        EXPECT_EQ(g.box.right - g.box.left, width);
        // The text keeps its wrap width even where the button row makes the box wider.
        EXPECT_EQ(g.text.right - g.text.left, c.wrapWidth);
        EXPECT_EQ(g.text.left, 20);
        EXPECT_EQ(g.button.left, (width - row) / 2);
        EXPECT_EQ(g.button.right - g.button.left, 80);
        const int textHeight = g.text.bottom - g.text.top;
        EXPECT_EQ(g.button.top, textHeight + 20);
        // The buttons (as tall as their bar picture) keep 10 pixels below
        // them, the margin of the sides.
        const int buttonHeight = g.button.bottom - g.button.top;
        EXPECT_GE(buttonHeight, 26);
        // The caption height is what remains of the box after both borders and the client area, so
        // it needs no knowledge of the caption picture.
        const int caption = (g.box.bottom - g.box.top) - 2 * border - g.client.bottom;
        EXPECT_GE(caption, captionY) << "the caption picture, or the metric without one";
        EXPECT_EQ(g.box.bottom - g.box.top,
                  textHeight + 2 * border + 20 + buttonHeight + 10 + caption);
        EXPECT_EQ(g.client.bottom - g.button.bottom, 10);
        // Centred on the output.
        int sw = 0, sh = 0;
        GetScreenExtentEx(c.display, &sw, &sh);
        // Only the horizontal position is compared.
        EXPECT_EQ(g.box.left, (sw - width) / 2);
    }
}

// The text is long enough for several lines, so the box has to be placed by its final size to end
// up flush with the edges of the 1024 x 768 output.
TEST_F(MessageBoxTest, PlacesAndLongTextsWrap) {
    struct Case {
        DWORD style;
        // When right is false the left edge is expected at 0 instead; bottom and top are separate
        // flags.
        bool right, bottom, top;
    } const cases[] = {
        {MSGBOX_POS_BOTTOM_RIGHT, true, true, false},
        {MSGBOX_POS_TOP_LEFT, false, false, true},
    };
    for (const Case& c : cases) {
        RECT box{};
        Run(c.style | MSGBOX_ICON_INFO, {[&](HWND b) {
                GetWindowRect(b, &box);
                Esc(b);
            }},
            "A longer text that cannot stay on one line of the box and goes on to a second "
            "line, and even a third one.");
        if (c.right) {
            EXPECT_EQ(box.right, 1024);
        }
        if (c.bottom) {
            EXPECT_EQ(box.bottom, 768);
        }
        if (c.top) {
            EXPECT_EQ(box.top, 0);
        }
        if (!c.right) {
            EXPECT_EQ(box.left, 0);
        }
    }
}

// The page sits in a menu frame, and a box owned by the page must disable that frame. Afterwards
// the frame goes back to its earlier state, so one that was already disabled stays disabled.
TEST_F(MessageBoxTest, TheOwnersMenuFrameIsDisabledWhileTheBoxIsUp) {
    for (bool alreadyDisabled : {false, true}) {
        SCOPED_TRACE(alreadyDisabled);
        const HWND frame = MakeHost(RECT{0, 0, 1024, 768}, host_, WEXSTYLE_MENU_FRAME);
        const HWND page = MakeHost(RECT{200, 100, 1000, 700}, frame);
        if (alreadyDisabled) EnableWindow(frame, 0);
        // Starts as enabled, so the check fails if the step never ran.
        BOOL enabledWhileOpen = 1;
        Steps().push_back([&] {
            enabledWhileOpen = IsWindowEnabled(frame);
            Esc(OpenBox(page));
        });
        PostNextStep(page);
        EXPECT_EQ(MessageBox(page, "Text", "Title", MSGBOX_OK), MSGBOX_RESULT_OK);
        EXPECT_FALSE(enabledWhileOpen);
        EXPECT_EQ(IsWindowEnabled(frame) != 0, !alreadyDisabled);
        // The frame is removed in each round and the remaining messages are pumped, so the second
        // round starts without the first one's windows.
        if (DestroyMainWindow(frame)) MainWindowThreadCleanup(frame);
        Pump();
    }
}

TEST_F(MessageBoxTest, RightToLeftLanguagesAlignTheTextRight) {
    const int saved = SystemInfo.language;
    DWORD textStyle = 0;
    for (int language : {31, 56}) {
        SystemInfo.language = language;
        Run(MSGBOX_OK, {[&](HWND box) {
                HWND text = 0;
                for (HWND h = GetNextChild(box, 0); h && h != HWND_INVALID;
                     h = GetNextChild(box, h))
                    text = h;
                textStyle = GetWindowStyle(text);
                Esc(box);
            }});
        // The low four bits of the style hold the text's alignment, and 2 is right aligned.
        EXPECT_EQ(textStyle & 0xF, 2u) << language;
    }
    // The checks above are EXPECTs, which do not leave the test, so the language is restored after
    // a mismatch too.
    SystemInfo.language = saved;
}

// The box as a person uses it: input through the host window's events.
TEST_F(MessageBoxTest, AnswersTheMouseAndTheKeyboard) {
    struct Case {
        // True clicks the No button and ignores the key; false sends the key.
        bool mouse;
        SDL_Scancode key;
        int expected;
    } const cases[] = {
        {true, SDL_SCANCODE_UNKNOWN, MSGBOX_RESULT_NO},
        {false, SDL_SCANCODE_Y, MSGBOX_RESULT_YES},
        {false, SDL_SCANCODE_RETURN, MSGBOX_RESULT_YES}, // the focused first button
        {false, SDL_SCANCODE_ESCAPE, MSGBOX_RESULT_NO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        const int result = Run(MSGBOX_YES_NO | MSGBOX_ICON_QUESTION, {[&](HWND box) {
                                   if (c.mouse) {
                                       RECT rc{};
                                       GetWindowRect(GetDlgItem(box, MSGBOX_RESULT_NO), &rc);
                                       // The button's rectangle is relative to the box's client
                                       // area. Its middle has to be converted to screen
                                       // coordinates before the click.
                                       int x = (rc.left + rc.right) / 2,
                                           y = (rc.top + rc.bottom) / 2;
                                       ClientToScreen(box, &x, &y);
                                       PushClick(x, y);
                                   } else {
                                       PushKey(c.key);
                                   }
                               }});
        EXPECT_EQ(result, c.expected);
    }
}

// A picture of the box in each language, kept among the build's artifacts and
// checked against its golden picture.
TEST_F(MessageBoxTest, LooksLikeABoxInBothLanguages) {
    struct Case {
        int language;
        const char* name;
        const char* text;
        const char* title;
    } const cases[] = {
        {0, "msgbox_en", "Save the changes before leaving the page?", "Attention"},
        {1, "msgbox_zh",
         "\xC0\xEB\xBF\xAA\xD2\xB3\xC3\xE6\xC7\xB0\xB1\xA3\xB4\xE6\xB8\xFC\xB8\xC4\xC2\xF0\xA3\xBF",
         "\xCC\xE1\xCA\xBE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The table's languages 0 and 1 are passed to RestartIn as 1 and 2.
        RestartIn(c.language ? 2 : 1);
        RECT rc{};
        ov_test::RgbImage image;
        Run(MSGBOX_YES_NO | MSGBOX_ICON_QUESTION,
            {[&](HWND box) {
                 GetWindowRect(box, &rc);
                 // Paints wait behind posted steps: the box and its controls now.
                 UpdateWindow(box, TRUE);
                 for (HWND h = GetNextChild(box, 0); h && h != HWND_INVALID;
                      h = GetNextChild(box, h))
                     UpdateWindow(h, TRUE);
             },
             [&](HWND box) {
                 // Taken in a step of its own, after the first has painted the box and its
                 // controls. It uses the rectangle stored there.
                 image = CaptureScreen(rc);
                 // Saved before the comparison, so the picture is there to look at when the golden
                 // check fails.
                 SaveScreenshot(c.name, image);
                 Esc(box);
             }},
            c.text, c.title);
        ov_test::ExpectMatchesGolden(c.name, image);
    }
}

// A box without an owner opens on the current display and is answered like
// any other.
TEST_F(MessageBoxTest, ABoxWithoutAnOwnerAnswersKeysAndTheMouse) {
    struct Case {
        bool mouse;
        SDL_Scancode key;
        int expected;
    } const cases[] = {
        {true, SDL_SCANCODE_UNKNOWN, MSGBOX_RESULT_CANCEL},
        {false, SDL_SCANCODE_RETURN, MSGBOX_RESULT_OK},
        {false, SDL_SCANCODE_ESCAPE, MSGBOX_RESULT_CANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        HWND seen = HWND_INVALID;
        // Run always passes host_ as the owner, so this test queues its step itself. Without an
        // owner there is no hosted list to search, and the box is found as the active window.
        Steps().push_back([&] {
            seen = GetActiveWindow();
            if (c.mouse) {
                RECT rc{};
                GetWindowRect(GetDlgItem(seen, MSGBOX_RESULT_CANCEL), &rc);
                int x = (rc.left + rc.right) / 2, y = (rc.top + rc.bottom) / 2;
                ClientToScreen(seen, &x, &y);
                PushClick(x, y);
            } else {
                PushKey(c.key);
            }
        });
        // The step is still posted to the host window, although the box does not belong to it.
        PostNextStep(host_);
        EXPECT_EQ(MessageBox(HWND_NULL, "Text", "Title", MSGBOX_OK_CANCEL), c.expected);
        EXPECT_NE(seen, host_) << "the box was the active window";
        EXPECT_EQ(GetMsgBoxState(), 0);
    }
}

} // namespace
} // namespace dialogs_test
