// The bits of a user's rights word (user_record::rights) that menus, pages
// and the live view test through check_user_right. The local rights 0x1 to
// 0x100 and the remote ones have a per-channel set as well.
#pragma once

#include <cstdint>

constexpr uint32_t kRightLocalPtz = 0x1;
constexpr uint32_t kRightLocalRecord = 0x2;
constexpr uint32_t kRightLocalPlayback = 0x4;
constexpr uint32_t kRightLocalParameters = 0x8;
constexpr uint32_t kRightLocalLog = 0x10;
// Disks, upgrade and the other advanced settings.
constexpr uint32_t kRightLocalAdvanced = 0x20;
// Camera management (IP cameras).
constexpr uint32_t kRightLocalCamera = 0x80;
constexpr uint32_t kRightLocalBackup = 0x100;
constexpr uint32_t kRightShutdown = 0x200;
constexpr uint32_t kRightRemotePtz = 0x1000;
constexpr uint32_t kRightRemoteRecord = 0x2000;
constexpr uint32_t kRightRemotePlayback = 0x4000;
constexpr uint32_t kRightRemotePreview = 0x80000;
