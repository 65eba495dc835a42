// The record, exception and network pages walked in the real program under
// Xvfb as a user walks them, in English and in Chinese: the record schedule
// (a type picked, hours dragged over, the editor, the copy to a channel,
// Apply), every tab of the record parameters with the more settings and of
// the advanced record settings (an edit and Apply on each), the exception
// page with its event list, and every tab the network sheet offers (each
// one's first check box ticked and applied). Each Apply shows what the
// simulated recorder answers. Every walk in every language is a suite of its
// own (the longer ones cut in parts), so that each stays within one test's
// time bound on a busy machine.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/app_core/program_xvfb.h"

namespace {

using namespace program_xvfb;

// The main menu's tip band below its items.
constexpr uint32_t kTipBand = 0x1C1A1B;
// A frame's column of entries and the page area right of it.
constexpr RECT kColumn{42, 93, 242, 545};
constexpr RECT kPageArea{272, 125, 975, 660};
// The pixels the pointer left over an area after a click there.
constexpr int kPointer = 400;
// The entries of the record and system frames' columns (their y), the
// page's rows, the Apply button of a record or system page and its left
// part, away from the pointer that presses it.
constexpr int kParametersEntry = 163;
constexpr int kAdvancedEntry = 215;
constexpr int kNetworkEntry = 163;
constexpr int kExceptionEntry = 377;
constexpr RECT kRows{272, 130, 974, 470};
constexpr POINT kApply{806, 692};
constexpr RECT kApplyLeft{758, 679, 800, 705};

// The program started in language, logged in through its main menu, whose
// item the keys reach and open: the frame's first picture.
testing::AssertionResult OpenFrame(ProgramOnXvfb& p, const std::string& name, const char* language,
                                   const std::string& keys, Screenshot* frame) {
    if (testing::AssertionResult started = p.Start(name, ProgramOnXvfb::Leave::kByExit, language);
        !started)
        return started;
    const Screenshot& live = p.live;
    Screenshot login, menu;
    if (p.Keys("ctrl+m") != 0 || !p.WaitFor(live, RECT{300, 300, 720, 520}, false, 20000, &login))
        return testing::AssertionFailure() << "no login dialog";
    const auto mainMenuShown = [&](const Screenshot& s) {
        return s.rgb[size_t(560) * s.width + 600] == kTipBand &&
               Changed(live, s, RECT{160, 555, 560, 580}) > 200;
    };
    if (p.LogIn() != 0 || !p.WaitUntilShown(mainMenuShown, &menu))
        return testing::AssertionFailure() << "no main menu";
    if (p.Keys(keys) != 0 || !p.WaitFor(live, kColumn, false, 20000, frame))
        return testing::AssertionFailure() << "no frame";
    return testing::AssertionSuccess();
}

// The box an answer opens in the middle of the screen, whatever its size:
// its blue top line, three pixels high, across the middle of the screen.
bool BoxShown(const Screenshot& s) {
    constexpr uint32_t kLine = 0x257AD0;
    const auto blue = [&](int x, int y) { return s.rgb[size_t(y) * s.width + x] == kLine; };
    for (int y = 280; y < 430; ++y) {
        if (blue(512, y - 1) || !blue(512, y) || !blue(512, y + 2) || blue(512, y + 3)) continue;
        bool across = true;
        for (int x = 362; x < 662 && across; ++x)
            across = blue(x, y) && blue(x, y + 1) && blue(x, y + 2);
        if (across) return true;
    }
    return false;
}

// Apply pressed at (x, y): the simulated recorder's answer, a box (kept in a
// picture of name, closed with Enter); or, where a save may be taken
// (taken: the left part of Apply as it looks greyed), Apply greyed again.
// False when neither came, or the box stayed.
bool ApplyIsAnswered(ProgramOnXvfb& p, int x, int y, const std::string& name,
                     const Screenshot* greyed = nullptr, RECT taken = {}) {
    Screenshot answer, closed;
    if (p.Click(x, y, 1) != 0) return false;
    const bool answered = p.WaitUntilShown(
        [&](const Screenshot& s) {
            return BoxShown(s) || (greyed && Changed(*greyed, s, taken) == 0);
        },
        &answer);
    Keep(answer, name);
    if (!answered) return false;
    if (!BoxShown(answer)) return true;
    return p.Keys("Return") == 0 &&
           p.WaitUntilShown([](const Screenshot& s) { return !BoxShown(s); }, &closed);
}

// The entry of a frame's column at y clicked: its page, once the area
// differs from the frame's picture.
testing::AssertionResult OpenEntry(ProgramOnXvfb& p, const Screenshot& frame, int y, RECT area,
                                   Screenshot* page) {
    if (p.Click(140, y, 1) != 0 || !p.WaitFor(frame, area, false, 3000, page))
        return testing::AssertionFailure() << "the entry at " << y << " opened no page";
    return testing::AssertionSuccess();
}

// A click at edit, which offers Apply (the area apply, away from the
// pointer, no longer as in before), then Apply pressed at press and
// answered (ApplyIsAnswered).
testing::AssertionResult EditAndApply(ProgramOnXvfb& p, POINT edit, const Screenshot& before,
                                      RECT apply, POINT press, const std::string& name) {
    Screenshot edited;
    if (p.Click(edit.x, edit.y, 1) != 0 || !p.WaitFor(before, apply, false, 10, &edited))
        return testing::AssertionFailure() << "Apply was not offered";
    if (!ApplyIsAnswered(p, press.x, press.y, name))
        return testing::AssertionFailure() << "no answer to Apply";
    return testing::AssertionSuccess();
}

// The blue line under the chosen tab of a sheet: its first and last x on
// the screen (nullopt when none).
struct TabLine {
    int left;
    int right;
};
std::optional<TabLine> ChosenTab(const Screenshot& s) {
    constexpr uint32_t kLine = 0x257AD0;
    constexpr int kY = 116;
    std::optional<TabLine> line;
    for (int x = 256; x < 990; ++x) {
        if (s.rgb[size_t(kY) * s.width + x] != kLine) continue;
        if (!line) line = TabLine{x, x};
        line->right = x;
    }
    return line;
}

// Whether a tab's title stands right of the chosen one's line.
bool TabRightOf(const Screenshot& s, const TabLine& line) {
    for (int y = 92; y < 110; ++y)
        for (int x = line.right + 4; x < line.right + 40 && x < 990; ++x) {
            const uint32_t c = s.rgb[size_t(y) * s.width + x];
            if ((c >> 16 & 0xFF) > 0x80 && (c >> 8 & 0xFF) > 0x80 && (c & 0xFF) > 0x80) return true;
        }
    return false;
}

// Clicks the tab right of the chosen one and waits for its line (and, with
// settle, for its page to be drawn whole): false when there is none, or it
// did not become the chosen one.
bool NextTab(ProgramOnXvfb& p, const Screenshot& current, Screenshot* next, bool settle = true) {
    const std::optional<TabLine> line = ChosenTab(current);
    if (!line || !TabRightOf(current, *line)) return false;
    if (p.Click(line->right + 12, 100, 1) != 0) return false;
    // The new tab is there once its line is and its page looks the same in
    // two pictures in a row.
    Screenshot previous;
    return p.WaitUntilShown(
        [&](const Screenshot& s) {
            const std::optional<TabLine> now = ChosenTab(s);
            const bool settled =
                now && now->left > line->right &&
                (!settle || (previous.width == s.width && Changed(previous, s, kPageArea) == 0));
            previous = s;
            return settled;
        },
        next);
}

// The first unticked check box of a page, top to bottom (its middle).
std::optional<POINT> UntickedBox(const Screenshot& s) {
    constexpr uint32_t kEdge = 0x4A525B, kInside = 0x171A1E;
    const auto at = [&](int x, int y) { return s.rgb[size_t(y) * s.width + x]; };
    for (int y = kPageArea.top; y < kPageArea.bottom; ++y)
        for (int x = kPageArea.left; x + 13 < kPageArea.right; ++x) {
            if (at(x, y) != kEdge || at(x + 13, y) != kEdge || at(x, y + 1) != kEdge) continue;
            bool inside = true;
            for (int i = 1; i <= 12 && inside; ++i)
                inside = at(x + i, y) == kInside;
            if (inside) return POINT{x + 7, y + 4};
        }
    return std::nullopt;
}

// ---- Record -> Schedule.

// The record schedule as a user fills it: the continuous type picked, the
// first hours of Monday and Tuesday dragged over, the editor opened on them
// and left, the schedule copied to the second channel, and Apply, which the
// simulated recorder refuses with its box; the edits stay to apply again.
void WalkTheSchedule(const char* language) {
    ProgramOnXvfb p;
    if (const std::string why = p.Unavailable(); !why.empty()) GTEST_SKIP() << why;
    const std::string name = std::string("schedule_xvfb_") + language;
    Screenshot frame, page, drawn, editor, edited, copy, copied, closed;
    ASSERT_TRUE(OpenFrame(p, name, language, "Down Return", &frame));
    // The page's grid, its Monday and Tuesday rows, the left part of Apply,
    // the editor and the copy dialog.
    const RECT grid{272, 218, 792, 578}, days{352, 262, 760, 338}, apply{770, 679, 812, 705};
    const RECT editorArea{214, 106, 810, 660}, copyArea{264, 226, 760, 542};
    // The editor's lower part, below the grid: its buttons' row.
    const RECT editorFoot{214, 582, 810, 660};
    ASSERT_TRUE(p.WaitFor(p.live, grid, false, 20000, &page)) << "no schedule";
    Keep(page, name + "_page.png");

    ASSERT_EQ(p.Click(828, 262, 1), 0); // the continuous type
    ASSERT_EQ(p.Drag(360, 278, 500, 318), 0);
    const bool painted = p.WaitUntilShown(
        [&](const Screenshot& s) {
            return Changed(page, s, days) > 2000 && Changed(page, s, apply) > 30;
        },
        &drawn);
    Keep(drawn, name + "_drawn.png");
    ASSERT_TRUE(painted) << "the hours were not drawn, or Apply was not offered";

    ASSERT_EQ(p.Click(894, 149, 1), 0);
    const bool opened = p.WaitFor(drawn, editorArea, false, 20000, &editor);
    Keep(editor, name + "_editor.png");
    ASSERT_TRUE(opened) << "no schedule editor";
    ASSERT_EQ(p.Keys("Escape"), 0);
    ASSERT_TRUE(p.WaitFor(drawn, editorFoot, true, 0, &edited)) << "the editor stayed";

    ASSERT_EQ(p.Click(709, 692, 1), 0);
    const bool asked = p.WaitFor(edited, copyArea, false, 20000, &copy);
    Keep(copy, name + "_copy.png");
    ASSERT_TRUE(asked) << "no copy dialog";
    ASSERT_EQ(p.Click(377, 333, 1), 0); // the second analog channel
    ASSERT_EQ(p.Click(584, 512, 1), 0); // OK
    ASSERT_TRUE(p.WaitFor(edited, copyArea, true, kPointer, &copied)) << "the copy dialog stayed";

    ASSERT_TRUE(ApplyIsAnswered(p, 820, 692, name + "_applied.png"))
        << "no box says what the recorder answered";
    ASSERT_TRUE(p.Shoot(&closed));
    EXPECT_GT(Changed(page, closed, apply), 30) << "Apply was greyed by the refusal";
    EXPECT_GT(Changed(page, closed, days), 2000) << "the drawn hours went";
    p.ExpectCleanClose();
}

TEST(ScheduleWalkXvfbEnglish, PicksDrawsEditsCopiesAndApplies) {
    WalkTheSchedule("en");
}

TEST(ScheduleWalkXvfbChinese, PicksDrawsEditsCopiesAndApplies) {
    WalkTheSchedule("zh");
}

// ---- Record -> Parameters and Advanced.

// The record parameters' record tab as a user edits it: the smart encoding
// box, then the more settings' post-record time; each Apply shows the
// simulated recorder's refusal.
void WalkTheRecordParameters(const char* language) {
    ProgramOnXvfb p;
    if (const std::string why = p.Unavailable(); !why.empty()) GTEST_SKIP() << why;
    const std::string name = std::string("parameters_xvfb_") + language;
    Screenshot frame, record, more, listed, chosen, edited;
    ASSERT_TRUE(OpenFrame(p, name, language, "Down Return", &frame));
    const RECT moreArea{254, 220, 770, 548}, list{418, 340, 752, 542};

    ASSERT_TRUE(OpenEntry(p, frame, kParametersEntry, kRows, &record));
    Keep(record, name + "_record.png");
    // The smart encoding box.
    ASSERT_TRUE(
        EditAndApply(p, {497, 494}, record, kApplyLeft, kApply, name + "_record_applied.png"));

    ASSERT_EQ(p.Click(893, 574, 1), 0);
    const bool opened = p.WaitFor(record, moreArea, false, 20000, &more);
    Keep(more, name + "_more.png");
    ASSERT_TRUE(opened) << "no more settings";
    ASSERT_EQ(p.Click(739, 322, 1), 0); // the post-record list
    ASSERT_TRUE(p.WaitFor(more, list, false, 5000, &listed)) << "the list did not drop";
    ASSERT_EQ(p.Click(520, 440, 1), 0); // its third time
    ASSERT_TRUE(p.WaitFor(listed, list, false, 5000, &chosen)) << "the list stayed";
    ASSERT_EQ(p.Click(603, 517, 1), 0); // OK
    ASSERT_TRUE(p.WaitFor(chosen, moreArea, false, 20000, &edited)) << "the more settings stayed";
    ASSERT_TRUE(ApplyIsAnswered(p, kApply.x, kApply.y, name + "_more_applied.png"))
        << "no answer to the Apply after the more settings";
    p.ExpectCleanClose();
}

TEST(ParametersWalkXvfbEnglish, EditsAndAppliesTheRecordTabAndTheMoreSettings) {
    WalkTheRecordParameters("en");
}

TEST(ParametersWalkXvfbChinese, EditsAndAppliesTheRecordTabAndTheMoreSettings) {
    WalkTheRecordParameters("zh");
}

// The record parameters' capture tab as a user edits it: the picture
// quality chosen and applied, which the simulated recorder refuses.
void WalkTheCaptureParameters(const char* language) {
    ProgramOnXvfb p;
    if (const std::string why = p.Unavailable(); !why.empty()) GTEST_SKIP() << why;
    const std::string name = std::string("capture_xvfb_") + language;
    Screenshot frame, record, capture, qualities;
    ASSERT_TRUE(OpenFrame(p, name, language, "Down Return", &frame));
    ASSERT_TRUE(OpenEntry(p, frame, kParametersEntry, kRows, &record));
    ASSERT_TRUE(NextTab(p, record, &capture)) << "no capture tab";
    Keep(capture, name + ".png");
    ASSERT_EQ(p.Click(721, 258, 1), 0); // the continuous picture quality list
    ASSERT_TRUE(p.WaitFor(capture, RECT{498, 276, 736, 400}, false, 3000, &qualities))
        << "the quality list did not drop";
    // Its second quality.
    ASSERT_TRUE(EditAndApply(p, {533, 338}, capture, kApplyLeft, kApply, name + "_applied.png"));
    p.ExpectCleanClose();
}

TEST(CaptureWalkXvfbEnglish, EditsAndAppliesTheCaptureTab) {
    WalkTheCaptureParameters("en");
}

TEST(CaptureWalkXvfbChinese, EditsAndAppliesTheCaptureTab) {
    WalkTheCaptureParameters("zh");
}

// Both tabs of the advanced record settings as a user edits them: the
// overwrite box on the record tab, the audio box on the audio tab; each
// Apply shows the simulated recorder's refusal.
void WalkTheAdvancedRecordSettings(const char* language) {
    ProgramOnXvfb p;
    if (const std::string why = p.Unavailable(); !why.empty()) GTEST_SKIP() << why;
    const std::string name = std::string("advanced_xvfb_") + language;
    Screenshot frame, advanced, edited, audio;
    ASSERT_TRUE(OpenFrame(p, name, language, "Down Return", &frame));
    ASSERT_TRUE(OpenEntry(p, frame, kAdvancedEntry, RECT{272, 130, 974, 300}, &advanced));
    Keep(advanced, name + "_record.png");
    // The overwrite box, then the audio recording box.
    ASSERT_TRUE(
        EditAndApply(p, {497, 150}, advanced, kApplyLeft, kApply, name + "_record_applied.png"));
    ASSERT_TRUE(p.Shoot(&edited));
    ASSERT_TRUE(NextTab(p, edited, &audio)) << "no audio tab";
    Keep(audio, name + "_audio.png");
    ASSERT_TRUE(
        EditAndApply(p, {497, 150}, audio, kApplyLeft, kApply, name + "_audio_applied.png"));
    p.ExpectCleanClose();
}

TEST(AdvancedWalkXvfbEnglish, EditsAndAppliesBothTabs) {
    WalkTheAdvancedRecordSettings("en");
}

TEST(AdvancedWalkXvfbChinese, EditsAndAppliesBothTabs) {
    WalkTheAdvancedRecordSettings("zh");
}

// ---- System -> Exception.

// The exception page as a user edits it: the event hint switched on, its
// event list opened and taken with OK, the HDD-full exception's warning
// sound ticked, and Apply, which the simulated recorder refuses.
void WalkTheExceptions(const char* language) {
    ProgramOnXvfb p;
    if (const std::string why = p.Unavailable(); !why.empty()) GTEST_SKIP() << why;
    const std::string name = std::string("exception_xvfb_") + language;
    Screenshot frame, page, hinted, list, listed;
    ASSERT_TRUE(OpenFrame(p, name, language, "Down Right Right Return", &frame));
    const RECT listArea{274, 106, 750, 662};
    // The list's lower part, below the page's rows: its buttons' row.
    const RECT listFoot{274, 600, 750, 662};

    ASSERT_TRUE(OpenEntry(p, frame, kExceptionEntry, RECT{272, 130, 874, 384}, &page));
    Keep(page, name + "_page.png");
    ASSERT_EQ(p.Click(466, 150, 1), 0); // the event hint
    ASSERT_TRUE(p.WaitFor(page, kApplyLeft, false, 30, &hinted)) << "Apply was not offered";
    ASSERT_EQ(p.Click(471, 182, 1), 0); // its event list
    const bool opened = p.WaitFor(hinted, listArea, false, 20000, &list);
    Keep(list, name + "_events.png");
    ASSERT_TRUE(opened) << "no event list";
    ASSERT_EQ(p.Click(574, 632, 1), 0); // OK
    ASSERT_TRUE(p.WaitFor(hinted, listFoot, true, kPointer, &listed)) << "the event list stayed";
    // The warning sound: its box (the corner away from the pointer) is
    // ticked; Apply stays offered.
    ASSERT_TRUE(EditAndApply(p, {466, 270}, listed, RECT{458, 262, 465, 269}, kApply,
                             name + "_applied.png"));
    p.ExpectCleanClose();
}

TEST(ExceptionWalkXvfbEnglish, EditsTheEventListAndAnExceptionAndApplies) {
    WalkTheExceptions("en");
}

TEST(ExceptionWalkXvfbChinese, EditsTheEventListAndAnExceptionAndApplies) {
    WalkTheExceptions("zh");
}

// ---- System -> Network.

// The tabs of the network sheet from the first'th on (1-based), left to
// right as the sheet offers them, up to the last'th (0: to the end): a tab
// with a check box has its first one ticked and Apply pressed, which the
// simulated recorder (or the tab's own check of what it would send)
// answers with a box, or takes; a tab without one is only shown. The tabs
// before the first are passed over. The tabs walked and the ones edited.
struct WalkedTabs {
    int walked = 0;
    int edited = 0;
};
WalkedTabs WalkTheNetworkTabs(ProgramOnXvfb& p, const char* language, int first, int last) {
    WalkedTabs done;
    const std::string name = std::string("network_xvfb_") + language;
    Screenshot frame, tab;
    EXPECT_TRUE(OpenFrame(p, name + "_" + std::to_string(first), language,
                          "Down Right Right Return", &frame));
    const RECT apply{744, 679, 854, 706}; // the pointer is not over it before it is pressed
    // Apply's left part, away from the pointer that pressed it.
    const RECT applyLeft{746, 681, 795, 704};

    if (!OpenEntry(p, frame, kNetworkEntry, RECT{272, 130, 974, 640}, &tab)) {
        ADD_FAILURE() << "no network sheet";
        return done;
    }
    for (int index = 1; last == 0 || index <= last; ++index) {
        Screenshot next;
        if (index >= first) {
            ++done.walked;
            const std::string shot = name + "_tab" + std::to_string(index);
            Keep(tab, shot + ".png");
            if (const std::optional<POINT> box = UntickedBox(tab)) {
                Screenshot ticked;
                EXPECT_EQ(p.Click(box->x, box->y, 1), 0);
                const auto offered = [&](const Screenshot& s) {
                    return !BoxShown(s) && Changed(tab, s, apply) > 30;
                };
                // A box may say first what the tick means (closed with Enter).
                if (!p.WaitUntilShown(
                        [&](const Screenshot& s) { return BoxShown(s) || offered(s); }, &ticked)) {
                    ADD_FAILURE() << "tab " << index << ": Apply was not offered";
                    return done;
                }
                if (BoxShown(ticked)) {
                    Keep(ticked, shot + "_ticked.png");
                    EXPECT_EQ(p.Keys("Return"), 0);
                    if (!p.WaitUntilShown(offered, &ticked)) {
                        ADD_FAILURE() << "tab " << index << ": Apply was not offered";
                        return done;
                    }
                }
                if (!ApplyIsAnswered(p, 799, 692, shot + "_applied.png", &tab, applyLeft)) {
                    ADD_FAILURE() << "tab " << index << ": no answer to Apply";
                    return done;
                }
                ++done.edited;
                EXPECT_TRUE(p.Shoot(&tab));
            }
        }
        // A tab passed over needs only to be the chosen one.
        if (!NextTab(p, tab, &next, index + 1 >= first)) break;
        tab = next;
    }
    p.ExpectCleanClose();
    return done;
}

// The simulated recorder's sheet has TCP/IP, PPPoE, DDNS, NTP, e-mail, SNMP,
// UPnP and more settings; the walk is cut in four so that each part keeps
// within one test's time bound: TCP/IP and PPPoE, DDNS and NTP, e-mail and
// SNMP, then UPnP, the more settings and any tab after them. Every tab but
// e-mail and SNMP has a check box for certain; those two are edited where
// their pages have one.
struct NetworkPart {
    int first, last;    // 1-based; last 0: to the end
    int walked, edited; // today's (the edited ones, and the last part's, at least)
};
constexpr NetworkPart kFirstTabs{1, 2, 2, 2};
constexpr NetworkPart kSecondTabs{3, 4, 2, 2};
constexpr NetworkPart kThirdTabs{5, 6, 2, 0};
constexpr NetworkPart kLastTabs{7, 0, 2, 2};

void WalkNetworkPart(const char* language, const NetworkPart& part) {
    ProgramOnXvfb p;
    if (const std::string why = p.Unavailable(); !why.empty()) GTEST_SKIP() << why;
    const WalkedTabs done = WalkTheNetworkTabs(p, language, part.first, part.last);
    // Tabs other recorders (or later versions) add are walked too.
    if (part.last != 0)
        EXPECT_EQ(done.walked, part.walked);
    else
        EXPECT_GE(done.walked, part.walked);
    EXPECT_GE(done.edited, part.edited);
}

TEST(NetworkWalkXvfbEnglish, EditsAndAppliesTheFirstTabs) {
    WalkNetworkPart("en", kFirstTabs);
}

TEST(NetworkSecondWalkXvfbEnglish, EditsAndAppliesTheSecondTabs) {
    WalkNetworkPart("en", kSecondTabs);
}

TEST(NetworkThirdWalkXvfbEnglish, EditsAndAppliesTheThirdTabs) {
    WalkNetworkPart("en", kThirdTabs);
}

TEST(NetworkLastWalkXvfbEnglish, EditsAndAppliesTheLastTabs) {
    WalkNetworkPart("en", kLastTabs);
}

TEST(NetworkWalkXvfbChinese, EditsAndAppliesTheFirstTabs) {
    WalkNetworkPart("zh", kFirstTabs);
}

TEST(NetworkSecondWalkXvfbChinese, EditsAndAppliesTheSecondTabs) {
    WalkNetworkPart("zh", kSecondTabs);
}

TEST(NetworkThirdWalkXvfbChinese, EditsAndAppliesTheThirdTabs) {
    WalkNetworkPart("zh", kThirdTabs);
}

TEST(NetworkLastWalkXvfbChinese, EditsAndAppliesTheLastTabs) {
    WalkNetworkPart("zh", kLastTabs);
}

} // namespace
