// The export dialog every export and import runs through: a backup device,
// its files filtered by type, a new folder, erasing or formatting the
// device, and the export (or import) the caller asked for by export_kind.
#pragma once

#include <cstdint>

#include "app/common/file_browser.h"
#include "app/common/option_tables.h"
#include "ov/dialog.h"
#include "ov/types.h"

// Export kinds the callers set before export_create.
constexpr int kExportKindResults = 0;
constexpr int kExportKindLogResults = 2;
constexpr int kExportKindLogSearch = 4;
constexpr int kExportKindPictures = 5;
constexpr int kExportKindClip = 9;
constexpr int kExportKindUpload = 10;
constexpr int kExportKindPeopleCounting = 11;
constexpr int kExportKindHeatMap = 12;
constexpr int kExportKindPictureResults = 13;
constexpr int kExportKindFaceResults = 15;
constexpr int kExportKindPlateList = 16;

constexpr intptr_t kExportListId = kFileBrowserListId;
constexpr intptr_t kExportRefreshId = 4129;
constexpr intptr_t kExportDeviceId = kFileBrowserDeviceId;
constexpr intptr_t kExportFilterId = kFileBrowserFilterId;
constexpr intptr_t kExportFreeId = 4135;
constexpr intptr_t kExportOkId = DIALOG_ID_OK;
constexpr intptr_t kExportCloseId = 4103;
constexpr intptr_t kExportCancelId = DIALOG_ID_CANCEL;
constexpr intptr_t kExportNewFolderId = 18241;
constexpr intptr_t kExportEraseId = 18242;
constexpr intptr_t kExportFormatId = 18243;
constexpr intptr_t kExportImportId = 18244;
constexpr intptr_t kExportBackupId = 18245;

constexpr int kExportErrorTextSize = 256;
// Export result codes.
constexpr int kExportFailed = -1;
constexpr int kExportNotSupportedDevice = -6;
constexpr int kExportNoSpaceCancelled = -2;
constexpr int kExportNoFile = 106;
constexpr int kExportCancelled = 0x300090;
constexpr int kExportNoSpace = 0x300091;
constexpr int kExportNoDevice = 0x300092;
constexpr int kExportBadTime = 0x300096;
constexpr int kExportTooManyChannels = 0x300097;
constexpr int kExportNoChannel = 0x300098;
constexpr int kExportSpanTooLong = 0x300099;

// What the caller wants exported; read when the dialog opens.
extern int export_kind;
// The chosen device is erased rather than formatted (set by its source).
extern int export_device_erases;

// What a kind shows on its export button and does with it.
enum class export_action : uint8_t { exporting, page_exporter, plate_list, none };

struct export_kind_info {
    // The dialog's caption (section, key); null: the dialog's own.
    const char* caption_section;
    const char* caption_key;
    export_action action;
    // The export button's caption comes from ("logsearch", "export").
    bool log_caption;
    // OK and Cancel instead of the device buttons and the export button.
    bool ok_cancel;
};

export_kind_info export_kind_of(int kind);

extern "C" {
// Runs the dialog modally over owner for export_kind; 0 when it ended.
int export_create(HWND owner);
// The filter index a kind presets.
int export_filter_of_kind(int kind);
// Shows and hides the bottom buttons by the kind and the device's erase flag.
void export_update_buttons(HWND dialog);
// The text of an export result code into a 256-byte buffer; its box icon.
int export_error_text(int code, char* text);
}
