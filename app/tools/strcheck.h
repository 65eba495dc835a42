// The string-check tool: a developer's dialog over the live view that walks
// every window section of the layout, shows each text of the chosen language
// with its placeholders filled in, by hand or stepping on a timer through all
// languages, and saves screenshots of the display. Started with the tour
// switch, it is the screenshot tour of every window: one picture per window
// and language, then the program ends.
#pragma once

#include <cstdint>
#include <string>

#include "ov/resource.h"
#include "ov/types.h"

// The stepping timer of the dialog.
constexpr int kStrcheckTimer = 0x2FFA;
// Texts collected of one window; the rest of a larger window is left out.
constexpr int kStrcheckMaxStrings = 350;
// Room of the placeholder filler's result, terminator included.
constexpr size_t kStrcheckTextSize = 1024;
// Longest screenshot file name (without its directory).
constexpr size_t kStrcheckShotNameMax = 100;
// The setting of section "simulator" naming the screenshot directory, and its
// default (relative to the working directory).
constexpr const char* kStrcheckShotDirKey = "strcheck_shot_dir";
constexpr const char* kStrcheckDefaultShotDir = "strcheck/";
// The command-line switch that runs the screenshot tour.
constexpr const char* kStrcheckTourSwitch = "--strcheck-tour";

// Control ids of the dialog.
enum : int {
    kStrcheckLanguageCombo = 65520,
    kStrcheckWindowCombo = 65521,
    kStrcheckIntervalCombo = 65522,
    kStrcheckAutoBox = 65523,
    kStrcheckDescription = 65524,
    kStrcheckTextWindow = 65525,
    kStrcheckStart = 65526,
    kStrcheckStop = 65527,
    kStrcheckPrevious = 65528,
    kStrcheckNext = 65529,
    kStrcheckCancel = 65530,
    kStrcheckCheckAllBox = 65531,
    kStrcheckText = 65532, // the static inside the text window
    kStrcheckLanguageLabel = 65776,
    kStrcheckWindowLabel = 65777,
    kStrcheckIntervalLabel = 65778,
    kStrcheckAutoLabel = 65779,
    kStrcheckCheckAllLabel = 65787,
};

// Every "%d", then every "%s", then every "%x" of caption replaced by a
// sample ("1234TEST", "abcdTEST", "TESTTEST"); a pass whose result would not
// fit kStrcheckTextSize leaves its input as it was.
std::string strcheck_fill_placeholders(const char* caption);

// Record indexes (into records) of the texts to show: every record with
// check_all, else the hint records ("hint", "hint_i", "hint_q", "hint_e",
// "hint_w", any case). At most capacity are written; the number written.
int strcheck_collect(const ControlResource* records, int count, int check_all, int* indexes,
                     int capacity);

// The name a screenshot file uses for a language id ("English", ...);
// "ENGLISH" for other ids up to 254, null above.
const char* strcheck_language_name(int id);

// A section name made safe as part of a file name: no "/", "\" or "..",
// no control characters; "window" when nothing is left.
std::string strcheck_safe_file_part(const char* name);

// The screenshot file name for a language, section and count, at most
// kStrcheckShotNameMax characters; empty when the language has no name.
std::string strcheck_shot_name(int language_id, const char* section, int count);

// The screenshot directory: the setting, else the default; tests point it
// somewhere else (null returns to the setting).
std::string strcheck_shot_dir();
void strcheck_set_shot_dir(const char* dir);

// Saves the current display's screen buffer as a BMP file into the
// screenshot directory (made when missing); 0, or -1 with a line on
// standard error.
int strcheck_save_screen(const std::string& name);

// The tour: asked for by the command-line switch before the toolkit starts
// (it starts the recorder in Chinese, whose fonts cover English too), begun
// when the live view is ready, in the language the recorder starts in, then
// every other language. strcheck_tour_shots counts the pictures it saved.
void strcheck_request_tour(int on);
void strcheck_on_live_view_ready(HWND live_view);
int strcheck_tour_shots(void);
// True when the arguments hold the tour switch.
bool strcheck_tour_asked(int argc, char** argv);

// What the open dialog shows: its window (HWND_INVALID when closed), the
// index of the current window section and the text shown.
HWND strcheck_dialog(void);
int strcheck_window_index(void);
std::string strcheck_shown_text(void);

extern "C" {
// Opens the tool over the live view (a modal dialog); the dialog's end value.
int strcheck_open(HWND live_view);
}
