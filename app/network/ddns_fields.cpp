/*
 * Moves DDNS settings between the recorder's record, a per-type cache and the controls of
 * whichever window a ddns_view describes. A window fills the type list, shows the settings of the
 * chosen type, enables the fields that type uses and collects them again. Showing and enabling
 * both read through ddns_settings_of, so values cached while another type was shown win over the
 * stored ones. Collecting writes into settings the caller supplies; putting them in a cache slot
 * and marking it cached is the caller's part. Type numbers index the cache and the record
 * directly.
 */
#include "app/network/ddns_fields.h"

#include <cstring>
#include <string>

#include "app/common/captions.h"
#include "app/common/labelled_controls.h"
#include "app/common/netset_base.h"
#include "app/network/netset_tabs.h"
#include "sim/device.h"

namespace {

struct offered_type {
    const char* key;
    int type;
    uint32_t bit;
};
// The order here is the order in the list. The bit does not follow from the type number: type 4
// has the lowest bit, 0x1. Type 5 has no row, so it is not offered, though the functions below
// handle it.
constexpr offered_type kTypes[] = {{"ddns_type_Corvane", 0, 0x2},
                                   {"ddns_type_DynDns", 1, 0x4},
                                   {"ddns_type_peanuthull", 2, 0x8},
                                   {"ddns_type_noip", 3, 0x10},
                                   {"ddns_type_easyddns", kDdnsTypeRegional, 0x1}};

// Guards the indexing of the cache slots and the stored settings.
bool ValidType(int type) {
    return type >= 0 && type < SIM_DDNS_TYPES;
}

// The source may fill its field without a terminator, so the length is bounded by chars before the
// text is copied into a terminated string.
void Field(const ddns_view& v, intptr_t id, const char* text, int chars) {
    net_set_text(v.page, id, std::string(text, strnlen(text, static_cast<size_t>(chars))).c_str());
}

void ReadField(const ddns_view& v, intptr_t id, char* out, int chars) {
    net_get_text(v.page, id, out, chars);
}

} // namespace

bool ddns_type_offered(int type) {
    // Without capability data no type is offered, and the type list stays empty.
    if (!g_dev_ability) return false;
    for (const offered_type& t : kTypes)
        if (t.type == type) return (g_dev_ability->netset_word & t.bit) != 0;
    return false;
}

void ddns_fill_types(HWND page, intptr_t id) {
    SendDlgItemMessage(page, id, COMBO_RESET_ITEMS, 0, 0);
    for (const offered_type& t : kTypes) {
        if (!ddns_type_offered(t.type)) continue;
        const char* caption = find_caption(kNetsetSection, t.key);
        // Each item carries its type number, so leaving out type 1 does not turn type 2 into 1. A
        // missing caption adds a blank item that can still be chosen.
        SendDlgItemMessage(page, id, COMBO_ADD_STRING, static_cast<WPARAM>(t.type),
                           reinterpret_cast<LPARAM>(caption ? caption : ""));
    }
}

// The result points into the cache or into stored and is not a copy: it is valid as long as they
// are and changes with them. Null means the type is out of range. The view may have no cache at
// all.
const ddns_settings* ddns_settings_of(const ddns_view& v, int type,
                                      const net_service_record& stored) {
    if (!ValidType(type)) return nullptr;
    if (v.cache && v.cache->slots[type].cached) return &v.cache->slots[type].settings.value;
    return &stored.ddns[type];
}

void ddns_limit_fields(const ddns_view& v) {
    net_limit(v.page, v.server(), kDdnsServerChars);
    net_limit(v.page, v.domain(), kDdnsDomainChars);
    net_limit(v.page, v.user(), kDdnsUserChars);
    net_limit(v.page, v.password(), kDdnsPasswordChars);
}

void ddns_update_fields(const ddns_view& v, int type, bool on, const net_service_record& stored) {
    // Does nothing in a window without the region choice.
    const auto region = [&v](bool continent, bool country) {
        if (!v.regions) return;
        enable_labelled_control(v.page, v.continent(), continent ? 1 : 0);
        net_enable(v.page, v.country(), country);
    };
    const auto fields = [&v](bool server, bool domain, bool account) {
        enable_labelled_control(v.page, v.server(), server ? 1 : 0);
        enable_labelled_control(v.page, v.domain(), domain ? 1 : 0);
        enable_labelled_control(v.page, v.user(), account ? 1 : 0);
        enable_labelled_control(v.page, v.password(), account ? 1 : 0);
    };
    // With DDNS off the type list itself goes grey as well, and type is not looked at.
    if (!on) {
        region(false, false);
        enable_labelled_control(v.page, v.type_id, 0);
        enable_labelled_control(v.page, v.status(), 0);
        fields(false, false, false);
        return;
    }
    enable_labelled_control(v.page, v.type_id, 1);
    enable_labelled_control(v.page, v.status(), 1);
    switch (type) {
        case kDdnsTypeServerOnly:
            region(false, false);
            fields(true, false, false);
            break;
        case 1:
        case 3:
            region(false, false);
            fields(true, true, true);
            break;
        case kDdnsTypeAccountOnly:
            region(false, false);
            fields(false, false, true);
            break;
        case kDdnsTypeRegional: {
            if (!v.regions) {
                // Without a region choice the server has to be typed.
                fields(true, true, false);
                break;
            }
            const ddns_settings* s = ddns_settings_of(v, type, stored);
            // Region and typed server exclude each other. With no continent chosen, the server box
            // is open and the country closed; with one chosen, it is the other way round. Unknown
            // settings count as no continent. ddns_on_continent keeps the same rule while the user
            // edits.
            const bool none = !s || s->continent == kContinentNone;
            region(true, !none);
            fields(none, true, false);
            break;
        }
        case kDdnsTypeDomainAccount:
            region(false, false);
            fields(false, true, true);
            break;
        default:
            // The types the list never offers keep the fields as they are.
            break;
    }
}

void ddns_show_region(const ddns_view& v, int type, const ddns_settings& s) {
    if (!v.regions) return;
    if (type == kDdnsTypeRegional) {
        net_combo_select(v.page, v.continent(), s.continent);
        if (s.continent == kContinentNone) {
            SendDlgItemMessage(v.page, v.country(), COMBO_RESET_ITEMS, 0, 0);
            net_enable(v.page, v.country(), false);
        } else {
            // The list must be filled before the stored country can be selected in it.
            netset_fill_countries(s.continent, v.page, v.country());
            net_combo_select(v.page, v.country(), s.country);
        }
        return;
    }
    net_combo_select(v.page, v.continent(), kContinentNone);
    SendDlgItemMessage(v.page, v.country(), COMBO_RESET_ITEMS, 0, 0);
    net_enable(v.page, v.country(), false);
}

void ddns_show_fields(const ddns_view& v, int type, const net_service_record& stored) {
    const ddns_settings* s = ddns_settings_of(v, type, stored);
    // Types above 5 leave the fields as they are.
    if (!s || type > kDdnsTypeDomainAccount) return;
    const bool server =
        type == kDdnsTypeServerOnly || type == 1 || type == 3 || type == kDdnsTypeRegional;
    // The quick dialog shows a domain for the account-only type too; the tab blanks it.
    const bool domain = type == 1 || type == 3 || type == kDdnsTypeRegional ||
                        type == kDdnsTypeDomainAccount || (v.quick && type == kDdnsTypeAccountOnly);
    const bool account =
        type == 1 || type == 3 || type == kDdnsTypeAccountOnly || type == kDdnsTypeDomainAccount;
    if (type == kDdnsTypeRegional) ddns_show_region(v, type, *s);
    // Fields the type does not use are blanked, so nothing of the previous type remains visible.
    Field(v, v.server(), server ? s->server : "", kDdnsServerChars);
    Field(v, v.domain(), domain ? s->domain : "", kDdnsDomainChars);
    Field(v, v.user(), account ? s->user : "", kDdnsUserChars);
    Field(v, v.password(), account ? s->password : "", kDdnsPasswordChars);
}

// Values a type does not collect keep what s already held. Type 0 takes the server alone; type 2
// takes user and password; type 5 takes domain, user and password.
void ddns_collect_fields(const ddns_view& v, int type, ddns_settings* s) {
    if (!s) return;
    if (type != kDdnsTypeAccountOnly && type != kDdnsTypeDomainAccount)
        ReadField(v, v.server(), s->server, sizeof s->server);
    if (type == kDdnsTypeRegional && v.regions) {
        s->continent = static_cast<uint16_t>(net_combo_value(v.page, v.continent()));
        // With no continent the country list is empty, so the earlier country number is kept.
        if (s->continent != kContinentNone)
            s->country = static_cast<uint16_t>(net_combo_value(v.page, v.country()));
    }
    if (type == kDdnsTypeServerOnly) return;
    if (type != kDdnsTypeAccountOnly) ReadField(v, v.domain(), s->domain, sizeof s->domain);
    ReadField(v, v.user(), s->user, sizeof s->user);
    ReadField(v, v.password(), s->password, sizeof s->password);
}

void ddns_on_continent(const ddns_view& v) {
    const int continent = net_combo_value(v.page, v.continent());
    if (continent == kContinentNone) {
        SendDlgItemMessage(v.page, v.country(), COMBO_RESET_ITEMS, 0, 0);
        net_enable(v.page, v.country(), false);
        enable_labelled_control(v.page, v.server(), 1);
        return;
    }
    net_enable(v.page, v.country(), true);
    netset_fill_countries(continent, v.page, v.country());
    // The country chosen before belonged to another continent's list, so the first of the new list
    // is selected.
    netset_select_first_country(v.page, v.country(), continent);
    enable_labelled_control(v.page, v.server(), 0);
}
