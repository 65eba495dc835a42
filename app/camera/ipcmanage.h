// The IP camera list: one page procedure that runs as the IP tab of the
// camera settings page (page mode) and inside the management dialog the
// live view opens (dialog mode). It lists the recorder's IP cameras and
// edits, deletes, upgrades and activates them, adds them, and shows the
// free receiving bandwidth.
#pragma once

#include <atomic>
#include <cstdint>

#include "base/big_bit.h"
#include "ov/types.h"

constexpr const char* kIpcManageSection = "ipcmanage";

// The list and its controls.
constexpr intptr_t kIpcListId = 19456;
constexpr intptr_t kIpcBandwidthId = 19457;
constexpr intptr_t kIpcRefreshId = 19458;
constexpr intptr_t kIpcActivateId = 19459;
constexpr intptr_t kIpcUpgradeId = 19460;
constexpr intptr_t kIpcDeleteCheckedId = 19461;
constexpr intptr_t kIpcAddAllId = 19462;
constexpr intptr_t kIpcAddCustomId = 19463;
constexpr intptr_t kIpcAutoScanId = 19465;
// Exit of the dialog; Close of the page (closes the camera menu).
constexpr intptr_t kIpcExitId = 2;
constexpr intptr_t kIpcCloseId = 4103;

// The list's columns: 14, or 12 on a board that asks for the compact list.
constexpr int kIpcColumns = 14;
constexpr int kIpcCompactColumns = 12;

// The window the adding worker posts its IP camera messages to (the
// worker reads it on its own thread); HWND_INVALID: none.
extern std::atomic<HWND> ipc_event_window;

extern "C" {
// 1 while the management dialog runs, 0 while the list is a tab of the
// camera settings page.
extern int ipcmanage_in_dialog;
// The open camera settings page or management dialog; HWND_INVALID: none.
extern HWND camera_page_window;

// Runs the management dialog over parent; its close code.
int ipcmanage_create(HWND parent);
LRESULT ipcmanage_page_proc(HWND page, int message, WPARAM wParam, LPARAM lParam);
// The list read again and the free bandwidth shown.
void ipcmanage_refresh(HWND page);
}

// The free-bandwidth text of a free bandwidth in Kbit/s: the caption, a
// colon and the rate of the bandwidth with its low 10 bits cleared, in
// kilobits of 1,024 bits.
void format_free_bandwidth(char* text, int size, const char* caption, uint32_t kbps);
// The management dialog while it is open, HWND_INVALID otherwise.
HWND ipcmanage_window();
