// The DDNS tab of the network settings: dynamic DNS on or off, the service
// type and that type's server, domain and account, or its continent and
// country; each type's edits are kept while another type is shown, until
// the tab goes. The password stays in a masked field.
#include <cstddef>
#include <cstring>

#include "app/common/labelled_controls.h"
#include "app/common/netset_base.h"
#include "app/common/network_source.h"
#include "app/network/ddns_fields.h"
#include "app/network/netset_tabs.h"
#include "ov/ctrl/static.h"
#include "sim/network.h"

namespace {

constexpr intptr_t kEnableId = 20326;
constexpr intptr_t kTypeId = 20327;
constexpr intptr_t kContinentId = 20328;
constexpr intptr_t kCountryId = 20329;
constexpr intptr_t kServerId = 20330;
constexpr intptr_t kDomainId = 20331;
constexpr intptr_t kStatusId = 20332;
constexpr intptr_t kUserId = 20333;
constexpr intptr_t kPasswordId = 20334;
constexpr DWORD kStatusStyle = kNetShown | WSTYLE_DISABLED | STATIC_TYPE_EDIT_FRAMED_TEXT;

constexpr uint32_t kTop = 1;
constexpr uint32_t kRegion = 2;
constexpr uint32_t kBelow = 4;

// Only the DDNS switch is bound to a record field. The other input rows have an empty binding, so
// Show and CollectInto must carry their values themselves.
const control_row kRows[] = {
    settings_apply_button("ddns_apply"),
    settings_exit_button("ddns_close"),
    net_row("ddnsenable", BUTTON_CLASS_NAME, kEnableId, kNetCheckStyle,
            ROW_FIELD(net_service_record, ddns_on, row_value::check), kTop),
    net_row("ddnstype", COMBOBOX_CLASS_NAME, kTypeId, kNetComboStyle | WSTYLE_DISABLED, {}, kTop),
    net_row("ddnscontinet", COMBOBOX_CLASS_NAME, kContinentId, kNetComboStyle, {}, kRegion),
    net_row("ddnsip", EDIT_CLASS_NAME, kServerId, kNetEditStyle | WSTYLE_DISABLED, {}, kBelow),
    net_row("domainname", EDIT_CLASS_NAME, kDomainId, kNetEditStyle | WSTYLE_DISABLED, {}, kBelow),
    net_row("online", STATIC_CLASS_NAME, kStatusId, kStatusStyle, {}, kBelow),
    net_row("ddnsuser", EDIT_CLASS_NAME, kUserId, kNetEditStyle | WSTYLE_DISABLED, {}, kBelow),
    net_row("ddnspwd", EDIT_CLASS_NAME, kPasswordId, kNetPasswordStyle | WSTYLE_DISABLED, {},
            kBelow),
};
constexpr row_table kTable = row_table_of(kNetsetSection, kRows);
// The index of the "ddnsip" row: the two foot buttons are 0 and 1, the switch 2, the type 3 and
// the continent 4. Create makes every row from here to the end, so a row added or moved in kRows
// can make this number wrong.
constexpr int kFirstBelow = 5;

struct ddns_state : settings_page {
    ddns_cache cache{};
    // The type whose fields are on screen. It trails the combo during a change, until OnType has
    // kept the old fields.
    int type = 0;
    bool regions = false;

    // Built anew for each use. It points to this state's cache, so it must not outlive the state.
    ddns_view view() { return ddns_view{page, kTypeId, &cache, regions, false}; }
};

// The cast holds because netset_ddns_part creates its state as ddns_state through make_state.
ddns_state& State(settings_page& page) {
    return static_cast<ddns_state&>(page);
}

// Without regions the rows below are held back as well as the region row, because Create makes
// them itself at a shifted place. Leaving kBelow in the mask would have them made twice.
uint32_t Groups(const settings_page&) {
    const bool regions = network().ddns_regions() == 1;
    return regions ? kAllRowGroups : ~(kRegion | kBelow);
}

void Create(settings_page& page) {
    ddns_state& s = State(page);
    s.regions = network().ddns_regions() == 1;
    // The country combo has no row in kRows; it shares the continent's row, which is split here.
    if (s.regions) {
        net_split_region_row(s.page, kContinentId, kCountryId);
    } else {
        // Negative, so the rows move up over the absent continent row: a height of 40 gives a
        // shift of -40.
        const int shift = -net_row_height(kNetsetSection, "ddnscontinet");
        for (int i = kFirstBelow; i < kTable.count; ++i)
            create_row(s.page, kTable, kRows[i], 0, -1, shift);
    }
    // Comes last because without regions the edit fields exist only after the loop above.
    ddns_limit_fields(s.view());
}

int Load(settings_page&, int, void* record) {
    return network().read_services(static_cast<net_service_record*>(record));
}

void Show(settings_page& page) {
    ddns_state& s = State(page);
    const auto& r = s.record_as<net_service_record>();
    // Edits kept from an earlier showing must not cover the values of the record shown now.
    s.cache = ddns_cache{};
    s.type = r.ddns_type;
    ddns_fill_types(s.page, kTypeId);
    net_combo_select(s.page, kTypeId, s.type);
    const ddns_view v = s.view();
    if (s.regions) {
        netset_fill_continents(s.page, kContinentId);
        // The type comes from the record and indexes r.ddns, so a value past the last entry must
        // be kept out.
        if (s.type < SIM_DDNS_TYPES) ddns_show_region(v, s.type, r.ddns[s.type]);
    }
    ddns_show_fields(v, s.type, r);
    netset_show_ddns_status(s.page, kStatusId, network().ddns_status());
    ddns_update_fields(v, s.type, r.ddns_on != 0, fresh_services().value);
}

// The shown type's fields into record (DDNS on only).
void CollectInto(ddns_state& s, net_service_record& r) {
    // With DDNS off, the stored type and settings stay as they were read, and edits to them are
    // not collected. The switch itself still reaches the record through its row binding.
    if (!net_checked(s.page, kEnableId)) return;
    r.ddns_type = static_cast<uint8_t>(s.type);
    // Only the shown type's entry is passed for writing; the entries of the other types stay as
    // the record had them.
    if (s.type >= 0 && s.type < SIM_DDNS_TYPES)
        ddns_collect_fields(s.view(), s.type, &r.ddns[s.type]);
}

void Collect(settings_page& page) {
    CollectInto(State(page), page.record_as<net_service_record>());
}

int Save(settings_page&, int, const void* record, bool) {
    return network().write_services(static_cast<const net_service_record*>(record));
}

// The type shown before is kept in its cache slot while DDNS is on.
void OnType(ddns_state& s) {
    // s.type still names the old type here, although the combo and its notification already belong
    // to the new one. Going from type 0 to 2, the fields on screen are kept in slot 0 before
    // s.type becomes 2.
    if (net_checked(s.page, kEnableId) && s.type >= 0 && s.type < SIM_DDNS_TYPES) {
        ddns_cache_slot& slot = s.cache.slots[s.type];
        ddns_collect_fields(s.view(), s.type, &slot.settings.value);
        slot.cached = 1;
    }
    s.type = net_combo_value(s.page, kTypeId);
    // A negative value means that no type is chosen; the fields then stay as they are, and the
    // page still counts as edited.
    if (s.type >= 0) {
        // One object serves both calls, so the field states and the texts come from the same data.
        const fresh_services fresh;
        ddns_update_fields(s.view(), s.type, true, fresh.value);
        ddns_show_fields(s.view(), s.type, fresh.value);
    }
    settings_page_edited(s);
}

void OnCommand(settings_page& page, intptr_t id, int code) {
    ddns_state& s = State(page);
    // Filling the controls can send the same notifications as the user does, and those must not
    // count as edits.
    if (net_showing(s)) return;
    if (id == kEnableId) {
        // The switch only updates the fields' state for the current type; their texts are not
        // loaded again.
        ddns_update_fields(s.view(), s.type, net_checked(s.page, kEnableId),
                           fresh_services().value);
        settings_page_edited(s);
    } else if (id == kTypeId && code == COMBO_NOTE_CHANGED) {
        OnType(s);
    } else if (id == kContinentId && code == COMBO_NOTE_CHANGED) {
        ddns_on_continent(s.view());
        settings_page_edited(s);
    } else if (id == kCountryId && code == COMBO_NOTE_CHANGED) {
        settings_page_edited(s);
    } else if ((id == kServerId || id == kDomainId || id == kUserId || id == kPasswordId) &&
               net_text_edit(code)) {
        settings_page_edited(s);
    }
}

// The cached and working passwords go with the tab.
void Leave(settings_page& page) {
    ddns_state& s = State(page);
    // The whole cache is cleared because its slots hold complete settings; in the record below
    // only the password of each type is cleared.
    net_wipe(&s.cache, sizeof s.cache);
    auto& r = s.record_as<net_service_record>();
    for (ddns_settings& t : r.ddns)
        net_wipe(t.password, sizeof t.password);
}

constexpr save_box kInfo = save_box::information;

// The DDNS fields, from its switch to the record's end; the NTP tab writes
// the bytes before them.
constexpr record_bytes kOwned[] = {
    {offsetof(net_service_record, ddns_on),
     sizeof(net_service_record) - offsetof(net_service_record, ddns_on)}};

// Matches result codes of a save to what the user is told. Rows with a control id tie the refusal
// to that field. The two valid_wanted rows reuse the label keys of kRows, "ddnsip" and
// "domainname", instead of a message of their own.
const save_result_row kResults[] = {
    {0x200001, kNetsetSection, nullptr, save_box::none},
    {0x200004, kNetsetSection, "passwdmismatch", save_box::error, kPasswordId, 0, 0, nullptr, true},
    {0x2000EC, kNetsetSection, "ddnsdomainerr", kInfo, kDomainId},
    {0x2000ED, kNetsetSection, "ddnsdomainused", kInfo, kDomainId},
    {0x2000EE, kNetsetSection, "ddnsservererr", kInfo},
    {0x2000EF, kNetsetSection, "ddnsconnecterr", kInfo},
    {0x2000F0, kNetsetSection, "ddnsip", save_box::valid_wanted, kServerId},
    {0x2000F1, kNetsetSection, "domainname", save_box::valid_wanted, kDomainId},
};

} // namespace

// No check function is set, so this part adds no test of the fields before Save; refusals are
// matched against kResults.
const settings_part netset_ddns_part{
    .record_size = sizeof(net_service_record),
    .tab_key = "tab_netset_ddns",
    .rows = kTable,
    .groups = Groups,
    .owned_fields = kOwned,
    .owned_field_count = std::size(kOwned),
    .make_state = make_settings_state<ddns_state>,
    .create = Create,
    .load = Load,
    .show = Show,
    .collect = Collect,
    .save = Save,
    .results = kResults,
    .result_count = std::size(kResults),
    .on_command = OnCommand,
    .leave = Leave,
};
