// What the window-resource files share: the tables, the reader of layout
// sections and the caption helpers.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <functional>
#include <unordered_map>
#include <vector>

#include "gui/kernel/window_resource.h"
#include "ov/etcfile.h"
#include "ov/resource.h"

namespace winres {

// The windows that also have a layout on the auxiliary output.
constexpr const char* kAuxWindows[] = {
    "login",          "defaultpasswd", "newfolder", "mainmenu", "playback",  "preview",
    "addipc",         "ptzcontrol",    "ptzmenu",   "ptzset",   "setpasswd", "lock",
    "alarmexception", "commons",       "panelopen", "sidebar",  "ptzstatus",
};
constexpr int kMaxLanguages = 2;

// Copies at most size - 1 characters and terminates.
void CopyCut(char* out, size_t size, std::string_view text);
std::string Lower(std::string_view text);
bool EqualNoCase(std::string_view a, std::string_view b);
bool IsHintValue(const char* value);
// Whether a window also has a layout on the auxiliary output (kAuxWindows).
bool IsAuxWindow(std::string_view name);

// Hashing that lets the maps be searched with a string_view.
struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using NameMap = std::unordered_map<std::string, int, KeyHash, std::equal_to<>>;

// Bitmap records whose pictures are decoded on first use: most windows are
// never opened, so start-up reads only the names and files of their pictures.
struct BitmapList {
    std::vector<BitmapResource> records;
    // The file of each record's picture while it waits for its first use;
    // empty once decoded (or tried) and for records without a picture.
    std::vector<std::string> files;
};

// One table of controls and bitmaps (the main or the auxiliary output's).
struct LayoutTable {
    // Window-list index of each window of this table, in table order.
    std::vector<int> windowOf;
    std::vector<int> controlCount;
    std::vector<int> firstControl;
    std::vector<int> bitmapCount;
    std::vector<int> firstBitmap;
    std::vector<ControlResource> controls;
    // Captions read from language files, owned per record (null otherwise).
    std::vector<std::unique_ptr<char[]>> ownedCaptions;
    BitmapList bitmaps;
    // Lower-case "window\x1fcontrol" to the first record of that name.
    NameMap index;
    // Table position of a window-list index, -1 when the window is not in it.
    int PositionOf(int window) const;
    void BuildIndex(const std::vector<std::string>& windowNames, bool caseless);
    void Clear();
};

struct Tables {
    bool loaded = false;
    bool languageLoaded = false;
    int languageCount = 1;
    std::vector<std::string> windowNames;
    NameMap windowIndex; // lower-case name, first wins
    std::vector<WindowResource> windows;
    LayoutTable main;
    bool hasAux = false;
    LayoutTable aux;
    BitmapList special;
    BitmapList auxSpecial;
    bool auxSpecialOwn = false;
};
Tables& State();

// The window-list index of a name (any letter case), -1 when not listed.
int FindWindow(std::string_view name);

// ---- Layout sections (window_resource_reader.cpp).
// Coordinates of a layout lie within this much of the screen's origin: four
// times the widest output, so that the arithmetic of the controls placed with
// them (shares, sums, scaling to an output) stays far from overflowing.
constexpr int kMaxLayoutCoordinate = 16384;
// Why the text of a coordinate (or a layout constant) cannot be used: not a
// decimal whole number, or outside +-kMaxLayoutCoordinate; "" with value set
// when it can.
std::string RefusedCoordinate(std::string_view key, const char* text, int* value);
// Reads the control records of one window section: count records, with the
// language count and the caption index read. Records that the section does
// not complete stay zeroed. A coordinate RefusedCoordinate refuses stops the
// reading: the answer then says which key and value ("" when all were read).
std::string ReadControls(const EtcSection* section, int count, int languages, int current,
                         ControlResource* out);
// The bitmap lines after "bmpnumber": at most count (name, path) pairs.
struct BitmapLine {
    std::string name;
    std::string path;
};
std::vector<BitmapLine> ReadBitmapLines(const EtcSection* section, int count);
// Key lines of a section.
int KeyCount(const EtcSection* section);
// Names record i of the list after its line; with load, its picture is
// decoded at the first FindBitmap that finds it.
void SetBitmapRecord(const BitmapLine& line, bool load, BitmapList* list, size_t i);
// The picture of the first record named name among count records from first,
// decoded now if it was not yet (it stays empty when it cannot be loaded);
// 0 when no record has the name.
int FindBitmap(BitmapList* list, size_t first, size_t count, const char* name, Bitmap* out);
void UnloadBitmapRecords(BitmapList* list);
// Every section after "global_defines" of a loaded file; -1 without that
// section.
int ListSectionsAfterDefines(const EtcFile* etc, std::vector<std::string>* names);
// The first `limit` (all for -1) from a file's headers; -1 when the file
// cannot be read, -2 when it has no "global_defines".
int ListSectionsAfterDefinesInFile(const char* path, int limit, std::vector<std::string>* names);

// ---- Captions (window_resource_lang.cpp).
// The empty caption every record without text shows.
extern const char kNoCaption[];
// Text of record `record` in built-in language 0 or 1; "" past the table.
const char* BuiltinCaption(int language, size_t record);
// The first window section of the built-in tables' layout that names does
// not hold; empty when each is there (or the tables list none).
std::string FirstMissingWindow(const std::vector<std::string>& names);
// Frees the language-file captions of a table.
void ReleaseOwnedCaptions(LayoutTable* table);

} // namespace winres
