// The fuzz seeds (and any input a fuzz run once failed on, kept beside them)
// replayed through the decoders, the icon reader and the configuration readers
// under the sanitizers of the test build: every seed gives its expected result
// (a picture decodes with 0 unless the table below names its failure), and
// every cut-off and every corrupted byte of it ends cleanly.
#include <gtest/gtest.h>

#include <dirent.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/decode_icon.h"
#include "fuzz/decode_image.h"
#include "fuzz/read_config.h"
#include "fuzz/read_ime_files.h"
#include "fuzz/read_imetab.h"
#include "fuzz/read_layout_loader.h"
#include "fuzz/read_settings.h"
#include "fuzz/read_small_formats.h"
#include "gui/ime/pinyin/code_table.h"
#include "ov/fixstr.h"
#include "ov/image.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct Seed {
    std::string name;
    Bytes data;
};

std::vector<Seed> SeedsOf(const std::string& kind) {
    std::vector<Seed> seeds;
    const std::string dir = std::string(OV_TEST_DATA_DIR) + "/fuzz/" + kind;
    DIR* d = opendir(dir.c_str());
    if (!d) return seeds;
    while (dirent* e = readdir(d)) {
        if (e->d_name[0] == '.') continue;
        Seed s{e->d_name, {}};
        if (FILE* f = fopen((dir + "/" + e->d_name).c_str(), "rb")) {
            int c;
            while ((c = fgetc(f)) != EOF)
                s.data.push_back(uint8_t(c));
            fclose(f);
        }
        seeds.push_back(std::move(s));
    }
    closedir(d);
    return seeds;
}

// One run over a seed: the decoder's result code (the icon reader: 0 when
// the first image was accepted, -1 when not), or the reader's count.
using Decode = int (*)(const uint8_t* data, size_t size);

template <const char* extension> int DecodeImage(const uint8_t* data, size_t size) {
    return DecodeImageForFuzz(extension, data, size);
}
constexpr char kBmp[] = "bmp";
constexpr char kPng[] = "png";
constexpr char kJpg[] = "jpg";
constexpr char kGif[] = "gif";

int DecodeIcon(const uint8_t* data, size_t size) {
    return DecodeIconForFuzz(data, size) ? 0 : -1;
}

struct Kind {
    const char* folder;
    Decode decode;
    // Whether a seed that the table does not name must give 0 (pictures);
    // every configuration seed is named with its count.
    bool zeroByDefault;
};

// Seeds whose expected result is not 0: kept broken files with their failure,
// and the configuration seeds with their section or window counts.
const std::map<std::pair<std::string, std::string>, int> kExpected = {
    {{"bmp", "refused_depth7.bmp"}, IMAGE_ERR_REFUSED},
    {{"bmp", "broken_rle8_cut.bmp"}, IMAGE_ERR_BROKEN},
    {{"png", "broken_cut_in_data.png"}, IMAGE_ERR_BROKEN},
    {{"jpeg", "refused_header_only.jpg"}, IMAGE_ERR_REFUSED},
    {{"gif", "cut_in_data.gif"}, IMAGE_ERR_GIF_START},
    {{"ico", "refused_cursor_type.ico"}, -1},
    // Sections read.
    {{"etc", "sections.cfg"}, 2},
    {{"etc", "numbers_crlf.cfg"}, 1},
    {{"etc", "odd_lines.cfg"}, 6},
    // Windows listed after "global_defines", or -2 without it.
    {{"layout", "two_windows.cfg"}, 2},
    {{"layout", "no_defines.cfg"}, -2},
    {{"layout", "broken_records.cfg"}, 3},
    // Input-method tables: 0 when loaded, else the loader's refusal.
    {{"imetab", "valid.bin"}, 0},
    {{"imetab", "last_key.bin"}, 0},
    {{"imetab", "block_size_huge.bin"}, 0},
    {{"imetab", "broken_index_past_count.bin"}, int(ime::TableError::kIndex)},
    {{"imetab", "broken_index_decreasing.bin"}, int(ime::TableError::kIndex)},
    {{"imetab", "broken_keymap_past_63.bin"}, int(ime::TableError::kKeyMap)},
    {{"imetab", "broken_phrase_end_past_file.bin"}, int(ime::TableError::kPhrases)},
    // The other small formats: their readers' counts, or -1 when refused.
    {{"imefiles", "valid.bin"}, 0},
    {{"imefiles", "broken_index_past_count.bin"}, -1},
    {{"cursor", "arrow.cur"}, 0},
    {{"kern", "three_pairs.bin"}, 3},
    {{"kern", "count_past_end.bin"}, 2},
    {{"kern", "format2.bin"}, -1},
    {{"langfile", "two_windows.cfg"}, 8},
    {{"rawfont", "narrow_8x4.bin"}, 3},
    {{"rawfont", "wide_cut_short.bin"}, -1},
    {{"rawfont", "huge_width.bin"}, -1},
    {{"settings", "simulator.cfg"}, 5},
    {{"settings", "odd_values.cfg"}, 3},
    {{"loader", "two_windows.cfg"}, 2},
    {{"loader", "huge_numbers.cfg"}, -1},
};

class CorpusReplay : public ::testing::TestWithParam<Kind> {
  protected:
    // The configuration readers use the fixed-string pools, as after start-up.
    void SetUp() override { ASSERT_EQ(CreateFixStrPools(), 1); }
    void TearDown() override { DestroyFixStrPools(); }
};

TEST_P(CorpusReplay, SeedsGiveTheirResultsAndTheirDamagedFormsEndCleanly) {
    const Kind k = GetParam();
    const std::vector<Seed> seeds = SeedsOf(k.folder);
    ASSERT_FALSE(seeds.empty());
    for (const Seed& s : seeds) {
        // Kept failure cases are named "crash-*": they only have to end cleanly.
        if (s.name.rfind("crash-", 0) != 0) {
            const auto expected = kExpected.find({k.folder, s.name});
            if (expected == kExpected.end() && !k.zeroByDefault) {
                ADD_FAILURE() << s.name << " has no expected result in the table";
            } else {
                const int want = expected == kExpected.end() ? 0 : expected->second;
                EXPECT_EQ(k.decode(s.data.data(), s.data.size()), want) << s.name;
            }
        }
        for (size_t n = 0; n < s.data.size(); ++n)
            k.decode(s.data.data(), n);
        for (size_t i = 0; i < s.data.size(); ++i) {
            Bytes damaged = s.data;
            damaged[i] ^= 0xFF;
            k.decode(damaged.data(), damaged.size());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Decoders, CorpusReplay,
    ::testing::Values(
        Kind{"bmp", DecodeImage<kBmp>, true}, Kind{"png", DecodeImage<kPng>, true},
        Kind{"jpeg", DecodeImage<kJpg>, true}, Kind{"gif", DecodeImage<kGif>, true},
        Kind{"ico", DecodeIcon, true}, Kind{"etc", ReadEtcForFuzz, false},
        Kind{"layout", ReadLayoutForFuzz, false}, Kind{"imetab", ReadImeTableForFuzz, false},
        Kind{"imefiles", ReadImeFilesForFuzz, false},
        Kind{"loader", ReadLayoutLoaderForFuzz, false},
        Kind{"langfile", ReadLanguageFileForFuzz, false}, Kind{"cursor", ReadCursorForFuzz, false},
        Kind{"rawfont", ReadRawFontForFuzz, false}, Kind{"kern", ReadKerningForFuzz, false},
        Kind{"settings", ReadSettingsForFuzz, false}),
    [](const auto& info) { return std::string(info.param.folder); });

} // namespace
