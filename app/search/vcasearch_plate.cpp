// The plate search page of the VCA-search frame: the behaviour page's upper
// half, then a country (on recorders that tell countries apart) and the
// plate text, a region prefix list in Chinese on recorders with plate
// recognition.
#include <cstring>

#include "app/common/channel_checks.h"
#include "app/common/labelled_controls.h"
#include "app/common/layout.h"
#include "app/common/option_tables.h"
#include "app/common/page_background.h"
#include "app/common/search_conditions.h"
#include "app/common/selection_state.h"
#include "app/common/time_range.h"
#include "app/common/window_tail.h"
#include "app/core/display_state.h"
#include "app/search/search.h"
#include "app/search/search_pages.h"
#include "app/search/vcasearch_pages.h"
#include "base/display_model.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/edit.h"
#include "ov/message.h"
#include "ov/window.h"
#include "sim/device.h"

// The number in a row is more than a combo value: CountryOffered uses it as the bit to test in
// features1_ext, and vcasearch_plate_build_condition as the bit to set in part.countries.
// Renumbering a row would therefore offer and search a different country. Row 255 stands outside
// the bits and means no country filter.
const option_entry plate_country_table[kPlateCountryRows] = {
    {"all_country", 255}, {"unrecognized", 0}, {"czech", 1},          {"france", 2},
    {"germany", 3},       {"spain", 4},        {"italy", 5},          {"netherlands", 6},
    {"poland", 7},        {"slovakia", 8},     {"belorussia", 9},     {"moldova", 10},
    {"russia", 11},       {"ukraine", 12},     {"Belgium", 13},       {"Bulgaria", 14},
    {"Denmark", 15},      {"Finland", 16},     {"UnitedKingdom", 17}, {"Greece", 18},
    {"Croatia", 19},      {"Hungary", 20},     {"Israel", 21},        {"Luxembourg", 22},
    {"Macedonia", 23},    {"Norway", 24},      {"Portugal", 25},      {"Romania", 26},
    {"Serbia", 27},       {"Azerbaijan", 28},  {"Georgia", 29},       {"Kazakhstan", 30},
    {"Lithuania", 31},
};

// These numbers only tell the combo's rows apart. The condition takes the plate field's text,
// never a region's number.
const option_entry plate_area_table[kPlateAreaRows] = {
    {"area_beijing", 0},      {"area_tianjin", 1},    {"area_shanghai", 2},  {"area_chongqing", 3},
    {"area_hebei", 4},        {"area_henan", 5},      {"area_yunnan", 6},    {"area_liaoning", 7},
    {"area_heilongjiang", 8}, {"area_hunan", 9},      {"area_anhui", 10},    {"area_shandong", 11},
    {"area_xinjiang", 12},    {"area_jiangsu", 13},   {"area_zhejiang", 14}, {"area_jiangxi", 15},
    {"area_hubei", 16},       {"area_guangxi", 17},   {"area_gansu", 18},    {"area_shanxi", 19},
    {"area_neimenggu", 20},   {"area_shaanxi", 21},   {"area_jilin", 22},    {"area_fujian", 23},
    {"area_guizhou", 24},     {"area_guangdong", 25}, {"area_qinghai", 26},  {"area_xizang", 27},
    {"area_sichuan", 28},     {"area_ningxia", 29},   {"area_hainan", 30},
};

namespace {

constexpr const char* kSection = "vcasearch_plate";
constexpr char kCaptions[] = "typecfg";
constexpr DWORD kVisible = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kComboStyle = kVisible | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
constexpr DWORD kAreaComboStyle =
    kVisible | COMBO_STYLE_UPPERCASE | COMBO_STYLE_GRID | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
constexpr DWORD kBothLeft = WEXSTYLE_CORNER_TOP_LEFT | WEXSTYLE_CORNER_BOTTOM_LEFT;
constexpr DWORD kBothRight = WEXSTYLE_CORNER_TOP_RIGHT | WEXSTYLE_CORNER_BOTTOM_RIGHT;
// The small outputs give the label three tenths of these rows.
constexpr int kSmallOutputLabelShare = 3;
// Bytes asked of the plate field, twice the 32 it is limited to. The buffer is zeroed and one byte
// longer, so the text stays terminated even when all 64 are filled.
constexpr size_t kTextRead = 64;

// False while no ability record is there, so the page is then built without its country row.
bool HasCountries() {
    return g_dev_ability && (g_dev_ability->features1 & kFeaturePlateCountries) != 0;
}

// "All" is offered even without an ability record, "unrecognized" never. The other codes need
// their bit: with features1_ext at 0x0A, bits 1 and 3 are set, so czech (1) and germany (3) are
// offered and france (2) is not. The range test has to precede the shift, which is only defined
// for counts within the word.
bool CountryOffered(int32_t code) {
    if (code == kPlateCountryAll) return true;
    if (code == kPlateCountryUnrecognised || code < 0 || code >= 32 || !g_dev_ability) return false;
    return (g_dev_ability->features1_ext >> code) & 1u;
}

// Each row helper returns the y for the next row. Without the country row y stays as the upper
// half left it, and the plate row moves up into the gap.
void CreateControls(int display, HWND tab) {
    int y = search_page_vca_top(tab, display, kSection, kVcaPlateSearchId, kVcaPlateCloseId);
    const int share = display == 2 || display == 3 ? 0 : kSmallOutputLabelShare;
    if (HasCountries())
        y = search_page_row(tab, kSection,
                            {"country", COMBOBOX_CLASS_NAME, kComboStyle,
                             kSearchScaleXW | kBothLeft,
                             WEXSTYLE_KEEP_SOFT_KEYBOARD | kSearchScaleXW | kBothRight,
                             kVcaPlateCountryId, true, share},
                            y);
    // The combo and the edit share one id, so vcasearch_plate_build_condition reads either with
    // the same WMSG_GET_TEXT.
    const bool areas = is_plate_extra_option_enabled() != 0;
    search_page_row(tab, kSection,
                    {"plate", areas ? COMBOBOX_CLASS_NAME : EDIT_CLASS_NAME,
                     areas ? kAreaComboStyle : kVisible, kSearchScaleXW | kBothLeft,
                     (areas ? WEXSTYLE_KEEP_SOFT_KEYBOARD : 0u) | kSearchScaleXW | kBothRight,
                     kVcaPlateTextId, true, share},
                    y);
    // The limit message belongs to the control's class, so it must follow the same choice as the
    // class name above.
    SendDlgItemMessage(tab, kVcaPlateTextId, areas ? COMBO_LIMIT_TEXT : EDIT_LIMIT_TEXT,
                       kPlateFieldChars, 0);
}

// The countries are filled in before "all" is selected, since the selection needs its row to
// exist. It is made by the row's code, 255, not by its position among the 33 rows.
void InitControls(HWND tab) {
    set_all_channel_checks(tab, 1, 0);
    init_time_range_fields(tab, kTimeRangeStartTimeId);
    init_time_range_fields(tab, kTimeRangeEndTimeId);
    vcasearch_plate_fill_countries(tab);
    SendDlgItemMessage(tab, kVcaPlateCountryId, COMBO_SET_CUR_INDEX, kPlateCountryAll, 0);
    // The same test as in CreateControls: only then is the plate field a combo box that can take
    // the prefixes.
    if (is_plate_extra_option_enabled()) vcasearch_plate_fill_areas(tab, kVcaPlateTextId);
}

// What search_tab_proc needs to serve this page: the frame's area, the two set-up functions, and
// the search button's id beside the function it runs.
constexpr search_tab kTab{&kVcaSearchArea,           CreateControls,      InitControls,
                          kVcaPlateSearchId,         vcasearch_plate_run, kVcaPlateCloseId,
                          ipcmanage_erase_background};

LRESULT TabProc(HWND tab, int message, WPARAM wParam, LPARAM lParam) {
    return search_tab_proc(kTab, tab, message, wParam, lParam);
}

void CreatePage(HWND page) {
    search_page_build(page, kSection, "tab_vcasearch_plate", "tab_vcasearch_plate_base", TabProc);
}

} // namespace

const page_descriptor vcasearch_plate_page{
    .section = kSection,
    .window_key = "win_vcasearch_plate",
    .create = CreatePage,
};

extern "C" {

void vcasearch_plate_fill_countries(HWND tab) {
    fill_offered_option_combo(tab, kVcaPlateCountryId, kCaptions, plate_country_table,
                              kPlateCountryRows, CountryOffered);
}

// No offer test is passed, as the prefixes do not depend on the recorder's ability bits.
void vcasearch_plate_fill_areas(HWND window, intptr_t id) {
    fill_offered_option_combo(window, id, kCaptions, plate_area_table, kPlateAreaRows, nullptr);
}

// The condition is put together in a local and stored whole at the end, so the shared one never
// holds half of a new search. Fields not set here stay zero.
void vcasearch_plate_build_condition(HWND tab) {
    smart_search_condition c{};
    big_bit set{};
    get_channel_check_set(tab, 0, &set);
    set_condition_channels(c.channels, set, search_channel_slots());
    // The type as 32 bits: the sub-type stays 0.
    const uint32_t type = kEventSearchPlate;
    std::memcpy(&c.kind, &type, sizeof type);
    // The second argument picks the end of the range: 1 the start, 0 the end.
    get_time_range_value(tab, 1, &c.start_time);
    get_time_range_value(tab, 0, &c.end_time);
    search_set_time_range(MainDisplayIndex, c.start_time, c.end_time);
    plate_search_part part{};
    const int32_t country = search_page_combo(tab, kVcaPlateCountryId);
    // "All" sets no bit, so an empty set stands for no country filter, while germany sets bit 3.
    // The bounds keep a negative or too large combo answer out of the bit set.
    if (country != kPlateCountryAll && country >= 0 && country < 256)
        big_bit_set(&part.countries, static_cast<uint32_t>(country));
    char text[kTextRead + 1] = {};
    if (const HWND field = GetDlgItem(tab, kVcaPlateTextId); field && field != HWND_INVALID)
        SendMessage(field, WMSG_GET_TEXT, kTextRead, reinterpret_cast<LPARAM>(text));
    // strncpy writes no terminator when the text fills all kPlateTextChars, hence the explicit
    // zero on the next line.
    std::strncpy(part.text, text, kPlateTextChars);
    part.text[kPlateTextChars] = '\0';
    // Either a text or a country is enough for 1. With "all" chosen and the field empty it is 0.
    part.filtered = part.text[0] != '\0' || !big_bit_empty(&part.countries) ? 1 : 0;
    std::memcpy(c.variant, &part, sizeof part);
    event_search_condition() = c;
}

// The kind and the condition have to be in place before search_page_run starts the search.
void vcasearch_plate_run(int display, HWND tab) {
    search_kind_of(display) = kSearchKindPlates;
    vcasearch_plate_build_condition(tab);
    search_page_run(display, tab, kVcaSearchArea);
}

} // extern "C"
