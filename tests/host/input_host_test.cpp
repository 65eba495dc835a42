// Input of the host window: SDL events become key and mouse records with Linux
// key codes, modifier flags and the single-valued button state; records queue
// in bounded FIFOs announced by two auto-reset signals.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "host/host_input.h"
#include "host/host_window.h"

namespace {

using namespace ov_host;

// Any type but SDL_KEYDOWN is marked released, so one helper serves both directions. The modifiers
// are those the event itself reports, independent of keys queued earlier, which lets a test send
// an up whose modifiers differ from its down.
SDL_Event Key(Uint32 type, SDL_Scancode scancode, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event ev{};
    ev.type = type;
    ev.key.type = type;
    ev.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    ev.key.repeat = repeat;
    ev.key.keysym.scancode = scancode;
    ev.key.keysym.mod = mod;
    return ev;
}

// The state field stays zero for presses too, so a press and a release differ here by event type
// alone.
SDL_Event Button(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event ev{};
    ev.type = type;
    ev.button.type = type;
    ev.button.button = button;
    ev.button.x = x;
    ev.button.y = y;
    return ev;
}

// Only the absolute position is filled in; the relative movement and the held-button mask stay
// zero, so no expected record can depend on them.
SDL_Event Motion(int x, int y) {
    SDL_Event ev{};
    ev.type = SDL_MOUSEMOTION;
    ev.motion.x = x;
    ev.motion.y = y;
    return ev;
}

// Positive steps turn away from the user and negative ones towards; SDL_MOUSEWHEEL_FLIPPED
// reverses that meaning. The position goes into mouseX and mouseY because x and y of a wheel event
// are scroll amounts.
SDL_Event Wheel(int steps, int x, int y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
    SDL_Event ev{};
    ev.type = SDL_MOUSEWHEEL;
    ev.wheel.y = steps;
    ev.wheel.direction = direction;
    ev.wheel.mouseX = x;
    ev.wheel.mouseY = y;
    return ev;
}

// Takes records until the FIFO reports empty. It never waits, and the next part of a test starts
// with no old key records.
std::vector<KeyRecord> TakeKeys() {
    std::vector<KeyRecord> out;
    KeyRecord r;
    while (TakeKeyRecord(&r))
        out.push_back(r);
    return out;
}

// The mouse counterpart of TakeKeys. Draining also separates moves: a later move finds no waiting
// move to merge with.
std::vector<MouseRecord> TakeMice() {
    std::vector<MouseRecord> out;
    MouseRecord r;
    while (TakeMouseRecord(&r))
        out.push_back(r);
    return out;
}

// The input state is shared by the whole process, so each test opens it on entry and closes it on
// exit to keep records, signals and button state from leaking into the next one.
class HostInput : public ::testing::Test {
  protected:
    void SetUp() override { OpenInput(); }
    void TearDown() override { CloseInput(); }
    // True means that the event is of an input kind, not that a record was made: dropped system
    // keys and events sent while the input is closed pass this check too. A failed assert leaves
    // only this helper, and the test goes on.
    static void Queue(const SDL_Event& ev) { ASSERT_TRUE(QueueSdlInputEvent(&ev)); }
};

TEST(HostKeyCodes, EveryKeyHasItsLinuxCodeExtendedOnesIncluded) {
    const struct {
        SDL_Scancode scancode;
        int code;
    } cases[] = {
        {SDL_SCANCODE_ESCAPE, 1},
        {SDL_SCANCODE_1, 2},
        {SDL_SCANCODE_BACKSPACE, 14},
        {SDL_SCANCODE_TAB, 15},
        {SDL_SCANCODE_Q, 16},
        {SDL_SCANCODE_RETURN, 28},
        {SDL_SCANCODE_LCTRL, 29},
        {SDL_SCANCODE_A, 30},
        {SDL_SCANCODE_LSHIFT, 42},
        {SDL_SCANCODE_Z, 44},
        {SDL_SCANCODE_RSHIFT, 54},
        {SDL_SCANCODE_LALT, 56},
        {SDL_SCANCODE_SPACE, 57},
        {SDL_SCANCODE_CAPSLOCK, 58},
        {SDL_SCANCODE_F1, 59},
        {SDL_SCANCODE_F10, 68},
        {SDL_SCANCODE_NUMLOCKCLEAR, 69},
        {SDL_SCANCODE_KP_7, 71},
        {SDL_SCANCODE_KP_8, 72},
        {SDL_SCANCODE_KP_4, 75},
        {SDL_SCANCODE_KP_6, 77},
        {SDL_SCANCODE_KP_2, 80},
        {SDL_SCANCODE_KP_0, 82},
        {SDL_SCANCODE_KP_PERIOD, 83},
        {SDL_SCANCODE_F11, 87},
        {SDL_SCANCODE_F12, 88},
        // The extended keys never share the keypad's codes.
        {SDL_SCANCODE_KP_ENTER, 96},
        {SDL_SCANCODE_RCTRL, 97},
        {SDL_SCANCODE_KP_DIVIDE, 98},
        {SDL_SCANCODE_PRINTSCREEN, 99},
        {SDL_SCANCODE_RALT, 100},
        {SDL_SCANCODE_HOME, 102},
        {SDL_SCANCODE_UP, 103},
        {SDL_SCANCODE_PAGEUP, 104},
        {SDL_SCANCODE_LEFT, 105},
        {SDL_SCANCODE_RIGHT, 106},
        {SDL_SCANCODE_END, 107},
        {SDL_SCANCODE_DOWN, 108},
        {SDL_SCANCODE_PAGEDOWN, 109},
        {SDL_SCANCODE_INSERT, 110},
        {SDL_SCANCODE_DELETE, 111},
        {SDL_SCANCODE_PAUSE, 119},
        {SDL_SCANCODE_LGUI, 125},
        {SDL_SCANCODE_RGUI, 126},
        {SDL_SCANCODE_APPLICATION, 127},
        {SDL_SCANCODE_UNKNOWN, 0},
    };
    // EXPECT rather than ASSERT lets the loop run on, so one run names every scancode that maps
    // wrongly.
    for (const auto& c : cases)
        EXPECT_EQ(LinuxKeyCodeOfScancode(c.scancode), c.code) << SDL_GetScancodeName(c.scancode);
}

// Both Shift and Ctrl are tested from one side only, the left and the right one, and must give the
// side-neutral flags. Caps Lock adds no flag, and a repeat looks like another press with down = 1.
TEST_F(HostInput, KeyRecordsCarryCodeModifiersAndDownFlag) {
    Queue(Key(SDL_KEYDOWN, SDL_SCANCODE_UP));
    Queue(Key(SDL_KEYDOWN, SDL_SCANCODE_A, KMOD_LSHIFT));
    Queue(Key(SDL_KEYDOWN, SDL_SCANCODE_A, KMOD_RCTRL | KMOD_CAPS, 1)); // a held key's repeat
    Queue(Key(SDL_KEYUP, SDL_SCANCODE_A, KMOD_NONE));
    Queue(Key(SDL_KEYUP, SDL_SCANCODE_UP));
    const auto keys = TakeKeys();
    // Has to stop the test on a mismatch, since the loop below indexes five expected entries by
    // the number of records received.
    ASSERT_EQ(keys.size(), 5u);
    const KeyRecord expected[] = {
        {103, 0, 1}, {30, kModShift, 1}, {30, kModCtrl, 1}, {30, 0, 0}, {103, 0, 0}};
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(keys[i].code, expected[i].code) << i;
        EXPECT_EQ(keys[i].modifiers, expected[i].modifiers) << i;
        EXPECT_EQ(keys[i].down, expected[i].down) << i;
    }
}

// What an input method commits: each character beyond ASCII becomes a record
// of its own in the order typed, between the keys around it; ASCII comes as
// its keys, and a broken sequence is dropped.
TEST_F(HostInput, TextRecordsCarryEachCharacterBeyondAsciiInTheOrderTyped) {
    SDL_Event text{};
    // SDL's text field is a fixed 32-byte array; the 13 bytes copied below and their terminator
    // fit.
    text.type = SDL_TEXTINPUT;
    // a, 中 (3 bytes), a lone continuation byte, é (2), 😀 (4), a cut 3-byte lead.
    strcpy(text.text.text, "a\xE4\xB8\xAD\x80\xC3\xA9\xF0\x9F\x98\x80\xE4\xB8");
    Queue(Key(SDL_KEYDOWN, SDL_SCANCODE_A));
    // One text event stands between the down and the up of the A key, as when typing, so the test
    // can see that its characters keep that place in the queue.
    Queue(text);
    Queue(Key(SDL_KEYUP, SDL_SCANCODE_A));
    const auto keys = TakeKeys();
    ASSERT_EQ(keys.size(), 5u);
    // Character records have code 0, down 1 and no matching up. The UTF-8 bytes are packed with
    // the first one lowest: E4 B8 AD becomes 0xADB8E4 and C3 A9 becomes 0xA9C3. Three characters
    // and two key records make five; the letter a, the lone 80 and the cut E4 B8 add none.
    const struct {
        int code, down;
        uint32_t text;
    } expected[] = {{30, 1, 0}, {0, 1, 0xADB8E4}, {0, 1, 0xA9C3}, {0, 1, 0x80989FF0}, {30, 0, 0}};
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(keys[i].code, expected[i].code) << i;
        EXPECT_EQ(keys[i].down, expected[i].down) << i;
        EXPECT_EQ(keys[i].text, expected[i].text) << i;
    }
}

// A system key must leave neither a record nor a signal. The ups matter as much as the downs,
// because an up without its down would reach the reader as a release of a key it never saw
// pressed.
TEST_F(HostInput, SystemKeysAndTheirUpsAreDropped) {
    Queue(Key(SDL_KEYDOWN, SDL_SCANCODE_LALT, KMOD_LALT)); // Alt itself
    Queue(Key(SDL_KEYDOWN, SDL_SCANCODE_F, KMOD_LALT));    // Alt+F
    Queue(Key(SDL_KEYUP, SDL_SCANCODE_F, KMOD_LALT));
    Queue(Key(SDL_KEYUP, SDL_SCANCODE_LALT));
    Queue(Key(SDL_KEYDOWN, SDL_SCANCODE_F10));
    Queue(Key(SDL_KEYUP, SDL_SCANCODE_F10));
    Queue(Key(SDL_KEYDOWN, SDL_SCANCODE_F13)); // no code below 128
    Queue(Key(SDL_KEYUP, SDL_SCANCODE_F13));
    EXPECT_TRUE(TakeKeys().empty());
    // A zero time makes the wait a poll: it returns 0 at once when no signal is set.
    timeval none{0, 0};
    EXPECT_EQ(WaitInputSignal(&none), 0); // nothing woke the reader

    // A key pressed before Alt still gets its up.
    Queue(Key(SDL_KEYDOWN, SDL_SCANCODE_B));
    // This up carries the same Alt modifier as the dropped up of F above, yet it must be queued.
    // What decides is whether the key's down was queued, not the modifiers at release; otherwise B
    // would seem held forever.
    Queue(Key(SDL_KEYUP, SDL_SCANCODE_B, KMOD_LALT));
    const auto keys = TakeKeys();
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[1].code, 48);
    EXPECT_EQ(keys[1].down, 0);
}

// The buttons field holds one value, not a mask of what is held. Left then right gives 1, then 2
// and not 3, and releasing left while right is still down gives 0.
TEST_F(HostInput, MouseRecordsKeepTheSingleValuedButtonState) {
    Queue(Motion(10, 20));
    Queue(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 11, 21));
    Queue(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 11, 21)); // only the second shows
    Queue(Motion(12, 22));                                        // keeps the state
    Queue(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 12, 22));    // any release: 0
    Queue(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 12, 22));
    Queue(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 12, 22)); // no state of its own
    Queue(Wheel(-1, 30, 40));                                  // towards the user
    Queue(Motion(31, 41));                                     // the wheel bit stays
    Queue(Wheel(2, 32, 42));                                   // two steps away
    Queue(Wheel(1, 33, 43, SDL_MOUSEWHEEL_FLIPPED));           // flipped: towards
    const auto mice = TakeMice();
    // Eleven events give eleven records, but not one for one: the X1 press yields none, and the
    // wheel event of two steps yields two equal records with 16. These stay separate, since
    // merging them would lose a step.
    const MouseRecord expected[] = {{10, 20, 0},  {11, 21, 1},  {11, 21, 2}, {12, 22, 2},
                                    {12, 22, 0},  {12, 22, 4},  {30, 40, 8}, {31, 41, 8},
                                    {32, 42, 16}, {32, 42, 16}, {33, 43, 8}};
    ASSERT_EQ(mice.size(), std::size(expected));
    for (size_t i = 0; i < mice.size(); ++i) {
        EXPECT_EQ(mice[i].x, expected[i].x) << i;
        EXPECT_EQ(mice[i].y, expected[i].y) << i;
        EXPECT_EQ(mice[i].buttons, expected[i].buttons) << i;
    }
}

TEST_F(HostInput, WaitingMovesMergeButClicksAreKeptAndTheFifoIsBounded) {
    Queue(Motion(1, 1));
    Queue(Motion(2, 2));
    Queue(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 2, 2));
    Queue(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 2, 2));
    Queue(Motion(3, 3));
    Queue(Motion(4, 4));
    // Six events leave four records: (1,1) is replaced by (2,2), and (3,3) by (4,4). The press and
    // release between them keep the two runs of moves apart, so the click stays at the position
    // where it happened.
    const auto mice = TakeMice();
    ASSERT_EQ(mice.size(), 4u);
    EXPECT_EQ(mice[0].x, 2);
    EXPECT_EQ(mice[1].buttons, 1);
    EXPECT_EQ(mice[2].buttons, 0);
    EXPECT_EQ(mice[3].x, 4);

    // Each round queues two records and nothing is taken meanwhile, so 2 * kInputQueueCapacity +
    // 20 are offered and exactly the capacity may remain.
    for (int i = 0; i < kInputQueueCapacity + 10; ++i) {
        Queue(Key(SDL_KEYDOWN, SDL_SCANCODE_A));
        Queue(Key(SDL_KEYUP, SDL_SCANCODE_A));
    }
    EXPECT_EQ(TakeKeys().size(), size_t(kInputQueueCapacity));
}

// A wait consumes the signal it returns, and taking a record sets the signal again if more are
// waiting. A reader may therefore take one record per wake-up without losing the rest.
TEST_F(HostInput, SignalsAreAutoResetMouseFirstAndSetAgainWhileRecordsRemain) {
    Queue(Key(SDL_KEYDOWN, SDL_SCANCODE_A));
    Queue(Key(SDL_KEYUP, SDL_SCANCODE_A));
    Queue(Motion(5, 5));
    timeval wait{5, 0};
    // The keys were queued first, but when both signals are set the mouse is reported first.
    EXPECT_EQ(WaitInputSignal(&wait), kInputMouse);
    EXPECT_GT(wait.tv_sec, 3); // the time left stays in the record
    // The mouse record is still untaken, yet its signal is not reported again: waiting resets it,
    // and only a take or a new record could raise it.
    EXPECT_EQ(WaitInputSignal(&wait), kInputKeyboard);
    KeyRecord key;
    ASSERT_TRUE(TakeKeyRecord(&key));
    // One record is left: the reader is woken again for it.
    EXPECT_EQ(WaitInputSignal(&wait), kInputKeyboard);
    ASSERT_TRUE(TakeKeyRecord(&key));
    EXPECT_FALSE(TakeKeyRecord(&key));
    timeval shortWait{0, 20000};
    // The last key was taken, so the keyboard signal stays clear and the wait runs its full 20 ms.
    // A timeout returns 0 and leaves no time in the record.
    EXPECT_EQ(WaitInputSignal(&shortWait), 0);
    EXPECT_EQ(shortWait.tv_sec, 0);
    EXPECT_EQ(shortWait.tv_usec, 0);
}

// Shut-down ends a reader's wait without touching the signals; one that
// comes before the wait ends the next wait, so it cannot be lost.
TEST_F(HostInput, AnInterruptEndsTheWaitOnceAndLeavesTheSignalsAlone) {
    timeval wait{60, 0};
    // The thread may interrupt before or after the wait below begins. Both orders must end it, so
    // the result does not depend on scheduling.
    std::thread stopper([] { InterruptInputWait(); });
    EXPECT_EQ(WaitInputSignal(&wait), kInputInterrupted);
    stopper.join();
    // Out of 60 seconds more than 30 must remain, which shows that the interrupt ended the wait
    // and not the time limit.
    EXPECT_GT(wait.tv_sec, 30) << "the time left stays in the record";

    InterruptInputWait();
    // With an interrupt and a signal both pending, the signal is returned first and the interrupt
    // is kept for the following wait.
    Queue(Motion(7, 7));
    EXPECT_EQ(WaitInputSignal(&wait), kInputMouse) << "a signal goes first";
    EXPECT_EQ(WaitInputSignal(&wait), kInputInterrupted);
    timeval shortWait{0, 20000};
    EXPECT_EQ(WaitInputSignal(&shortWait), 0) << "each interrupt ends one wait";

    InterruptInputWait();
    OpenInput();
    timeval again{0, 20000};
    EXPECT_EQ(WaitInputSignal(&again), 0) << "a new start forgets an old interrupt";
}

TEST_F(HostInput, NothingIsQueuedWhileTheInputIsClosed) {
    CloseInput();
    EXPECT_FALSE(IsInputOpen());
    Queue(Key(SDL_KEYDOWN, SDL_SCANCODE_A));
    Queue(Motion(1, 1));
    // The input is opened again before taking, so records wrongly kept from the closed time would
    // show up here.
    OpenInput();
    EXPECT_TRUE(TakeKeys().empty());
    EXPECT_TRUE(TakeMice().empty());
    SDL_Event other{};
    other.type = SDL_WINDOWEVENT;
    EXPECT_FALSE(QueueSdlInputEvent(&other));
}

// The window came up with the pointer at (5, 6): the move to that spot its
// arrival reports is no move; the first report of the pointer anywhere else,
// even while the input is closed, is real and ends that.
TEST_F(HostInput, TheSpotAWindowCameUpUnderIsNoMoveUntilThePointerIsElsewhere) {
    // The open flag is the state the input must have before the event is sent. The records are the
    // complete result of that one step; an empty list means the event must be swallowed.
    struct Step {
        SDL_Event event;
        bool open;
        std::vector<MouseRecord> records; // taken after the step
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // A button or wheel event on the spot is reported and also ends the special treatment, so the
    // plain move to (5, 6) after it counts as real and carries the current button state.
    const Case cases[] = {
        {"arrival, then a move",
         {{Motion(5, 6), true, {}}, {Motion(5, 6), true, {}}, {Motion(6, 6), true, {{6, 6, 0}}}}},
        {"back on the spot after a move",
         {{Motion(9, 9), true, {{9, 9, 0}}}, {Motion(5, 6), true, {{5, 6, 0}}}}},
        {"a click on the spot",
         {{Motion(5, 6), true, {}},
          {Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 6), true, {{5, 6, kHostLeft}}},
          {Motion(5, 6), true, {{5, 6, kHostLeft}}}}},
        {"a wheel step on the spot",
         {{Wheel(1, 5, 6), true, {{5, 6, kHostWheelAway}}},
          {Motion(5, 6), true, {{5, 6, kHostWheelAway}}}}},
        {"a move while the input is closed",
         {{Motion(9, 9), false, {}}, {Motion(5, 6), true, {{5, 6, 0}}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reopening clears the button state. The wheel case leaves kHostWheelAway set, while the
        // case after it expects a move with buttons 0.
        CloseInput();
        OpenInput();
        // Set anew for each case, because the case before has usually used up the spot.
        NotePointerUnderNewWindow(5, 6);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            // Switches only when the state differs, since opening an already open input is not
            // without effect: it discards a pending interrupt.
            if (step.open != IsInputOpen()) step.open ? OpenInput() : CloseInput();
            Queue(step.event);
            // Taken after each step, or the moves to (9, 9) and (5, 6) would merge into one record
            // and the first could not be checked.
            const auto mice = TakeMice();
            ASSERT_EQ(mice.size(), step.records.size()) << "step " << i;
            for (size_t r = 0; r < mice.size(); ++r) {
                EXPECT_EQ(mice[r].x, step.records[r].x) << "step " << i;
                EXPECT_EQ(mice[r].y, step.records[r].y) << "step " << i;
                EXPECT_EQ(mice[r].buttons, step.records[r].buttons) << "step " << i;
            }
        }
    }
}

// Unlike the tests that call QueueSdlInputEvent directly, this one goes through SDL's own queue,
// so records arrive from another thread and the test has to wait for them.
TEST_F(HostInput, EventsPushedToSdlReachTheQueueThroughTheHostThread) {
    ASSERT_EQ(StartHostWindow(), 0);
    OpenInput();
    SDL_Event down = Key(SDL_KEYDOWN, SDL_SCANCODE_LEFT);
    SDL_Event click = Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100, 200);
    ASSERT_EQ(SDL_PushEvent(&down), 1);
    ASSERT_EQ(SDL_PushEvent(&click), 1);
    bool gotKey = false, gotMouse = false;
    // Key and click may be announced in either order, so each round handles whichever signal came.
    // Four rounds of at most 5 seconds leave room for a spare wake-up and still end a failing run.
    for (int i = 0; i < 4 && !(gotKey && gotMouse); ++i) {
        timeval wait{5, 0};
        const int ready = WaitInputSignal(&wait);
        KeyRecord key;
        MouseRecord mouse;
        if (ready == kInputKeyboard && TakeKeyRecord(&key)) {
            EXPECT_EQ(key.code, 105);
            gotKey = true;
        }
        if (ready == kInputMouse && TakeMouseRecord(&mouse)) {
            EXPECT_EQ(mouse.buttons, kHostRight);
            EXPECT_EQ(mouse.x, 100);
            EXPECT_EQ(mouse.y, 200);
            gotMouse = true;
        }
    }
    EXPECT_TRUE(gotKey);
    EXPECT_TRUE(gotMouse);
}

} // namespace

namespace {

TEST_F(HostInput, PanelKeysHaveCtrlCombinations) {
    struct Case {
        SDL_Scancode scancode;
        Uint16 mod;
        int code;
    };
    // The F keys run on in order: F1 is 131, so F10 is 140 and F12 is 142. Likewise keypad 0 to 9
    // spans 194 to 203. Ctrl+M gives 127, the same code as the Application key. A code of 0 marks
    // a combination without a panel key.
    const Case cases[] = {
        {SDL_SCANCODE_M, KMOD_LCTRL, 127},
        {SDL_SCANCODE_F1, KMOD_LCTRL, 131},
        {SDL_SCANCODE_F10, KMOD_RCTRL, 140}, // F10 alone stays the host's
        {SDL_SCANCODE_F12, KMOD_LCTRL, 142},
        {SDL_SCANCODE_F4, KMOD_LCTRL | KMOD_LSHIFT, 146},
        {SDL_SCANCODE_P, KMOD_LCTRL, 150},
        {SDL_SCANCODE_R, KMOD_LCTRL, 151},
        {SDL_SCANCODE_Z, KMOD_LCTRL, 152},
        {SDL_SCANCODE_O, KMOD_LCTRL, 157},
        {SDL_SCANCODE_L, KMOD_LCTRL, 184},
        {SDL_SCANCODE_KP_0, KMOD_LCTRL, 194},
        {SDL_SCANCODE_KP_9, KMOD_LCTRL, 203},
        {SDL_SCANCODE_P, KMOD_NONE, 25}, // a plain letter stays one
        {SDL_SCANCODE_F1, KMOD_NONE, 59},
        {SDL_SCANCODE_F5, KMOD_LCTRL | KMOD_LSHIFT, 0}, // no such panel key
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetScancodeName(c.scancode));
        Queue(Key(SDL_KEYDOWN, c.scancode, c.mod));
        // Ctrl goes up before the key: the key's up still ends the panel key.
        Queue(Key(SDL_KEYUP, c.scancode, KMOD_NONE));
        const auto keys = TakeKeys();
        if (c.code == 0) {
            // Such a press may be dropped or pass as an ordinary key below 128. The empty check
            // comes first so that keys[0] is read only when it exists.
            EXPECT_TRUE(keys.empty() || keys[0].code < 128);
            continue;
        }
        ASSERT_EQ(keys.size(), 2u);
        EXPECT_EQ(keys[0].code, c.code);
        EXPECT_EQ(keys[0].down, 1);
        EXPECT_EQ(keys[1].code, c.code);
        EXPECT_EQ(keys[1].down, 0);
    }
    // With Alt the combination is the host's and nothing is queued.
    Queue(Key(SDL_KEYDOWN, SDL_SCANCODE_P, KMOD_LCTRL | KMOD_LALT));
    EXPECT_TRUE(TakeKeys().empty());
}

} // namespace
