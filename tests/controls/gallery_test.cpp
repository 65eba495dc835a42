// The control gallery: every static and button kind laid out as on a page, in
// English and in Chinese, locked by golden images.
#include <iconv.h>

#include <fstream>
#include <sstream>
#include <string>

#include "controls_fixture.h"
#include "ov/ctrl/button.h"
#include "ov/font.h"
#include "sim/device.h"
#include "support/golden.h"

namespace {

using controls_test::ControlsTest;
using controls_test::kMainRect;

// One line of gallery.txt, its parts separated by "|" in this order: class, style, extended style,
// x, y, width, height, check, English caption, Chinese caption. The rectangle holds edges, not the
// size given in the file.
struct Entry {
    std::string cls;
    DWORD style, exStyle;
    RECT rc;
    int check;
    std::string english, chinese;
};

std::vector<Entry> ReadGallery() {
    std::ifstream in(std::string(OV_TEST_DATA_DIR) + "/controls/gallery.txt");
    std::vector<Entry> out;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> f;
        std::stringstream s(line);
        std::string field;
        while (std::getline(s, field, '|'))
            f.push_back(field);
        // getline yields no field after a trailing "|", so a line without captions comes out
        // short. Padding makes f[8] and f[9] valid as empty strings. The numbers can't be left
        // out, as stoi and stoul throw on an empty string.
        while (f.size() < 10)
            f.emplace_back();
        const int x = std::stoi(f[3]), y = std::stoi(f[4]);
        // Both styles are read as hexadecimal. An x of 10 with a width of 80 gives a right edge of
        // 90.
        out.push_back(Entry{
            f[0], DWORD(std::stoul(f[1], nullptr, 16)), DWORD(std::stoul(f[2], nullptr, 16)),
            RECT{x, y, x + std::stoi(f[5]), y + std::stoi(f[6])}, std::stoi(f[7]), f[8], f[9]});
    }
    return out;
}

// The Chinese system font takes GB2312 text.
std::string ToGb2312(const std::string& utf8) {
    iconv_t cd = iconv_open("GB2312", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) return utf8;
    std::string out(utf8.size() * 2 + 1, '\0');
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size(), outLeft = out.size();
    char* o = out.data();
    iconv(cd, &in, &inLeft, &o, &outLeft);
    iconv_close(cd);
    // iconv counts outLeft down as it writes, so this cuts the unused tail. Two Chinese characters
    // are 6 bytes in UTF-8: the buffer gets 13 bytes, 4 are written, 9 stay unused and the result
    // is 4 long.
    out.resize(out.size() - outLeft);
    return out;
}

class GalleryTest : public ControlsTest {
  protected:
    void Show(bool chinese) {
        for (const Entry& e : ReadGallery()) {
            const std::string caption = chinese ? ToGb2312(e.chinese) : e.english;
            const HWND h = Make(e.cls.c_str(), caption.c_str(), e.style, 100, e.rc, e.exStyle);
            ASSERT_NE(h, HWND_INVALID) << e.english;
            if (e.cls == "button" && e.check) {
                // The disabled ones show their check too.
                const DWORD style = GetWindowStyle(h);
                // The disabled bit is lifted only while the check is set. The style saved before
                // puts it back, and for an enabled button the mask is 0, so nothing is added.
                ExcludeWindowStyle(h, WSTYLE_DISABLED);
                SendMessage(h, BUTTON_SET_CHECK, static_cast<WPARAM>(e.check), 0);
                IncludeWindowStyle(h, style & WSTYLE_DISABLED);
                InvalidateRect(h, nullptr, TRUE);
            }
        }
        Pump();
    }
    void Compare(const char* name) {
        RECT client;
        GetClientRect(main_, &client);
        // The golden covers just the client area of the main window, moved to where that area lies
        // on the screen.
        const POINT at = ScreenPoint(0, 0);
        ov_test::ExpectMatchesGolden(name, ScreenSurface,
                                     RECT{at.x, at.y, at.x + client.right, at.y + client.bottom});
    }
};

class GalleryChineseTest : public GalleryTest {
  protected:
    void SetUp() override {
        // The language is switched before the base fixture sets up, so that everything it creates
        // already runs under it. TearDown goes the opposite way and gives later tests the saved
        // language back.
        saved_ = sim_get_language_id();
        sim_set_language_id(LanguageIndexToId(1));
        GalleryTest::SetUp();
    }
    void TearDown() override {
        GalleryTest::TearDown();
        sim_set_language_id(saved_);
    }
    int32_t saved_ = 0;
};

TEST_F(GalleryTest, EveryKindInEnglish) {
    Show(false);
    Compare("controls_gallery_en");
}

TEST_F(GalleryChineseTest, EveryKindInChinese) {
    Show(true);
    Compare("controls_gallery_zh");
}

} // namespace
