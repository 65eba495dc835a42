// The string-check dialog: its controls, stepping by hand and on the timer
// through windows and languages, the screenshot on a right click, and the
// tour that runs it all once with a picture of every window.
#include "app/tools/strcheck.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <vector>

#include "app/common/layout.h"
#include "app/common/modal_dialog.h"
#include "app/common/page_background.h"
#include "app/common/window_tail.h"
#include "app/core/display_state.h"
#include "app/core/live_view.h"
#include "app/core/live_view_popups.h"
#include "app/core/start_guide.h"
#include "base/display_model.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/scrollwnd.h"
#include "ov/ctrl/static.h"
#include "ov/dialog.h"
#include "ov/etcfile.h"
#include "ov/font.h"
#include "ov/input.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/preview.h"
#include "ov/resource.h"
#include "ov/timer.h"
#include "ov/window.h"
#include "sim/device.h"

namespace {

constexpr const char* kSection = "strcheck";
constexpr int kDialogWidth = 800, kDialogHeight = 600;
constexpr DWORD kLabelStyle =
    WSTYLE_CHILD | WSTYLE_VISIBLE | STATIC_STYLE_NOTIFY | STATIC_TYPE_FRAMED_TEXT;
constexpr DWORD kComboStyle =
    WSTYLE_CHILD | WSTYLE_VISIBLE | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
constexpr DWORD kComboExStyle = WEXSTYLE_CORNER_TOP_RIGHT | WEXSTYLE_CORNER_BOTTOM_RIGHT;
constexpr DWORD kCheckBoxStyle =
    WSTYLE_CHILD | WSTYLE_VISIBLE | BUTTON_STYLE_EDIT_FRAME | BUTTON_TYPE_AUTO_CHECKBOX;
constexpr DWORD kButtonStyle = WSTYLE_CHILD | WSTYLE_VISIBLE | BUTTON_STYLE_NOTIFY;
constexpr DWORD kTextWindowStyle = WSTYLE_CHILD | WSTYLE_VISIBLE | WSTYLE_BORDER;
constexpr DWORD kTextStyle = WSTYLE_CHILD | WSTYLE_VISIBLE | STATIC_TYPE_LEFT;
constexpr int kRowWidth = 784;
constexpr int kComboWidth = 260;
constexpr int kCheckBoxWidth = 28;
constexpr int kTextInset = 8;
// Seconds on offer. FillCombos uses each value as the item's number as well, so the selection read
// back from the box is already the interval.
constexpr std::array<int, 6> kIntervals = {1, 2, 3, 4, 5, 10};
// Has to be one of kIntervals, because FillCombos selects the item by this value.
constexpr int kDefaultInterval = 5;
// Timer steps of 100 ms per second, and the tour's step.
constexpr int kStepsPerSecond = 10;
// One step is 100 ms per text, against 5 * 10 = 50 steps for the default interval by hand.
constexpr int kTourSteps = 1;
constexpr int kChineseId = 2;

// State of the one open dialog. window indexes sections; string indexes the first count entries of
// indexes, which in turn index records. With indexes {2, 5} and count 2, string 1 shows the
// caption of records[5]. InitDialog resets the stepping fields, so settings that must outlive a
// reopen travel in Resume.
struct Tool {
    HWND dialog = HWND_INVALID;
    int window = 0;
    int string = 0;
    int count = 0;
    int shots = 0;
    int checkAll = 0;
    int autoStep = 0;
    int interval = kDefaultInterval;
    std::vector<std::string> sections;
    std::vector<ControlResource> records; // of the current window
    // Positions in records; entries from count on are zero and mean nothing.
    std::array<int, kStrcheckMaxStrings> indexes{};
    // Tells End to save the language setting once the dialog has been ended.
    bool languagePending = false;
    // Read by strcheck_open after the modal loop, which then posts the message for the next
    // opening.
    bool reopen = false;
};

// What a reopen after an automatic language step carries over.
struct Resume {
    // InitDialog uses the other two fields only while this is set, and clears it, so they apply to
    // a single reopen.
    bool pending = false;
    int checkAll = 0;
    int interval = kDefaultInterval;
};

// The tour outlives single dialogs, as each language gets a new one. requested is set from
// outside, running when the live view is ready, finished after the last language; finished stays
// set so that the live view does not start a second tour.
struct Tour {
    bool requested = false;
    bool running = false;
    bool finished = false;
    int shots = 0;
    uint32_t languagesDone = 0; // bit per language index
};

Tool g_tool;
Resume g_resume;
Tour g_tour;

int Display() {
    return CurrentDisplayIndex;
}

int WindowCount() {
    return static_cast<int>(g_tool.sections.size());
}

int LanguageIndex() {
    return LanguageIdToIndex(SystemInfo.language);
}

// The language the automatic steps go on to after the last window; -1 at the
// end. The tour takes every language the program holds that it has not
// shown yet. By hand the steps skip Chinese: its fonts are only there when
// the recorder starts in it.
int NextLanguageIndex() {
    if (g_tour.running) {
        // Marks the language just shown before looking for the lowest unmarked one. With three
        // languages and a start at index 2 the mask goes 100, 101, 111 in binary and the results
        // are 0, 1 and -1. The shift needs an index from 0 to 31.
        g_tour.languagesDone |= 1u << LanguageIndex();
        for (int i = 0; i < BUILTIN_LANGUAGE_COUNT; ++i)
            if (!(g_tour.languagesDone & (1u << i))) return i;
        return -1;
    }
    int next = LanguageIndex() + 1;
    // The range check comes after this skip, so it also covers Chinese being the last language.
    // There is no wrap: languages before the current one are not visited by hand.
    if (LanguageIndexToId(next) == kChineseId) ++next;
    return next < BUILTIN_LANGUAGE_COUNT ? next : -1;
}

// The fallback serves both a missing layout record and a record without a caption.
const char* Caption(const char* key, const char* fallback) {
    const ControlResource* r = layout_record(kSection, key);
    return r && r->caption ? r->caption : fallback;
}

// ---- Sections and texts.

bool ReadSections() {
    // The clamp keeps a negative count from turning into a huge size_t below.
    const int count = std::clamp(SystemInfo.window_count, 0, MAX_RES_WINDOWS);
    std::vector<std::array<char, LEN_WINDOW_NAME>> names(static_cast<size_t>(count));
    // The vector is one block of fixed-size rows, the shape the list functions fill.
    auto* list = reinterpret_cast<char(*)[LEN_WINDOW_NAME]>(names.data());
    const int read = hOvEtc ? ListWindowSectionsFromEtc(count, list, MainDisplayIndex)
                            : ListWindowSectionsFromFile(count, list);
    // Emptied before the result is checked: after a failure WindowCount() is 0 and each search for
    // texts ends at once, instead of running over old names.
    g_tool.sections.clear();
    if (count == 0 || read != 0) return false;
    for (const auto& name : names)
        g_tool.sections.emplace_back(name.data());
    return true;
}

// An unknown window, a count of zero or less and a failed copy all give an empty list, which
// callers see as a window without texts. Here 0 from the copy means failure, while the list calls
// in ReadSections return 0 for success.
std::vector<ControlResource> WindowRecords(int w) {
    const WindowResource* window = GetWindowResource(w);
    const int n = window ? std::max(window->control_count, 0) : 0;
    std::vector<ControlResource> records(static_cast<size_t>(n));
    if (n > 0 && CopyWindowControlResources(w, n, records.data()) == 0) records.clear();
    return records;
}

// Works on its own copy and a scratch array, so searching other windows leaves the records and
// indexes of the shown one alone. The result depends on checkAll, so set that first.
int CountTexts(int w) {
    const std::vector<ControlResource> records = WindowRecords(w);
    std::array<int, kStrcheckMaxStrings> scratch{};
    return strcheck_collect(records.data(), static_cast<int>(records.size()), g_tool.checkAll,
                            scratch.data(), kStrcheckMaxStrings);
}

// Replaces records and indexes together, since the indexes are positions in exactly these records.
// It leaves window and string alone; the caller sets them to match.
void CollectWindow(int w) {
    g_tool.records = WindowRecords(w);
    g_tool.indexes.fill(0);
    g_tool.count = strcheck_collect(g_tool.records.data(), static_cast<int>(g_tool.records.size()),
                                    g_tool.checkAll, g_tool.indexes.data(), kStrcheckMaxStrings);
}

// The first window from w on (step +1 or -1) that has texts; -1 when none.
int FindWindowWithTexts(int w, int step) {
    for (; w >= 0 && w < WindowCount(); w += step)
        if (CountTexts(w) > 0) return w;
    return -1;
}

// Collects the window found from w on; the current window stays when none is.
bool CollectFrom(int w, int step) {
    const int found = FindWindowWithTexts(w, step);
    if (found < 0) {
        // Collected again even though the window stays, because checkAll may have changed since
        // the last time and the old indexes would then be out of date.
        CollectWindow(g_tool.window);
        return false;
    }
    g_tool.window = found;
    CollectWindow(found);
    return true;
}

// Being at string 0 is not enough: an earlier window with texts still leaves somewhere to go back
// to.
bool AtFirstText() {
    return g_tool.string <= 0 && FindWindowWithTexts(g_tool.window - 1, -1) < 0;
}

bool AtLastText() {
    // In a window without texts count - 1 is -1, so string 0 already counts as past its end and
    // only later windows matter.
    return g_tool.string >= g_tool.count - 1 && FindWindowWithTexts(g_tool.window + 1, 1) < 0;
}

// ---- Controls.

HWND Item(intptr_t id) {
    return GetDlgItem(g_tool.dialog, id);
}

// At once rather than queued: a disabled box would refuse the uncheck that
// may follow.
void Enable(intptr_t id, bool enable) {
    SendMessage(Item(id), WMSG_ENABLE, enable ? 1 : 0, 0);
}

void Show(intptr_t id, bool show) {
    ShowWindow(Item(id), show ? SW_SHOW : SW_HIDE);
}

void SetCheck(intptr_t id, int state) {
    SendMessage(Item(id), BUTTON_SET_CHECK, static_cast<WPARAM>(state), 0);
}

// The text control is a child of the scroll window, not of the dialog, so the scroll window is
// asked for it.
HWND TextControl() {
    return static_cast<HWND>(
        SendMessage(Item(kStrcheckTextWindow), SCROLLWND_GET_CONTROL, kStrcheckText, 0));
}

void ShowText() {
    const HWND text = TextControl();
    if (!text || text == HWND_INVALID) return;
    // Cleared first, so that a window without texts, or an index out of range below, leaves the
    // area blank rather than showing the previous text.
    SendMessage(text, WMSG_SET_TEXT, 0, reinterpret_cast<LPARAM>(""));
    if (g_tool.string < 0 || g_tool.string >= g_tool.count) return;
    const size_t record = static_cast<size_t>(g_tool.indexes[static_cast<size_t>(g_tool.string)]);
    if (record >= g_tool.records.size()) return;
    // The filled string is local; SendMessage handles the text before returning, so the pointer is
    // valid for as long as it is used.
    const std::string filled = strcheck_fill_placeholders(g_tool.records[record].caption);
    SendMessage(text, WMSG_SET_TEXT, 0, reinterpret_cast<LPARAM>(filled.c_str()));
}

// Set g_tool.window before calling this. The box may report the new selection as a change, and
// ChangeWindow drops the report only because it equals the current window.
void ShowWindowName() {
    SendMessage(Item(kStrcheckWindowCombo), COMBO_SET_CUR_INDEX, static_cast<WPARAM>(g_tool.window),
                0);
}

// The automatic box divides the controls: ticked, it enables the interval, Start and Stop;
// unticked, Previous and Next, each only if there is a text that way. The searches behind those
// two are skipped while automatic is on.
void UpdateButtons() {
    const bool automatic = g_tool.autoStep != 0;
    Enable(kStrcheckIntervalCombo, automatic);
    Enable(kStrcheckStart, automatic);
    Enable(kStrcheckStop, automatic);
    Enable(kStrcheckPrevious, !automatic && !AtFirstText());
    Enable(kStrcheckNext, !automatic && !AtLastText());
}

void CreateRow(const char* key, const char* fallback, intptr_t labelId, const char* cls,
               DWORD style, DWORD exStyle, intptr_t id, int controlWidth, int y) {
    const ControlResource* r = layout_record(kSection, key);
    const int x = r ? r->x : kTextInset;
    const int h = r ? r->h : 28;
    // The label takes ctrl_scale_label tenths of the row, and the control starts where it ends. A
    // scale of 4 gives 4 * 784 / 10 = 313; multiplying first keeps the integer division from
    // losing more than a fraction.
    const int labelWidth = live_view_values().ctrl_scale_label * kRowWidth / 10;
    CreateWindowEx("static", Caption(key, fallback), kLabelStyle, 0, labelId, x, y, labelWidth, h,
                   g_tool.dialog, 0);
    CreateWindowEx(cls, "", style, exStyle, id, x + labelWidth, y, controlWidth, h, g_tool.dialog,
                   0);
}

int RowY(const char* key, int fallback) {
    const ControlResource* r = layout_record(kSection, key);
    return r ? r->y : fallback;
}

void CreateButton(const char* key, const char* fallback, intptr_t id, int clientHeight) {
    const ControlResource* r = layout_record(kSection, key);
    const int x = r ? r->x : 0, w = r ? r->w : 120, h = r ? r->h : 30;
    // The layout's y for buttons counts upwards from the bottom edge: 40 in a client area 600 high
    // puts the top at 560.
    const int up = r ? r->y : 40;
    CreateWindowEx("button", Caption(key, fallback), kButtonStyle, 0, id, x, clientHeight - up, w,
                   h, g_tool.dialog, 0);
}

void CreateControls() {
    const HWND d = g_tool.dialog;
    RECT client{};
    GetClientRect(d, &client);
    const int clientHeight = client.bottom - client.top;

    CreateRow("interval", "Time Interval", kStrcheckIntervalLabel, "combobox", kComboStyle,
              kComboExStyle, kStrcheckIntervalCombo, kComboWidth, RowY("interval", 10));
    CreateRow("checkall", "Check all string", kStrcheckCheckAllLabel, "button", kCheckBoxStyle, 0,
              kStrcheckCheckAllBox, kCheckBoxWidth, RowY("checkall", 40));
    CreateRow("language", "Language", kStrcheckLanguageLabel, "combobox", kComboStyle,
              kComboExStyle, kStrcheckLanguageCombo, kComboWidth, RowY("language", 70));
    CreateRow("windows", "Windows", kStrcheckWindowLabel, "combobox", kComboStyle, kComboExStyle,
              kStrcheckWindowCombo, kComboWidth, RowY("windows", 100));
    CreateRow("autocheck", "Auto Check", kStrcheckAutoLabel, "button", kCheckBoxStyle, 0,
              kStrcheckAutoBox, kCheckBoxWidth, RowY("autocheck", 130));

    const ControlResource* description = layout_record(kSection, "description");
    CreateWindowEx("static", Caption("description", "Description:"), kLabelStyle, 0,
                   kStrcheckDescription, kTextInset, description ? description->y : 168, kRowWidth,
                   description ? description->h : 26, d, 0);
    const ControlResource* area = layout_record(kSection, "text");
    const int areaW = area ? area->w : kRowWidth, areaH = area ? area->h : 280;
    const HWND scroll =
        CreateWindowEx(SCROLLWND_CLASS_NAME, "", kTextWindowStyle, 0, kStrcheckTextWindow,
                       kTextInset, area ? area->y : 198, areaW, areaH, d, 0);
    // The inset is taken off three times, once for the position and twice as room at the far side.
    // In the fallback area of 784 by 280 the text gets 760 by 256, with 16 free at the right and
    // bottom.
    const ControlTemplate text{"static",
                               kTextStyle | STATIC_STYLE_MULTILINE,
                               kTextInset,
                               kTextInset,
                               areaW - 3 * kTextInset,
                               areaH - 3 * kTextInset,
                               kStrcheckText,
                               "",
                               0,
                               0};
    SendMessage(scroll, SCROLLWND_ADD_CONTROLS, 1, reinterpret_cast<LPARAM>(&text));

    CreateButton("start", "Start", kStrcheckStart, clientHeight);
    CreateButton("stop", "Stop", kStrcheckStop, clientHeight);
    // Start and Stop are shown in turn; the functions of those names swap them.
    Show(kStrcheckStop, false);
    CreateButton("previous", "Previous", kStrcheckPrevious, clientHeight);
    CreateButton("next", "Next", kStrcheckNext, clientHeight);
    CreateButton("cancel", "Cancel", kStrcheckCancel, clientHeight);
}

void FillCombos() {
    // Items are numbered by language index, not id, so ChangeLanguage has to convert the selection
    // with LanguageIndexToId.
    const HWND languages = Item(kStrcheckLanguageCombo);
    for (int i = 0; i < BUILTIN_LANGUAGE_COUNT; ++i) {
        // Enough for the longest int: 4 letters, 11 characters and the terminator make 16.
        char key[16];
        snprintf(key, sizeof key, "lang%d", i);
        SendMessage(languages, COMBO_ADD_STRING, static_cast<WPARAM>(i),
                    reinterpret_cast<LPARAM>(Caption(key, GetLanguageBoxName(i))));
    }
    SendMessage(languages, COMBO_SET_CUR_INDEX, static_cast<WPARAM>(LanguageIndex()), 0);

    // The item number is the window's index in sections, the same number GetWindowResource takes,
    // so ChangeWindow needs no lookup.
    const HWND windows = Item(kStrcheckWindowCombo);
    for (int i = 0; i < WindowCount(); ++i)
        SendMessage(windows, COMBO_ADD_STRING, static_cast<WPARAM>(i),
                    reinterpret_cast<LPARAM>(g_tool.sections[static_cast<size_t>(i)].c_str()));
    ShowWindowName();

    const HWND intervals = Item(kStrcheckIntervalCombo);
    const char* unit = Caption("second_unit", "s");
    char item[32];
    for (int seconds : kIntervals) {
        snprintf(item, sizeof item, "%d%s", seconds, unit);
        SendMessage(intervals, COMBO_ADD_STRING, static_cast<WPARAM>(seconds),
                    reinterpret_cast<LPARAM>(item));
    }
    SendMessage(intervals, COMBO_SET_CUR_INDEX, static_cast<WPARAM>(g_tool.interval), 0);
}

// ---- Stepping.

void Start() {
    // Without the automatic box ticked there is nothing to start.
    if (!g_tool.autoStep) return;
    // The timer counts in 100 ms: an interval of 5 gives 50 steps.
    const int steps = g_tour.running ? kTourSteps : g_tool.interval * kStepsPerSecond;
    // A running timer is removed first, so it restarts with the current interval.
    if (IsTimerInstalled(g_tool.dialog, kStrcheckTimer)) KillTimer(g_tool.dialog, kStrcheckTimer);
    SetTimer(g_tool.dialog, kStrcheckTimer, static_cast<unsigned>(steps));
    // Locked while the timer runs, so that the operator does not change window, language or
    // interval under it. Stop unlocks the same four.
    for (intptr_t id :
         {kStrcheckIntervalCombo, kStrcheckLanguageCombo, kStrcheckWindowCombo, kStrcheckAutoBox})
        Enable(id, false);
    Show(kStrcheckStop, true);
    Show(kStrcheckStart, false);
}

void Stop() {
    if (IsTimerInstalled(g_tool.dialog, kStrcheckTimer)) KillTimer(g_tool.dialog, kStrcheckTimer);
    Show(kStrcheckStop, false);
    Show(kStrcheckStart, true);
    for (intptr_t id :
         {kStrcheckIntervalCombo, kStrcheckLanguageCombo, kStrcheckWindowCombo, kStrcheckAutoBox})
        Enable(id, true);
    // Has to be 0 before UpdateButtons, which then disables the interval box just enabled above,
    // along with Start and Stop, and brings back Previous and Next where they lead somewhere.
    g_tool.autoStep = 0;
    SetCheck(kStrcheckAutoBox, 0);
    UpdateButtons();
}

void Previous() {
    if (--g_tool.string < 0) {
        // The step back left the window's first text. The search comes before any change, so that
        // with no earlier window only string needs putting back to 0.
        const int earlier = FindWindowWithTexts(g_tool.window - 1, -1);
        if (earlier >= 0) {
            g_tool.window = earlier;
            g_tool.shots = 0;
            CollectWindow(earlier);
            ShowWindowName();
            // Going backwards enters a window at its last text. CollectWindow has just set count,
            // and the search guarantees that it is above 0.
            g_tool.string = g_tool.count - 1;
        } else {
            g_tool.string = 0;
        }
    }
    UpdateButtons();
    ShowText();
}

// The next window with texts; false (nothing changed) when there is none.
bool NextWindow() {
    const int later = FindWindowWithTexts(g_tool.window + 1, 1);
    if (later < 0) return false;
    g_tool.window = later;
    g_tool.shots = 0;
    g_tool.string = 0;
    CollectWindow(later);
    ShowWindowName();
    return true;
}

void Next() {
    // Past the last text of the last window, string is pulled back: with count 3 it goes from 2 to
    // 3 and returns to 2. The lower bound 0 covers a window without texts, where count - 1 is -1.
    if (++g_tool.string >= g_tool.count && !NextWindow())
        g_tool.string = std::max(g_tool.count - 1, 0);
    UpdateButtons();
    ShowText();
}

void ChangeWindow() {
    const int chosen =
        static_cast<int>(SendMessage(Item(kStrcheckWindowCombo), COMBO_GET_CUR_INDEX, 0, 0));
    // Also stops the report that ShowWindowName can cause, which would otherwise throw the
    // position back to the first text.
    if (chosen == g_tool.window) return;
    // With no windows the upper bound would be -1, below the lower one, which std::clamp does not
    // allow; max keeps it at 0.
    g_tool.window = std::clamp(chosen, 0, std::max(WindowCount() - 1, 0));
    g_tool.shots = 0;
    g_tool.string = 0;
    // A chosen window without texts gives way to the next one that has some: choosing 3 may end at
    // 4, and the box is then set to 4. If none follows, the chosen window stays with an empty text
    // area.
    CollectFrom(g_tool.window, 1);
    ShowWindowName();
    UpdateButtons();
    ShowText();
}

int SaveShot() {
    if (g_tool.window < 0 || g_tool.window >= WindowCount()) return -1;
    // Raised before the name is built, so the first picture of a window is number 1. A failed save
    // uses up its number too, which keeps the tour from trying again in the same window.
    ++g_tool.shots;
    const std::string name = strcheck_shot_name(
        SystemInfo.language, g_tool.sections[static_cast<size_t>(g_tool.window)].c_str(),
        g_tool.shots);
    return strcheck_save_screen(name);
}

// Stores a new language and closes every window for it; the change is saved
// when the tool ends.
void SwitchLanguage(int id) {
    const int display = Display();
    // The settings, the display side and SystemInfo get the new id before apply_language_change
    // closes the windows, so what is built afterwards finds the new language.
    SetSettingsLanguageId(DisplaySettings, id);
    if (get_display_context(display)) sim_set_language_id(id);
    SystemInfo.language = id;
    apply_language_change();
}

// Closes the tool and opens it again once its loop has unwound, in language
// id when that differs from the current one.
void CloseAndReopen(int id, bool resumeAutomatic) {
    // Kept in a local because the language change can close the dialog, and End then resets
    // g_tool.dialog.
    const HWND dialog = g_tool.dialog;
    // This and g_resume are set before anything can close the dialog; strcheck_open and the next
    // InitDialog read them afterwards.
    g_tool.reopen = true;
    g_resume = Resume{resumeAutomatic, g_tool.checkAll, g_tool.interval};
    if (id != SystemInfo.language) {
        // Set before the switch, since End may run inside it and checks this flag to save the
        // language.
        g_tool.languagePending = true;
        SwitchLanguage(id);
    }
    // The switch may already have closed the dialog; otherwise it is closed here.
    if (IsWindow(dialog)) SendMessage(dialog, WMSG_CLOSE, 0, 0);
}

// A choice by hand reopens the dialog without resuming: pending stays false, so InitDialog starts
// with its defaults and automatic stepping off.
void ChangeLanguage() {
    const int item =
        static_cast<int>(SendMessage(Item(kStrcheckLanguageCombo), COMBO_GET_CUR_INDEX, 0, 0));
    const int id = LanguageIndexToId(std::clamp(item, 0, BUILTIN_LANGUAGE_COUNT - 1));
    // The combo box also reports the selection the set-up gave it: only a
    // different language is a choice.
    if (id != SystemInfo.language) CloseAndReopen(id, false);
}

void FinishTour() {
    // Set before the close: strcheck_open checks it when the loop ends, and then closes the live
    // view too.
    g_tour.finished = true;
    printf("strcheck: tour done, %d screenshots in %s\n", g_tour.shots,
           strcheck_shot_dir().c_str());
    // Output to a pipe or file may be buffered, and the program is about to close; flushing puts
    // the line out now.
    fflush(stdout);
    SendMessage(g_tool.dialog, WMSG_CLOSE, 0, 0);
}

void AutomaticStep() {
    // Taken before stepping, so the picture shows the window's first text, which has been up for
    // one timer step. shots goes back to 0 in each new window, which limits the tour to one
    // automatic picture per window; only saved ones count for the tour.
    if (g_tour.running && g_tool.shots == 0 && g_tool.count > 0 && SaveShot() == 0) ++g_tour.shots;
    // With count 3 the steps go from 0 to 1 to 2, and the following one moves to the next window,
    // where NextWindow sets string back to 0.
    if (g_tool.string + 1 < g_tool.count) {
        ++g_tool.string;
    } else if (!NextWindow()) {
        // The end of the last window: on to the next language the program holds.
        const int next = NextLanguageIndex();
        if (next >= 0) {
            CloseAndReopen(LanguageIndexToId(next), true);
        } else if (g_tour.running) {
            FinishTour();
        } else {
            Stop();
        }
        // The dialog may be closed by now, so ShowText below must not run.
        return;
    }
    ShowText();
}

// ---- Opening and closing.

void InitDialog(HWND dialog) {
    // Stored first, because the helpers below reach the controls through it while
    // DialogBoxIndirectParam has not returned yet.
    g_tool.dialog = dialog;
    g_tool.reopen = false;
    g_tool.languagePending = false;
    const int display = Display();
    // This call and the next four have their opposites in End. A change to one side needs the same
    // on the other, or the recorder keeps the setting after the tool closes.
    set_preview_mode(display, PREVIEW_MODE_STRATEGY);
    OutputSwitchAllowed = 0;
    EnableSwitchDispDev(0);
    set_idle_close_allowed(display, 0);
    SetPowerKeyDownFlag(1);
    g_tool.checkAll = g_tour.running ? 1 : 0;
    g_tool.string = 0;
    g_tool.interval = kDefaultInterval;
    g_tool.autoStep = g_tour.running ? 1 : 0;
    g_tool.window = 0;
    g_tool.shots = 0;
    g_tool.count = 0;
    g_tool.records.clear();
    // Comes after the defaults so that it overrides them. A tour takes this way too after its
    // first language.
    if (g_resume.pending) {
        g_tool.checkAll = g_resume.checkAll;
        g_tool.interval = g_resume.interval;
        g_tool.autoStep = 1;
        g_resume.pending = false;
    }
    // Done before the controls exist: FillCombos needs the section names and the window found, and
    // checkAll has to be final because it decides which texts count. If reading fails, the dialog
    // opens with an empty window list and no text.
    if (ReadSections()) CollectFrom(0, 1);

    CreateControls();
    FillCombos();
    SetCheck(kStrcheckAutoBox, g_tool.autoStep);
    SetCheck(kStrcheckCheckAllBox, g_tool.checkAll);
    UpdateButtons();
    ShowText();
    // Cancel is a button that neither Start nor UpdateButtons disables, so the focus is not lost
    // when stepping begins.
    SetFocusChild(Item(kStrcheckCancel));
    // After a language change this dialog is the window rebuilt in the new
    // language: the toolkit may draw frames and take keys again.
    SetLangSwitchState(0);
    // Last, because Start disables and swaps controls that have to exist by then.
    if (g_tool.autoStep) Start();
}

void End(HWND dialog) {
    // A second close, for example after a language change has already ended the dialog, stops here
    // and undoes nothing twice.
    if (dialog != g_tool.dialog) return;
    const int display = Display();
    SetPowerKeyDownFlag(0);
    set_idle_close_allowed(display, 1);
    OutputSwitchAllowed = 1;
    EnableSwitchDispDev(1);
    // From here on the dialog counts as ended: OnCommand compares against this, and the rest of
    // End uses its parameter instead.
    g_tool.dialog = HWND_INVALID;
    set_preview_mode(display, PREVIEW_MODE_LIVE);
    if (IsTimerInstalled(dialog, kStrcheckTimer)) KillTimer(dialog, kStrcheckTimer);
    EndDialog(dialog, 0);
    if (g_tool.languagePending) {
        g_tool.languagePending = false;
        save_language_setting();
    }
}

void OnClick(HWND dialog, int id) {
    switch (id) {
        case kStrcheckAutoBox:
            // Ticking the box only makes Start available; the timer waits for that button.
            g_tool.autoStep = SendMessage(Item(kStrcheckAutoBox), BUTTON_GET_CHECK, 0, 0) ? 1 : 0;
            UpdateButtons();
            break;
        case kStrcheckStart:
            Start();
            break;
        case kStrcheckStop:
            Stop();
            break;
        case kStrcheckPrevious:
            Previous();
            break;
        case kStrcheckNext:
            Next();
            break;
        case kStrcheckCancel:
            // Goes through the close message, so Cancel takes the same way out through End as the
            // other closings.
            SendMessage(dialog, WMSG_CLOSE, 0, 0);
            break;
        case kStrcheckCheckAllBox:
            g_tool.checkAll =
                SendMessage(Item(kStrcheckCheckAllBox), BUTTON_GET_CHECK, 0, 0) ? 1 : 0;
            // Another choice of texts renumbers them, so the old position means nothing.
            // CollectFrom may also move on to a later window, which is why the window box is set
            // again.
            g_tool.string = 0;
            CollectFrom(g_tool.window, 1);
            ShowWindowName();
            UpdateButtons();
            ShowText();
            break;
        default:
            break;
    }
}

// True when the command ended the dialog.
bool OnCommand(HWND dialog, WPARAM wParam) {
    // The low word holds the control's id and the high word what happened to it.
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    switch (id) {
        case kStrcheckLanguageCombo:
            if (code == COMBO_NOTE_CHANGED) ChangeLanguage();
            break;
        case kStrcheckWindowCombo:
            if (code == COMBO_NOTE_CHANGED) ChangeWindow();
            break;
        case kStrcheckIntervalCombo:
            if (code == COMBO_NOTE_CHANGED)
                g_tool.interval = static_cast<int>(
                    SendMessage(Item(kStrcheckIntervalCombo), COMBO_GET_CUR_INDEX, 0, 0));
            break;
        default:
            // Buttons and boxes act on clicks, not on their focus notes.
            if (code == BUTTON_NOTE_CLICKED) OnClick(dialog, id);
            break;
    }
    // A command can close the dialog before it returns, and End then resets g_tool.dialog. The
    // caller must not pass the message on for a window that has ended.
    return g_tool.dialog != dialog;
}

constexpr window_tail kTail{window_kind::modal_dialog, paint_page_background};

LRESULT StrcheckProc(HWND dialog, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_INIT_DIALOG:
            InitDialog(dialog);
            return 0;
        case WMSG_COMMAND:
            if (OnCommand(dialog, wParam)) return 0;
            break;
        case WMSG_TIMER:
            // Timer messages with another id are consumed without a step.
            if (static_cast<int>(wParam) == kStrcheckTimer) AutomaticStep();
            return 0;
        case WMSG_RBUTTON_DOWN:
            SaveShot();
            return 0;
        case WMSG_CLOSE:
            // The one place that calls End; Cancel, the end of the tour and a reopen send this
            // message to get here.
            End(dialog);
            return 0;
        default:
            break;
    }
    return window_tail_proc(kTail, dialog, message, wParam, lParam);
}

} // namespace

void strcheck_request_tour(int on) {
    // Starting from a fresh state also clears finished and the languages done, so a tour can be
    // asked for again after an earlier one.
    g_tour = Tour{};
    g_tour.requested = on != 0;
    // A recorder started in Chinese has the fonts of both languages.
    if (on) sim_set_language_id(kChineseId);
    // The tour runs unattended: no start guide waits for an operator.
    set_start_guide_override(on ? 0 : -1);
}

bool strcheck_tour_asked(int argc, char** argv) {
    // Starts at 1 because argv[0] is the program's name, and stops early at a null entry.
    for (int i = 1; i < argc && argv && argv[i]; ++i)
        if (strcmp(argv[i], kStrcheckTourSwitch) == 0) return true;
    return false;
}

void strcheck_on_live_view_ready(HWND live_view) {
    // Further calls while the tour runs or after it has finished do nothing, so one request gives
    // one tour.
    if (!g_tour.requested || g_tour.running || g_tour.finished) return;
    g_tour.running = true;
    // Posted rather than opened here, so this call returns before the modal loop begins.
    PostMessage(live_view, kMsgStringCheck, 0, 0);
}

HWND strcheck_dialog(void) {
    return g_tool.dialog;
}

int strcheck_window_index(void) {
    return g_tool.window;
}

// Reads back from the control, so the result has its placeholders filled in as on screen. It is
// empty when no dialog is open.
std::string strcheck_shown_text(void) {
    const HWND text = g_tool.dialog != HWND_INVALID ? TextControl() : HWND_INVALID;
    if (!text || text == HWND_INVALID) return {};
    std::array<char, kStrcheckTextSize> buffer{};
    GetWindowText(text, buffer.data(), static_cast<int>(buffer.size()));
    return buffer.data();
}

// Still valid after the tour has ended, until the next strcheck_request_tour resets it.
int strcheck_tour_shots(void) {
    return g_tour.shots;
}

extern "C" int strcheck_open(HWND live_view) {
    // One dialog at a time, as its state is a single global; a second call is refused with -1.
    if (g_tool.dialog != HWND_INVALID) return -1;
    if (IsWindow(live_view) && !IsWindowEnabled(live_view)) EnableWindow(live_view, TRUE);
    DialogTemplate t{};
    t.dwStyle = kModalDialogStyle;
    t.dwExStyle = kModalDialogExStyle;
    t.caption = Caption("win_strcheck", "String Check");
    const ControlResource* r = layout_record(kSection, "win_strcheck");
    t.w = r ? r->w : kDialogWidth;
    t.h = r ? r->h : kDialogHeight;
    t.x = r ? r->x : 0;
    t.y = r ? r->y : 0;
    // Layout values and fallbacks are both in design units, so they are scaled to the current
    // display here, after either has been chosen.
    ScaleDesignX(&t.x, &t.w, Display());
    ScaleDesignY(&t.y, &t.h, Display());
    // Returns only when the dialog has ended; InitDialog, all stepping and End run inside this
    // call.
    const int result = DialogBoxIndirectParam(&t, live_view, StrcheckProc, 0);
    // Whatever ended the loop, the window is gone now.
    g_tool.dialog = HWND_INVALID;
    // Only now that the old loop has unwound may the next one start.
    if (g_tool.reopen) {
        // Cleared before posting, so one request gives one reopening. The message is handled after
        // this function has returned, which keeps the loops from nesting with each language.
        g_tool.reopen = false;
        PostMessage(live_view, kMsgStringCheck, 0, 0);
    } else if (g_tour.running && g_tour.finished) {
        // finished stays set, so a live view that becomes ready later does not begin the tour
        // again.
        g_tour.running = false;
        PostMessage(live_view, WMSG_CLOSE, 0, 0);
    }
    return result;
}
