/*
 * Measures captions and compares rectangles for the window sections the toolkit has loaded, and
 * returns each finding as a message ready to print. LoadedWindows first copies the toolkit's
 * resource tables into plain lists of records. CheckCaptions then picks a rule and a font for each
 * record and measures its text, while CheckPlaces finds each record's parent and tests bounds and
 * sibling pairs. ReadNotes fills the exceptions that both consult. The toolkit must be started
 * before either check, since they use its resources, system fonts and the shared screen device
 * context.
 */
#include "layout_fit.h"

#include <iconv.h>
#include <strings.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <sstream>

#include "base/display_model.h"
#include "ov/bitmap.h"
#include "ov/dc.h"
#include "ov/font.h"
#include "ov/resource.h"
#include "ov/text.h"

namespace layout_fit {

namespace {

// The layouts are drawn in 1024 x 768 design coordinates.
constexpr RECT kScreen{0, 0, 1024, 768};

// How a kind of record shows its caption: the system font it draws with,
// the room it keeps free left and right of the text, whether a text may
// wrap onto further lines (when the control is tall enough for two), and
// whether only the width is given (a column's height is the list's row).
struct KindRule {
    const char* kind;
    int fontSlot;
    int room;
    bool wraps;
    bool widthOnly;
};

// The room counts on both sides, so a button 100 wide leaves 92 for its text.
constexpr KindRule kKindRules[] = {
    {"window", SYSFONT_CAPTION, 8, false, true},
    {"button", SYSFONT_CONTROL, 4, false, false},
    {"static", SYSFONT_CONTROL, 0, true, false},
    {"column", SYSFONT_CONTROL, 4, false, true},
};
// Kinds not in the table get the full width, a single line and a height check.
constexpr KindRule kOtherKind{"", SYSFONT_CONTROL, 0, false, false};

const KindRule& RuleOf(const char* kind) {
    for (const KindRule& r : kKindRules)
        if (strcasecmp(r.kind, kind) == 0) return r;
    return kOtherKind;
}

// The kind stands in the record's value field. Only the first four letters are compared, so longer
// kinds that begin with "hint" match too.
bool IsHint(const ControlResource& r) {
    return strncasecmp(r.value, "hint", 4) == 0;
}
bool IsWindow(const ControlResource& r) {
    return strcasecmp(r.value, "window") == 0;
}
// Frames and groups may hold other controls of their window.
bool IsFrame(const ControlResource& r) {
    static const char* const kinds[] = {"window", "propsheet", "scrollwnd"};
    for (const char* k : kinds)
        if (strcasecmp(r.value, k) == 0) return true;
    // A static with a caption is a label, not a frame, so a control lying on it still counts as an
    // overlap.
    return strcasecmp(r.value, "static") == 0 && (!r.caption || !*r.caption);
}

struct Window {
    std::string section;
    std::vector<ControlResource> records;
};

std::vector<Window> LoadedWindows() {
    std::vector<Window> windows;
    // The number of windows is found by probing indexes until one has no resource.
    int count = 0;
    while (GetWindowResource(count))
        ++count;
    // Names and resources are joined by index alone below, so both listings must give the sections
    // in the order of GetWindowResource. With no windows, or when neither listing succeeds, the
    // result is empty and the checks have nothing to report; the test therefore asserts a window
    // count first.
    auto names = std::make_unique<char[][LEN_WINDOW_NAME]>(count);
    // The loaded configuration may be gone after start-up; the file is not.
    if (count == 0 || (ListWindowSectionsFromEtc(count, names.get(), MainDisplayIndex) != 0 &&
                       ListWindowSectionsFromFile(count, names.get()) != 0))
        return windows;
    for (int i = 0; i < count; ++i) {
        Window w;
        w.section = names[i];
        w.records.resize(GetWindowResource(i)->control_count);
        if (!w.records.empty())
            CopyWindowControlResources(i, static_cast<int>(w.records.size()), w.records.data());
        windows.push_back(std::move(w));
    }
    return windows;
}

// Returns the text unchanged when the conversion cannot be opened or fails partway, so callers get
// no error signal.
std::string Convert(const std::string& text, const char* to, const char* from) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return text;
    // Sized for the worst growth, then cut to what was written: 4 bytes of GB2312 get 20 bytes of
    // room, two Chinese characters fill 6 in UTF-8, 14 stay unused and the string shrinks to 6.
    std::string out(text.size() * 4 + 4, '\0');
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    char* o = out.data();
    size_t outLeft = out.size();
    const size_t done = iconv(cd, &in, &inLeft, &o, &outLeft);
    iconv_close(cd);
    if (done == static_cast<size_t>(-1)) return text;
    out.resize(out.size() - outLeft);
    return out;
}

std::string Where(const ControlResource& r) {
    std::ostringstream s;
    s << r.x << "," << r.y << " " << r.w << "x" << r.h;
    return s.str();
}

// An empty font slot falls back to the default system font.
LogFont* FontOf(const KindRule& rule) {
    return g_SysLogFont[rule.fontSlot] ? g_SysLogFont[rule.fontSlot]
                                       : g_SysLogFont[SYSFONT_DEFAULT];
}

// The caption's size in its font, on one line or wrapped into width.
struct Measure {
    int width = 0;
    int height = 0;
    int lineHeight = 0;
};

// A wrapWidth of zero or less measures the text as one line. The previous font is selected again
// at the end because the screen context is shared.
Measure MeasureText(LogFont* font, const char* text, int wrapWidth) {
    LogFont* old = SelectFont(HDC_SCREEN, font);
    Measure m;
    m.lineHeight = GetFontHeight(HDC_SCREEN);
    if (wrapWidth > 0) {
        // An empty rectangle lays out nothing, so give it room for any text.
        RECT rc{0, 0, wrapWidth, 1 << 16};
        // DTF_CALCRECT only shrinks the rectangle to the laid-out text and draws nothing.
        DrawTextEx2(HDC_SCREEN, text, -1, &rc, 0, DTF_CALCRECT | DTF_WORDBREAK, nullptr);
        m.width = rc.right - rc.left;
        m.height = rc.bottom - rc.top;
    } else {
        SIZE size{};
        GetTextExtent(HDC_SCREEN, text, -1, &size);
        m.width = size.cx;
        // The height is at least one full line of the font, even if the text extent is lower.
        m.height = std::max<int>(size.cy, m.lineHeight);
    }
    SelectFont(HDC_SCREEN, old);
    return m;
}

const ControlResource* Find(const Window& w, const std::string& name) {
    for (const ControlResource& r : w.records)
        if (strcasecmp(r.name, name.c_str()) == 0) return &r;
    return nullptr;
}

// The record whose client area holds r: its noted container, else the last
// window record before it; null for the screen.
const ControlResource* ParentOf(const Notes& notes, const Window& w, size_t index) {
    const ControlResource& r = w.records[index];
    const auto noted = notes.containers.find({w.section, r.name});
    // A note wins over the order of records, even for a window record. If the container it names
    // is not in the section, Find gives null and the record is held against the screen.
    if (noted != notes.containers.end()) return Find(w, noted->second);
    if (IsWindow(r)) return nullptr;
    // The test comes before the decrement, so the unsigned index runs from index - 1 down to 0
    // without wrapping round.
    for (size_t i = index; i-- > 0;)
        if (IsWindow(w.records[i])) return &w.records[i];
    return nullptr;
}

// Edges that only touch do not intersect: a control at x 0 with width 100 and one at x 100 are
// neighbours. Both must have the same parent, or their coordinates cannot be compared.
bool Intersect(const ControlResource& a, const ControlResource& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
// Shared edges still count as contained.
bool Contains(const ControlResource& outer, const ControlResource& inner) {
    return outer.x <= inner.x && outer.y <= inner.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}
bool SameRect(const ControlResource& a, const ControlResource& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

void CheckCaption(const Notes& notes, const std::string& section, const ControlResource& r,
                  const std::string& language, bool gb2312, std::vector<Offence>* out) {
    if (IsHint(r) || !r.caption || !*r.caption || r.w <= 0) return;
    if (notes.tips.count({section, r.name})) return;
    // A picture of the control's own name shows instead of its caption.
    Bitmap picture{};
    if (GetBitmapResource(section.c_str(), (std::string(r.name) + "_bmp").c_str(), &picture))
        return;
    const KindRule& rule = RuleOf(r.value);
    LogFont* font = FontOf(rule);
    const int room = r.w - 2 * rule.room;
    const Measure line = MeasureText(font, r.caption, 0);
    // Wrapping needs height for two lines: with a 16 high line, a static 32 high may wrap, but one
    // 31 high is measured as a single line.
    const bool wraps = rule.wraps && r.h >= 2 * line.lineHeight;
    std::ostringstream s;
    s << "[" << section << "] " << r.name << " (" << r.value << "), " << language << ": \""
      << (gb2312 ? ToUtf8(r.caption) : r.caption) << "\" ";
    if (wraps) {
        // Kept at 1 or more because MeasureText would take zero or less as a request for one line.
        const Measure m = MeasureText(font, r.caption, std::max(room, 1));
        if (m.width <= room && m.height <= r.h) return;
        s << "needs " << m.width + 2 * rule.room << " x " << m.height << " ("
          << m.height / std::max(m.lineHeight, 1) << " lines), has " << r.w << " x " << r.h;
    } else {
        const bool heightFits = rule.widthOnly || line.height <= r.h;
        if (line.width <= room && heightFits) return;
        // The free room is added back so that the figure compares with the control's full width: a
        // text of 97 in a button of 100 needs 105.
        s << "needs " << line.width + 2 * rule.room << " x " << line.height << ", has " << r.w
          << " x " << (rule.widthOnly ? line.height : r.h);
        if (rule.room) s << " (" << rule.room << " kept free each side)";
    }
    out->push_back({"text", section, r.name, s.str()});
}

} // namespace

// Adds to what notes already holds. On a malformed line it stops at once, and the entries from
// earlier lines stay in place.
bool ReadNotes(const std::string& text, Notes* notes, std::string* error) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // Without a "#" find gives npos, and substr then keeps the whole line.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string section, what;
        // Blank and comment-only lines are skipped but already counted, so error messages carry
        // the real line number.
        if (!(words >> section)) continue;
        std::string container;
        // The order matters: the container is read only after "in", which leaves the remaining
        // words as control names for every form.
        if (!(words >> what) || (what == "in" && !(words >> container)) ||
            (what != "tips" && what != "in" && what != "placed" && what != "instead")) {
            *error = "placement notes, line " + std::to_string(number) +
                     ": expected \"<section> tips|placed|instead <names...>\" or \"<section> "
                     "in <container> <names...>\"";
            return false;
        }
        std::string name;
        int names = 0;
        while (words >> name) {
            ++names;
            if (what == "tips") notes->tips.insert({section, name});
            if (what == "placed") notes->placed.insert({section, name});
            if (what == "instead") notes->instead.insert({section, name});
            // A later note for the same control replaces its container, while repeats in the sets
            // change nothing.
            if (what == "in") notes->containers[{section, name}] = container;
        }
        if (names == 0) {
            *error = "placement notes, line " + std::to_string(number) + ": no control named";
            return false;
        }
    }
    return true;
}

// The windows are copied afresh on each call, so the captions are those loaded at that moment. The
// gb2312 flag affects only how a caption is printed, not how it is measured.
std::vector<Offence> CheckCaptions(const Notes& notes, const std::string& language, bool gb2312) {
    std::vector<Offence> out;
    for (const Window& w : LoadedWindows())
        for (const ControlResource& r : w.records)
            CheckCaption(notes, w.section, r, language, gb2312, &out);
    return out;
}

std::vector<Offence> CheckPlaces(const Notes& notes) {
    std::vector<Offence> out;
    for (const Window& w : LoadedWindows()) {
        const size_t n = w.records.size();
        std::vector<const ControlResource*> parents(n);
        // Parents are pointers into w.records, which must not be resized while they are in use.
        // Equal pointers mean siblings, and null stands for the screen.
        for (size_t i = 0; i < n; ++i)
            parents[i] = ParentOf(notes, w, i);
        auto placed = [&](size_t i) {
            const ControlResource& r = w.records[i];
            return !IsHint(r) && r.w > 0 && r.h > 0;
        };
        auto codePlaced = [&](size_t i) {
            return notes.placed.count({w.section, w.records[i].name});
        };
        // Such a note excuses overlaps only, and one on either control of a pair is enough; the
        // bounds check still applies.
        auto otherOutputs = [&](size_t i) {
            return notes.instead.count({w.section, w.records[i].name});
        };
        for (size_t i = 0; i < n; ++i) {
            if (!placed(i)) continue;
            const ControlResource& r = w.records[i];
            const ControlResource* p = parents[i];
            // Positions count from the parent's own corner, so its x and y play no part: a control
            // at x 700 with width 120 reaches 820 and falls outside a parent 800 wide.
            const int bw = p ? p->w : kScreen.right;
            const int bh = p ? p->h : kScreen.bottom;
            const std::string within = p ? "its window " + std::string(p->name) : "the screen";
            std::ostringstream s;
            s << "[" << w.section << "] " << r.name << " (" << Where(r) << ") ";
            if (codePlaced(i)) {
                // The recorded position is not final here, so only a size that could fit nowhere
                // in the parent is reported.
                if (r.w <= bw && r.h <= bh) continue;
                s << "is larger than " << within << " (" << bw << " x " << bh << ")";
            } else {
                if (r.x >= 0 && r.y >= 0 && r.x + r.w <= bw && r.y + r.h <= bh) continue;
                s << "reaches " << r.x + r.w << "," << r.y + r.h << ", outside " << within
                  << " (0,0 " << bw << "x" << bh << ")";
            }
            out.push_back({"outside", w.section, r.name, s.str()});
        }
        for (size_t i = 0; i < n; ++i) {
            if (!placed(i) || codePlaced(i)) continue;
            // Starting at i + 1 looks at each pair once and never sets a record against itself.
            for (size_t j = i + 1; j < n; ++j) {
                if (!placed(j) || codePlaced(j) || parents[i] != parents[j]) continue;
                if (otherOutputs(i) || otherOutputs(j)) continue;
                const ControlResource& a = w.records[i];
                const ControlResource& b = w.records[j];
                // Separate windows, and controls shown one at a time in one place.
                if ((!parents[i] && IsWindow(a) && IsWindow(b)) || SameRect(a, b)) continue;
                if (!Intersect(a, b)) continue;
                // A frame excuses only controls wholly inside it; one that crosses its border is
                // still reported.
                if ((IsFrame(a) && Contains(a, b)) || (IsFrame(b) && Contains(b, a))) continue;
                std::ostringstream s;
                s << "[" << w.section << "] " << a.name << " (" << Where(a) << ") and " << b.name
                  << " (" << Where(b) << ") overlap";
                out.push_back({"overlap", w.section, std::string(a.name) + "+" + b.name, s.str()});
            }
        }
    }
    return out;
}

std::string ToUtf8(const std::string& text) {
    return Convert(text, "UTF-8", "GB2312");
}

std::string ToGb2312(const std::string& text) {
    return Convert(text, "GB2312", "UTF-8");
}

} // namespace layout_fit
