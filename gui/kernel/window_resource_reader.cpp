// Reading layout sections: the control records with their caption lines and
// coordinates, the bitmap lines, and the window list after "global_defines".
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "base/etc_line.h"
#include "gui/kernel/window_resource_internal.h"
#include "ov/bitmap.h"
#include "ov/dc.h"

namespace winres {
namespace {

// The windows' sections are those that follow this one; the name is matched in exact case.
constexpr char kDefines[] = "global_defines";

// The size test comes first because the subtraction would wrap round for a text shorter than the
// tail.
bool EndsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// The text followed by the decimal form of n, as snprintf("%s%d") writes it.
// Every key of every layout section is compared with such names at each
// start, so the number is written with to_chars rather than the formatted
// output machinery.
struct NumberedName {
    NumberedName(std::string_view text, int n) {
        // Text is cut to 32 - 12 = 20 characters so that the number fits in any case. "_cap" with
        // 3 gives a view of "_cap3".
        const size_t used = std::min(text.size(), sizeof buffer - kRoomForNumber);
        memcpy(buffer, text.data(), used);
        const auto written = std::to_chars(buffer + used, buffer + sizeof buffer, n);
        view = std::string_view(buffer, size_t(written.ptr - buffer));
    }
    // view points into the object's own buffer, so a copied one would still refer to the
    // original's characters.
    NumberedName(const NumberedName&) = delete;
    NumberedName& operator=(const NumberedName&) = delete;

    // An int takes at most 11 characters.
    static constexpr size_t kRoomForNumber = 12;
    static constexpr size_t kLength = 32;
    char buffer[kLength];
    std::string_view view;
};

// The underscore and the number at the very end are both compared, so "ok_cap10" is no match for
// language 0 or 1.
bool IsCaptionKey(std::string_view key, int k) {
    return EndsWith(key, NumberedName("_cap", k).view);
}

// The prefix test turns away most keys before any number is written out. After it the whole key
// must match, for a language below the given count.
bool IsWindowCaptionKey(std::string_view key, int languages) {
    constexpr std::string_view kPrefix = "caption_lang";
    if (key.substr(0, kPrefix.size()) != kPrefix) return false;
    for (int n = 0; n < languages; ++n)
        if (key == NumberedName(kPrefix, n).view) return true;
    return false;
}

// The index returned selects the field in ReadControls, so the order x, y, w, h must be the same
// in both places.
int CoordinateOf(std::string_view key) {
    static constexpr std::string_view kTails[] = {"_x", "_y", "_w", "_h"};
    for (int i = 0; i < 4; ++i)
        if (EndsWith(key, kTails[i])) return i;
    return -1;
}

} // namespace

// An empty result means the value is accepted, both limits included; after any other result *value
// is not to be used.
std::string RefusedCoordinate(std::string_view key, const char* text, int* value) {
    const etc::Whole read = etc::ReadWhole(text, value);
    if (read == etc::Whole::kNotANumber)
        return std::string(key) + " " + text + " is not a whole number";
    if (read == etc::Whole::kOutOfRange || *value < -kMaxLayoutCoordinate ||
        *value > kMaxLayoutCoordinate)
        return std::string(key) + " " + text + " lies outside -" +
               std::to_string(kMaxLayoutCoordinate) + ".." + std::to_string(kMaxLayoutCoordinate);
    return "";
}

// A control is a name line, its caption lines, then its coordinates. The "_h" line completes a
// record, or the captions do for a hint. Returns the reason for the first refused coordinate, and
// then the records before it stay filled.
std::string ReadControls(const EtcSection* section, int count, int languages, int current,
                         ControlResource* out) {
    if (!section || count <= 0) return "";
    // A reading index the section cannot hold would never complete a
    // text-only record; the captions themselves come from the language step.
    if (current < 0 || current >= languages) current = 0;
    int done = 0;
    // The language whose caption line is expected next.
    int k = 0;
    ControlResource* rec = &out[0];
    const int keys = section->key_nr;
    for (int i = 0; i < keys && done < count; ++i) {
        const std::string_view key = section->keys[i] ? section->keys[i] : "";
        const char* value = section->values[i] ? section->values[i] : "";
        // The window's own captions and the control count stand among the control lines and must
        // not be taken for control names.
        if (IsWindowCaptionKey(key, languages) || key == "controlnumber") continue;
        // The bitmap lines follow this key, so the controls end here even when fewer than count
        // were found.
        if (key == "bmpnumber") break;
        if (IsCaptionKey(key, k)) {
            // Lines before the wanted language only move k on. With 3 languages and current 1,
            // "_cap0" moves k to 1, "_cap1" matches, and the loop below takes "_cap2".
            if (k != current) {
                k = k < languages - 1 ? k + 1 : 0;
                continue;
            }
            // The control's remaining caption lines, in language order.
            for (int n = k + 1; n < languages && i + 1 < keys; ++n) {
                const std::string_view next = section->keys[i + 1] ? section->keys[i + 1] : "";
                if (!IsCaptionKey(next, n)) break;
                // The next line is consumed only after it has proved to be a caption, so a name or
                // coordinate line is left to the outer loop.
                ++i;
            }
            if (IsHintValue(rec->value)) {
                ++done;
                // After the last record rec stays where it is, since out[count] would lie outside
                // this window's share of the table.
                if (done < count) rec = &out[done];
            }
            continue;
        }
        if (const int c = CoordinateOf(key); c >= 0) {
            int v = 0;
            if (std::string refused = RefusedCoordinate(key, value, &v); !refused.empty())
                return refused;
            int32_t* fields[] = {&rec->x, &rec->y, &rec->w, &rec->h};
            *fields[c] = v;
            // The height closes the record, so x, y and w have to come before it; later ones would
            // land in the next record.
            if (c == 3) {
                ++done;
                if (done < count) rec = &out[done];
            }
            continue;
        }
        // A name line starts the record (again, when the previous one was
        // never completed).
        *rec = ControlResource{};
        // Longer names are cut to the field, and BuildIndex makes its keys from the cut form.
        CopyCut(rec->name, sizeof rec->name, key);
        CopyCut(rec->value, sizeof rec->value, value);
        rec->caption = kNoCaption;
        // The captions of a new control begin again at language 0.
        k = 0;
    }
    return "";
}

// Takes up to count lines after "bmpnumber". If that key is absent, the search runs to the end and
// the second loop has nothing to read.
std::vector<BitmapLine> ReadBitmapLines(const EtcSection* section, int count) {
    std::vector<BitmapLine> lines;
    if (!section || count <= 0) return lines;
    int i = 0;
    while (i < section->key_nr &&
           strcmp(section->keys[i] ? section->keys[i] : "", "bmpnumber") != 0)
        ++i;
    for (++i; i < section->key_nr && static_cast<int>(lines.size()) < count; ++i)
        lines.push_back({section->keys[i] ? section->keys[i] : "",
                         section->values[i] ? section->values[i] : ""});
    return lines;
}

// A missing section counts as empty, which lets ReadSpecialList add up its two sections without
// testing them.
int KeyCount(const EtcSection* section) {
    return section ? section->key_nr : 0;
}

namespace {

// Around the records' pictures and files (a leaf: never held while a picture
// is decoded, which takes the screen lock).
std::mutex g_bitmapLock;

} // namespace

void SetBitmapRecord(const BitmapLine& line, bool load, BitmapList* list, size_t i) {
    // Paths run parallel to the records, so the index i has to exist in both.
    if (list->files.size() < list->records.size()) list->files.resize(list->records.size());
    BitmapResource& out = list->records[i];
    out = BitmapResource{};
    CopyCut(out.name, sizeof out.name, line.name);
    // Nothing is decoded here: the path is kept for the first FindBitmap that wants the picture.
    // With load false it stays empty, and the look-up then gives the blank bitmap.
    list->files[i] = load ? line.path : std::string();
}

// Returns 1 as soon as the name is known, even if the picture could not be decoded; out then
// receives a blank Bitmap. The pixels stay with the list, so callers must not unload them.
int FindBitmap(BitmapList* list, size_t first, size_t count, const char* name, Bitmap* out) {
    for (size_t i = first; i < first + count && i < list->records.size(); ++i) {
        BitmapResource& r = list->records[i];
        if (!r.name[0] || strcmp(r.name, name) != 0) continue;
        // Without out this only asks whether the name exists, and no picture is decoded for it.
        if (!out) return 1;
        std::string file;
        {
            std::lock_guard guard(g_bitmapLock);
            // An empty path means there is nothing left to decode: the picture is made, has
            // failed, or was never to be loaded.
            if (i >= list->files.size() || list->files[i].empty()) {
                *out = r.bitmap;
                return 1;
            }
            // Copied under the lock, because another thread may clear the entry while this one
            // decodes.
            file = list->files[i];
        }
        Bitmap made{};
        // A failed decode may have allocated the pixels: they go with it.
        if (LoadBitmapFromFile(HDC_SCREEN, &made, file.c_str()) != 0) {
            if (made.bits) UnloadBitmap(&made);
            // The blank result is stored like a good one and the path is cleared, so a broken file
            // is tried just once.
            made = Bitmap{};
        }
        bool late = false;
        {
            std::lock_guard guard(g_bitmapLock);
            // Another thread may have decoded the same picture meanwhile.
            late = list->files[i].empty();
            if (!late) {
                r.bitmap = made;
                list->files[i].clear();
            }
            *out = r.bitmap;
        }
        // The other thread's picture is already in the record, so this one is surplus and would
        // otherwise leak.
        if (late && made.bits) UnloadBitmap(&made);
        return 1;
    }
    return 0;
}

// Records not yet decoded have no pixels and are simply dropped. Copies given out by FindBitmap
// point at the freed pixels afterwards.
void UnloadBitmapRecords(BitmapList* list) {
    for (BitmapResource& r : list->records)
        if (r.bitmap.bits) UnloadBitmap(&r.bitmap);
    list->records.clear();
    list->files.clear();
}

// Returns -1 both for no configuration and for one without the defines section; names is empty in
// either case.
int ListSectionsAfterDefines(const EtcFile* etc, std::vector<std::string>* names) {
    names->clear();
    if (!etc) return -1;
    int i = 0;
    for (; i < etc->section_nr; ++i) {
        const char* name = etc->sections[i].name;
        if (name && strcmp(name, kDefines) == 0) break;
    }
    if (i == etc->section_nr) return -1;
    // Unnamed sections are left out. Names are cut to the length FindWindow accepts, so each
    // listed window can be looked up.
    for (++i; i < etc->section_nr; ++i)
        if (const char* name = etc->sections[i].name)
            names->emplace_back(std::string_view(name).substr(0, LEN_WINDOW_NAME - 1));
    return static_cast<int>(names->size());
}

// A negative limit means no limit. The result is the number of names, -1 when the file cannot be
// opened or read, and -2 when the defines section was not met.
int ListSectionsAfterDefinesInFile(const char* path, int limit, std::vector<std::string>* names) {
    names->clear();
    FILE* file = path ? etc::OpenUnbuffered(path, "rb") : nullptr;
    if (!file) return -1;
    etc::FileLines lines(file);
    etc::Line line;
    bool after = false;
    // The limit is tested before the next line is fetched, so the rest of the file is not read
    // once enough names are found.
    while ((limit < 0 || static_cast<int>(names->size()) < limit) && lines.Next(&line)) {
        if (!etc::MayBeHeader(line.text)) continue;
        const etc::ParsedLine parsed = etc::ParseLine(line.text);
        if (parsed.kind != etc::LineKind::Section) continue;
        // Tested before the comparison below, so the defines section itself is not listed.
        if (after)
            names->emplace_back(parsed.name.substr(0, LEN_WINDOW_NAME - 1));
        else if (parsed.name == kDefines)
            after = true;
    }
    // Asked before the file is closed, so that a read error is not mistaken for the end of a short
    // file.
    const bool failed = lines.Failed();
    fclose(file);
    if (failed) return -1;
    if (!after) return -2;
    return static_cast<int>(names->size());
}

} // namespace winres
