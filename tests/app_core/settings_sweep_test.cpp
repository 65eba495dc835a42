// What every registered page writes, over a recorder that keeps what it is
// written (sim/kept_records.h): each record seeded with its own pattern, so a
// stale, zeroed or misplaced write leaves a difference behind. For every page
// and each of its settings tabs:
// - an Apply without an edit leaves every record as it was;
// - while every read fails, an edit and an Apply write nothing, and a box
//   says why;
// - an Apply after one field's edit changes that field, and what the page
//   itself changed with it (a preset), and nothing else of the tab's record
//   (the seeded texts fill their fields without a terminator: they must
//   survive whole);
// - tabs that read one record both keep their edits, whichever applies first;
// - a page whose frame closes while one of its handlers waits in a box or a
//   dialog is not used once the handler goes on (the sanitizers catch it);
// - no secret the recorder holds or the user types outlives the pages and
//   dialogs that showed it (a scan of the process's memory).
// Boxes and dialogs that the pages open on the way are closed with Esc. A
// page enters by being registered; what the sweep cannot drive is listed
// below with its reason.
#include <fcntl.h>
#include <strings.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/asan_interface.h>
#endif
#endif
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/common/app_ids.h"
#include "app/core/settings_page.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/edit.h"
#include "ov/ctrl/trackbar.h"
#include "sim/kept_records.h"
#include "support/box_reader.h"
#include "support/menu_frame_fixture.h"
#include "support/page_check.h"

namespace dialogs_test {
namespace {

using ov_test::RegisteredPage;

// Closes every box or dialog that opens while it is armed (the page's frame,
// the page and the live view excepted), keeping what each said. Its step
// runs in whichever loop is running, re-posted while armed.
class BoxCloser {
  public:
    BoxCloser(HWND host, const menu_area& area) : host_(host), area_(area) {}
    void Arm() {
        armed_ = true;
        steps_ = 0;
        Post();
    }
    // The next box found first closes the frame under it, as a close from
    // outside the page would (close code 10, as nested pages unwind).
    void CloseFrameUnderNextBox() { close_frame_ = true; }
    // What happens to each box or dialog before it is closed (typing into
    // its fields); null: nothing.
    void TypeIntoDialogs(void (*type)(HWND)) { type_ = type; }
    bool closed_frame() const { return closed_frame_; }
    void Disarm() { armed_ = false; }
    const std::vector<std::string>& texts() const { return texts_; }
    void Clear() { texts_.clear(); }

  private:
    static constexpr int kMostBoxes = 50;
    void Post() {
        Steps().push_back([this] { Step(); });
        PostNextStep(host_);
    }
    void Step() {
        // A box that stays (or a cascade of them) would spin here for ever.
        if (++steps_ > kMostSteps) {
            ADD_FAILURE() << "boxes kept coming: " << texts_.size();
            armed_ = false;
            return;
        }
        const HWND box = GetActiveWindow();
        const bool ours = box == area_.state->frame || box == area_.state->page || box == host_;
        if (!ours && frames_test::Exists(box) && IsDialog(box)) {
            if (texts_.size() >= kMostBoxes) {
                ADD_FAILURE() << "a box that Esc does not close: " << ov_test::BoxText(box);
                armed_ = false;
                return;
            }
            texts_.push_back(ov_test::BoxText(box));
            if (type_) type_(box);
            if (close_frame_ && frames_test::Exists(area_.state->frame)) {
                close_frame_ = false;
                closed_frame_ = true;
                SendMessage(area_.state->frame, WMSG_CLOSE, 0, kUnwindCloseCode);
            }
            // A dialog that takes no Esc (one of several pages) is closed.
            if (box == last_ && frames_test::Exists(box))
                SendMessage(box, WMSG_CLOSE, 0, 0);
            else if (frames_test::Exists(box))
                SendMessage(box, WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
            last_ = box;
        }
        if (armed_) Post();
    }
    static constexpr int kUnwindCloseCode = 10;
    static constexpr int kMostSteps = 200000;
    int steps_ = 0;
    HWND host_;
    const menu_area& area_;
    bool armed_ = false;
    bool close_frame_ = false;
    bool closed_frame_ = false;
    void (*type_)(HWND) = nullptr;
    HWND last_ = HWND_INVALID;
    std::vector<std::string> texts_;
};

// The settings tabs of an open page, in sheet order.
std::vector<settings_page*> TabsOf(HWND window) {
    std::vector<settings_page*> tabs;
    for (settings_page* s = settings_page_of(window); s; s = s->next_tab)
        tabs.push_back(s);
    return tabs;
}

// The Apply buttons of a page that is not on the settings model.
void FindApplyButtons(HWND window, std::vector<HWND>* found) {
    for (HWND h = GetNextChild(window, 0); h && h != HWND_INVALID; h = GetNextChild(window, h)) {
        if (GetDlgCtrlID(h) == kPageApplyId) found->push_back(h);
        FindApplyButtons(h, found);
    }
}

void Command(HWND window, intptr_t id, int code) {
    SendMessage(window, WMSG_COMMAND, MAKEWPARAM(id, code), 0);
}

// A bound row's edit: which row, and the bytes of the tab's record it holds
// (empty for a value kept through accessors).
struct Edit {
    const control_row* row = nullptr;
    record_bytes field{0, 0};
};

// The change notification a row's control sends for an edit.
int EditCode(const row_binding& bind, int natural) {
    if (bind.codes == 0 || bind.codes == kEveryRowCode) return natural;
    for (int code = 0; code < 32; ++code)
        if ((bind.codes >> code) & 1u) return code;
    return natural;
}

// Changes the control as a user would; the notification it sends, or -1
// when the control offers no other value.
int Change(HWND c, const row_binding& b) {
    switch (b.value) {
        case row_value::check:
            SendMessage(c, BUTTON_SET_CHECK, SendMessage(c, BUTTON_GET_CHECK, 0, 0) == 1 ? 0 : 1,
                        0);
            return BUTTON_NOTE_CLICKED;
        case row_value::choice: {
            const auto count = static_cast<int>(SendMessage(c, COMBO_GET_COUNT, 0, 0));
            if (count < 2) return -1;
            const auto pos = static_cast<int>(SendMessage(c, COMBO_GET_CUR_SEL, 0, 0));
            SendMessage(c, COMBO_SET_CUR_SEL, static_cast<WPARAM>(pos >= count - 1 ? 0 : pos + 1),
                        0);
            return COMBO_NOTE_CHANGED;
        }
        case row_value::spin: {
            int low = 0, high = 0;
            SendMessage(c, COMBO_SPIN_GET_RANGE, reinterpret_cast<WPARAM>(&low),
                        reinterpret_cast<LPARAM>(&high));
            if (low >= high) return -1;
            const auto v = static_cast<int>(SendMessage(c, COMBO_SPIN_GET_VALUE, 0, 0));
            SendMessage(c, COMBO_SPIN_SET_VALUE, static_cast<WPARAM>(v < high ? v + 1 : v - 1), 0);
            return COMBO_NOTE_EDIT_CHANGED;
        }
        case row_value::position: {
            const auto low = static_cast<int>(SendMessage(c, TRACKBAR_GET_MIN, 0, 0));
            const auto high = static_cast<int>(SendMessage(c, TRACKBAR_GET_MAX, 0, 0));
            if (low >= high) return -1;
            const auto v = static_cast<int>(SendMessage(c, TRACKBAR_GET_POS, 0, 0));
            SendMessage(c, TRACKBAR_SET_POS, static_cast<WPARAM>(v < high ? v + 1 : v - 1), 0);
            return TRACKBAR_NOTE_RELEASED;
        }
        case row_value::number: {
            char text[32] = {};
            GetWindowText(c, text, sizeof text);
            const std::string next = std::to_string(std::atoi(text) == 1 ? 2 : 1);
            SetWindowText(c, next.c_str());
            return EDIT_NOTE_CHANGED;
        }
        case row_value::text:
            SetWindowText(c, "Sweep");
            return EDIT_NOTE_CHANGED;
        default:
            return -1;
    }
}

// Edits the first bound row of the tab whose control is there and enabled
// and offers another value (rows kept through accessors only when
// accessors are allowed), after the rows in skip. The edit, or none.
std::optional<Edit> EditRow(settings_page& s, bool accessors,
                            const std::set<const control_row*>& skip = {}) {
    const row_table& rows = s.part->rows;
    for (int i = 0; i < rows.count; ++i) {
        const control_row& row = rows.rows[i];
        const row_binding& b = row.bind;
        if (b.value == row_value::none || skip.count(&row)) continue;
        const bool accessed = b.get || b.set;
        if (accessed && !accessors) continue;
        const HWND c = s.item(row.id);
        // A control of a tab not shown is shown with its tab.
        if (c == HWND_INVALID || !IsWindowEnabled(c) || !(GetWindowStyle(c) & WSTYLE_VISIBLE))
            continue;
        const int code = Change(c, b);
        if (code < 0) continue;
        Command(s.page, row.id, EditCode(b, code));
        Edit e;
        e.row = &row;
        if (!accessed) e.field = record_bytes{b.offset, b.width};
        return e;
    }
    return std::nullopt;
}

// The tab's record as the recorder holds it now (its fresh read).
std::vector<uint8_t> Reread(settings_page& s) {
    std::vector<uint8_t> record(s.part->record_size, 0);
    const auto read = s.part->reread ? s.part->reread : s.part->load;
    if (read) read(s, s.channel, record.data());
    return record;
}

// Every kept record that differs from its seed: "NAME #instance at byte".
std::vector<std::string> SeedDifferences() {
    std::vector<std::string> found;
    for (int kind = 0; kind < SIM_KEPT_KIND_COUNT; ++kind) {
        const sim_kept_record_info* info = sim_kept_info(kind);
        std::vector<uint8_t> seed(info->size);
        for (uint32_t i = 0; i < info->instances; ++i) {
            const uint8_t* kept = sim_kept_record(kind, static_cast<int>(i));
            sim_kept_seed(kind, static_cast<int>(i), seed.data());
            for (size_t b = 0; kept && b < seed.size(); ++b) {
                if (kept[b] == seed[b]) continue;
                found.push_back(std::string(info->name) + " #" + std::to_string(i) + " at " +
                                std::to_string(b));
                break;
            }
        }
    }
    return found;
}

// Each kind the tab's fresh read reaches.
std::set<int> KindsRead(settings_page& s) {
    std::vector<uint32_t> before;
    for (int kind = 0; kind < SIM_KEPT_KIND_COUNT; ++kind)
        for (uint32_t i = 0; i < sim_kept_info(kind)->instances; ++i)
            before.push_back(sim_kept_reads(kind, static_cast<int>(i)));
    Reread(s);
    std::set<int> kinds;
    size_t n = 0;
    for (int kind = 0; kind < SIM_KEPT_KIND_COUNT; ++kind)
        for (uint32_t i = 0; i < sim_kept_info(kind)->instances; ++i)
            if (sim_kept_reads(kind, static_cast<int>(i)) != before[n++]) kinds.insert(kind);
    return kinds;
}

std::string Bytes(const std::vector<uint8_t>& record, const record_bytes& f) {
    return std::string(reinterpret_cast<const char*>(record.data()) + f.first, f.count);
}

// The tab's working record, as the user left it.
std::vector<uint8_t> Working(const settings_page& s) {
    return std::vector<uint8_t>(s.record.begin(), s.record.end());
}

class SweepTest : public frames_test::FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        Use(frames_test::Recorder{.alarm_inputs = 2, .alarm_outputs = 2});
        LogIn(frames_test::kAdmin);
        sim_keep_records(1);
    }
    void TearDown() override {
        sim_keep_records(0);
        FrameTest::TearDown();
    }

    // Runs body on the open page of p with a closer at hand; false when the
    // page did not open.
    void WithPage(const RegisteredPage& p, const std::function<void(HWND, BoxCloser&)>& body) {
        BoxCloser closer(live_, *p.area);
        // Boxes the page opens as it opens are closed too.
        closer.Arm();
        bool first = true;
        ov_test::WithAreaPage(
            *p.area, p.entry, live_,
            [&](HWND window) {
                if (first) closer.Disarm();
                first = false;
                Pump();
                body(window, closer);
            },
            nullptr);
        closer.Disarm();
        Pump();
    }

    // An action under the closer: the texts of the boxes it opened.
    static std::vector<std::string> Closing(BoxCloser& closer, const std::function<void()>& act) {
        closer.Clear();
        closer.Arm();
        act();
        closer.Disarm();
        return closer.texts();
    }

    static void Apply(BoxCloser& closer, settings_page& s, std::vector<std::string>* boxes) {
        const auto texts =
            Closing(closer, [&] { Command(s.page, kPageApplyId, BUTTON_NOTE_CLICKED); });
        if (boxes) *boxes = texts;
    }
};

// The frames whose pages' buttons the sweeps press: those of settings. The
// search and export pages' buttons run searches, the manual pages' start
// recordings and alarms: actions each page's own suite drives.
bool PressesButtons(const menu_area& area) {
    for (const char* section :
         {"cameramenu", "recordmenu", "systemmenu", "diskmenu", "maintenancemenu"})
        if (std::strcmp(area.section, section) == 0) return true;
    return false;
}

// The buttons of a window and of everything in it, in child order.
void FindButtons(HWND window, std::vector<intptr_t>* ids, std::vector<HWND>* parents) {
    for (HWND h = GetNextChild(window, 0); h && h != HWND_INVALID; h = GetNextChild(window, h)) {
        const char* cls = GetClassName(h);
        const intptr_t id = GetDlgCtrlID(h);
        if (cls && strcasecmp(cls, BUTTON_CLASS_NAME) == 0 && id > 0 && id != kPageExitId) {
            ids->push_back(id);
            parents->push_back(window);
        }
        FindButtons(h, ids, parents);
    }
}

class SavesSweepTest : public SweepTest {};
class CloseUnderBoxSweepTest : public SweepTest {};
class OneFieldSweepTest : public SweepTest {};
class SharedRecordSweepTest : public SweepTest {};

TEST_F(SavesSweepTest, AnApplyWithoutAnEditLeavesEveryRecordAsItWas) {
    const std::vector<RegisteredPage> pages = ov_test::RegisteredPages();
    ASSERT_FALSE(pages.empty());
    for (const RegisteredPage& p : pages) {
        SCOPED_TRACE(p.name());
        sim_keep_records(1);
        WithPage(p, [&](HWND window, BoxCloser& closer) {
            for (settings_page* s : TabsOf(window))
                Apply(closer, *s, nullptr);
            std::vector<HWND> buttons;
            if (TabsOf(window).empty()) FindApplyButtons(window, &buttons);
            for (const HWND button : buttons)
                Closing(closer,
                        [&] { Command(GetParent(button), kPageApplyId, BUTTON_NOTE_CLICKED); });
        });
        for (const std::string& d : SeedDifferences())
            ADD_FAILURE() << "written without an edit: " << d;
    }
}

TEST_F(SavesSweepTest, NothingIsWrittenWhileEveryReadFails) {
    for (const RegisteredPage& p : ov_test::RegisteredPages()) {
        SCOPED_TRACE(p.name());
        sim_keep_records(1);
        sim_kept_fail_reads(1);
        WithPage(p, [&](HWND window, BoxCloser& closer) {
            for (settings_page* s : TabsOf(window)) {
                SCOPED_TRACE(s->part->tab_key ? s->part->tab_key : "tab");
                if (!EditRow(*s, true)) continue;
                std::vector<std::string> boxes;
                Apply(closer, *s, &boxes);
                EXPECT_FALSE(boxes.empty()) << "an Apply over failed reads said nothing";
            }
            std::vector<HWND> buttons;
            if (TabsOf(window).empty()) FindApplyButtons(window, &buttons);
            for (const HWND button : buttons)
                Closing(closer,
                        [&] { Command(GetParent(button), kPageApplyId, BUTTON_NOTE_CLICKED); });
        });
        EXPECT_EQ(sim_kept_write_count(), 0u) << "written over a record that could not be read";
        sim_kept_fail_reads(0);
    }
}

TEST_F(OneFieldSweepTest, AnApplyChangesTheEditedFieldAndNothingElse) {
    for (const RegisteredPage& p : ov_test::RegisteredPages()) {
        SCOPED_TRACE(p.name());
        sim_keep_records(1);
        WithPage(p, [&](HWND window, BoxCloser& closer) {
            for (settings_page* s : TabsOf(window)) {
                SCOPED_TRACE(s->part->tab_key ? s->part->tab_key : "tab");
                const std::vector<uint8_t> before = Reread(*s);
                const std::optional<Edit> e = EditRow(*s, false);
                if (!e) continue;
                Pump();
                // What the page changed of its record with the edit.
                const std::vector<uint8_t> edited = Working(*s);
                const std::vector<uint8_t> asRead(s->as_read.begin(), s->as_read.end());
                std::vector<std::string> boxes;
                Apply(closer, *s, &boxes);
                // A value the recorder refused (a check's box) writes nothing.
                if (!boxes.empty()) continue;
                const std::vector<uint8_t> after = Reread(*s);
                const record_bytes f = e->field;
                EXPECT_EQ(Bytes(after, f), Bytes(Working(*s), f))
                    << "the edit of " << e->row->key << " was not kept";
                for (size_t b = 0; b < before.size(); ++b) {
                    if (b >= f.first && b < f.first + f.count) continue;
                    if (before[b] == after[b] || edited[b] != asRead[b]) continue;
                    ADD_FAILURE() << "the edit of " << e->row->key << " changed byte " << b;
                    break;
                }
            }
        });
    }
}

TEST_F(SharedRecordSweepTest, TabsOverOneRecordKeepBothEditsInEitherOrder) {
    int pairs = 0;
    for (const RegisteredPage& p : ov_test::RegisteredPages()) {
        for (const bool firstFirst : {true, false}) {
            SCOPED_TRACE(p.name() + (firstFirst ? " in tab order" : " in reverse order"));
            sim_keep_records(1);
            WithPage(p, [&](HWND window, BoxCloser& closer) {
                const std::vector<settings_page*> tabs = TabsOf(window);
                for (size_t a = 0; a < tabs.size(); ++a) {
                    for (size_t b = a + 1; b < tabs.size(); ++b) {
                        settings_page& first = *tabs[a];
                        settings_page& second = *tabs[b];
                        std::set<int> shared;
                        const std::set<int> kindsA = KindsRead(first);
                        for (int kind : KindsRead(second))
                            if (kindsA.count(kind)) shared.insert(kind);
                        if (shared.empty()) continue;
                        const std::optional<Edit> ea = EditRow(first, false);
                        const std::optional<Edit> eb = EditRow(second, false);
                        if (!ea || !eb) continue;
                        ++pairs;
                        const std::string wantA = Bytes(Working(first), ea->field);
                        const std::string wantB = Bytes(Working(second), eb->field);
                        std::vector<std::string> boxes;
                        Apply(closer, firstFirst ? first : second, &boxes);
                        Apply(closer, firstFirst ? second : first, &boxes);
                        EXPECT_EQ(Bytes(Reread(first), ea->field), wantA)
                            << first.part->tab_key << " lost its edit of " << ea->row->key;
                        EXPECT_EQ(Bytes(Reread(second), eb->field), wantB)
                            << second.part->tab_key << " lost its edit of " << eb->row->key;
                    }
                }
            });
        }
    }
    EXPECT_GT(pairs, 0) << "no tabs over one record were found";
}

// Each box or dialog a page's action opens (an Apply whose fresh read fails,
// a channel that cannot be read, each button's dialog) closes the page's
// frame under it, once per opening of the page.
TEST_F(CloseUnderBoxSweepTest, APageClosedUnderItsOwnBoxIsNotUsedAfterwards) {
    int closes = 0;
    for (const RegisteredPage& p : ov_test::RegisteredPages()) {
        SCOPED_TRACE(p.name());
        // The page's actions, found once: each is run on a page of its own.
        size_t actions = 0;
        sim_keep_records(1);
        sim_kept_fail_reads(1);
        WithPage(p, [&](HWND window, BoxCloser&) {
            std::vector<intptr_t> ids;
            std::vector<HWND> parents;
            if (PressesButtons(*p.area)) FindButtons(window, &ids, &parents);
            actions = ids.size() + 2 * TabsOf(window).size();
        });
        for (size_t a = 0; a < actions; ++a) {
            WithPage(p, [&](HWND window, BoxCloser& closer) {
                const std::vector<settings_page*> tabs = TabsOf(window);
                std::vector<intptr_t> ids;
                std::vector<HWND> parents;
                if (PressesButtons(*p.area)) FindButtons(window, &ids, &parents);
                closer.CloseFrameUnderNextBox();
                Closing(closer, [&] {
                    if (a < 2 * tabs.size()) {
                        settings_page& s = *tabs[a / 2];
                        if (a % 2 == 0) {
                            EditRow(s, true);
                            Command(s.page, kPageApplyId, BUTTON_NOTE_CLICKED);
                        } else if (s.part->channel_combo) {
                            const HWND combo = s.item(s.part->channel_combo);
                            const auto count =
                                static_cast<int>(SendMessage(combo, COMBO_GET_COUNT, 0, 0));
                            if (count < 2) return;
                            const auto pos =
                                static_cast<int>(SendMessage(combo, COMBO_GET_CUR_SEL, 0, 0));
                            SendMessage(combo, COMBO_SET_CUR_SEL,
                                        static_cast<WPARAM>(pos + 1 < count ? pos + 1 : 0), 0);
                            Command(s.page, s.part->channel_combo, COMBO_NOTE_CHANGED);
                        }
                        return;
                    }
                    const size_t b = a - 2 * tabs.size();
                    if (b < ids.size()) Command(parents[b], ids[b], BUTTON_NOTE_CLICKED);
                });
                if (closer.closed_frame()) ++closes;
            });
        }
        sim_kept_fail_reads(0);
    }
    EXPECT_GT(closes, 0) << "no frame was closed under a box";
}

} // namespace
} // namespace dialogs_test

namespace dialogs_test {
namespace {

// The recorder's secrets, and a secret typed into every password field:
// texts found nowhere else (their first bytes are what the scan looks for).
constexpr char kSeededSecret[] = "Kq4#Vb7!SeedSecretMark";
constexpr char kTypedSecret[] = "Tz8%Wc3*TypeSecretMark";
constexpr size_t kMarkRun = 8;

// Every secret field of every kept record takes the seeded secret.
void SeedSecrets() {
    struct Field {
        int kind;
        size_t offset;
        size_t size;
    };
    const Field fields[] = {
#define SWEEP_SECRET(kind, offset, size) {SIM_KEPT_##kind, offset, size},
        SIM_KEPT_SECRET_TABLE(SWEEP_SECRET)
#undef SWEEP_SECRET
    };
    for (const Field& f : fields) {
        for (uint32_t i = 0; i < sim_kept_info(f.kind)->instances; ++i) {
            uint8_t* record = sim_kept_record(f.kind, static_cast<int>(i));
            std::memcpy(record + f.offset, kSeededSecret,
                        std::min(f.size, sizeof kSeededSecret - 1));
        }
    }
}

// The password fields of a window and of everything in it.
void FindPasswordEdits(HWND window, std::vector<HWND>* found) {
    for (HWND h = GetNextChild(window, 0); h && h != HWND_INVALID; h = GetNextChild(window, h)) {
        const char* cls = GetClassName(h);
        if (cls && strcasecmp(cls, EDIT_CLASS_NAME) == 0 &&
            (GetWindowStyle(h) & EDIT_STYLE_PASSWORD))
            found->push_back(h);
        FindPasswordEdits(h, found);
    }
}

// The password fields typed into so far.
int g_typed = 0;

// Types the typed secret into every password field of the window, key by
// key as a user would.
void TypeSecrets(HWND window) {
    std::vector<HWND> edits;
    FindPasswordEdits(window, &edits);
    for (const HWND e : edits) {
        // A field its switch leaves off is typed into as once it is on.
        if (!IsWindowEnabled(e)) EnableWindow(e, TRUE);
        ++g_typed;
        SetWindowText(e, "");
        for (const char* c = kTypedSecret; *c; ++c)
            SendMessage(e, WMSG_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(*c)), 0);
    }
}

// Where a copy found lies: its mapping and, under the address sanitizer,
// the block that holds it and where that was made and freed.
void Describe(unsigned long address, const char* mapping) {
    std::printf("a secret at %#lx in %s", address, mapping);
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
    __asan_describe_address(reinterpret_cast<void*>(address));
#endif
#endif
}

// Copies of the first bytes of either secret in the process's writable
// memory; the scan's own buffer is a mapping of its own, left out.
int SecretCopies() {
    const int mem = open("/proc/self/mem", O_RDONLY);
    std::FILE* maps = std::fopen("/proc/self/maps", "r");
    if (mem < 0 || !maps) {
        if (mem >= 0) close(mem);
        if (maps) std::fclose(maps);
        ADD_FAILURE() << "cannot read the process's memory";
        return -1;
    }
    constexpr size_t kChunk = 1 << 20;
    constexpr size_t kLargest = size_t{1} << 32; // the sanitizers' shadow stays out
    auto* buffer = static_cast<char*>(mmap(nullptr, kChunk + kMarkRun, PROT_READ | PROT_WRITE,
                                           MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    const auto own = reinterpret_cast<uintptr_t>(buffer);
    int copies = 0;
    char line[512];
    while (std::fgets(line, sizeof line, maps)) {
        unsigned long begin = 0, end = 0;
        char perms[5] = {};
        if (std::sscanf(line, "%lx-%lx %4s", &begin, &end, perms) != 3) continue;
        if (perms[0] != 'r' || perms[1] != 'w' || perms[3] != 'p') continue;
        if (end - begin > kLargest || begin == own) continue;
        for (unsigned long at = begin; at < end; at += kChunk) {
            const size_t want = std::min<size_t>(end - at, kChunk + kMarkRun);
            const ssize_t got = pread(mem, buffer, want, static_cast<off_t>(at));
            if (got <= 0) break;
            for (const char* mark : {kSeededSecret, kTypedSecret}) {
                const char* from = buffer;
                const char* const last = buffer + got;
                while (const void* hit = memmem(from, size_t(last - from), mark, kMarkRun)) {
                    const auto* h = static_cast<const char*>(hit);
                    if (size_t(h - buffer) < kChunk) {
                        ++copies;
                        Describe(at + static_cast<unsigned long>(h - buffer), line);
                    }
                    from = h + 1;
                }
            }
        }
    }
    explicit_bzero(buffer, kChunk + kMarkRun);
    munmap(buffer, kChunk + kMarkRun);
    std::fclose(maps);
    close(mem);
    return copies;
}

class SecretSweepTest : public SweepTest {};

// Every page opened over a recorder whose every secret field holds a marker,
// a second marker typed into every password field of its tabs and of the
// dialogs its buttons open, each tab applied, everything closed: once the
// recorder's own store is wiped, no copy of either marker is left anywhere
// in the process, heap or stacks.
TEST_F(SecretSweepTest, NoSecretOutlivesThePagesThatShowedIt) {
    SeedSecrets();
    g_typed = 0;
    for (const RegisteredPage& p : ov_test::RegisteredPages()) {
        SCOPED_TRACE(p.name());
        WithPage(p, [&](HWND window, BoxCloser& closer) {
            TypeSecrets(window);
            for (settings_page* s : TabsOf(window))
                Apply(closer, *s, nullptr);
            std::vector<intptr_t> ids;
            std::vector<HWND> parents;
            if (PressesButtons(*p.area)) FindButtons(window, &ids, &parents);
            closer.TypeIntoDialogs(TypeSecrets);
            for (size_t b = 0; b < ids.size(); ++b) {
                if (!frames_test::Exists(parents[b])) continue;
                Closing(closer, [&] { Command(parents[b], ids[b], BUTTON_NOTE_CLICKED); });
            }
            closer.TypeIntoDialogs(nullptr);
        });
    }
    sim_keep_records(0);
    Pump();
    EXPECT_GT(g_typed, 0) << "no password field was typed into";
    EXPECT_EQ(SecretCopies(), 0) << "copies of a secret were left in memory";
}

} // namespace
} // namespace dialogs_test
