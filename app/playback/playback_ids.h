// Numbers the playback screen's files share: control ids, the window's
// private messages and its timers.
#pragma once

#include <cstdint>

#include "app/common/app_ids.h"

// Top bar.
constexpr intptr_t kIdExit = 2;
constexpr intptr_t kIdHide = 17440;
constexpr intptr_t kIdDrawFrame = 17472;
constexpr intptr_t kIdTabFirst = 17488; // + tab 0..7
constexpr intptr_t kIdModeItemFirst = 17504;
// Time bar and texts.
constexpr intptr_t kIdTimeBar = 4608;
constexpr intptr_t kIdSpeedText = 17466;
constexpr intptr_t kIdDurationText = 17467;
constexpr intptr_t kIdLegendNormal = 17376;
constexpr intptr_t kIdLegendEvent = 17377;
// General bar: left tools, their hidden twins, volume and the transport.
constexpr intptr_t kIdVoiceOff = 17408;
constexpr intptr_t kIdClipStart = 17409;
constexpr intptr_t kIdSnapshot = 17410;
constexpr intptr_t kIdLock = 17411;
constexpr intptr_t kIdTagDefault = 17412;
constexpr intptr_t kIdTagCustom = 17413;
constexpr intptr_t kIdTagManage = 17414;
constexpr intptr_t kIdZoom = 17415;
constexpr intptr_t kIdVoiceOn = 17416;
constexpr intptr_t kIdClipStop = 17417;
constexpr intptr_t kIdVolume = 17423;
constexpr intptr_t kIdPlayBackward = 17424;
constexpr intptr_t kIdStop = 17425;
constexpr intptr_t kIdPlay = 17426;
constexpr intptr_t kIdJumpBackward = 17427;
constexpr intptr_t kIdJumpForward = 17428;
constexpr intptr_t kIdSpeedDown = 17429;
constexpr intptr_t kIdSpeedUp = 17430;
constexpr intptr_t kIdPrev = 17431;
constexpr intptr_t kIdNext = 17432;
constexpr intptr_t kIdPauseBackward = 17433;
constexpr intptr_t kIdPause = 17434;
// Picture bar.
constexpr intptr_t kIdPicFirst = 17520; // play backward, play, previous, next
constexpr intptr_t kIdPicPauseBackward = 17524;
constexpr intptr_t kIdPicPause = 17525;
// External-device bar.
constexpr intptr_t kIdDevProgress = 17536;
constexpr intptr_t kIdDevPause = 17537;
constexpr intptr_t kIdDevPlay = 17538;
constexpr intptr_t kIdDevStop = 17539;
constexpr intptr_t kIdDevSlower = 17540;
constexpr intptr_t kIdDevFaster = 17541;
constexpr intptr_t kIdDevSpeed = 17542;
constexpr intptr_t kIdThumbnail = 17551;
// Smart bar.
constexpr intptr_t kIdSmartFirst = 17552; // clip, tags, stop, play, set, search, filter
constexpr intptr_t kIdSmartTagManage = 17553;
constexpr intptr_t kIdSmartStop = 17554;
constexpr intptr_t kIdSmartPlay = 17555;
constexpr intptr_t kIdSmartSet = 17556;
constexpr intptr_t kIdSmartSearch = 17557;
constexpr intptr_t kIdSmartFilter = 17558;
constexpr intptr_t kIdSmartClipStop = 17559;
constexpr intptr_t kIdSmartPause = 17560;
constexpr intptr_t kIdSmartToolFirst = 17712; // line, area, rectangle, full, clear
constexpr intptr_t kIdSmartToolLast = 17716;
constexpr intptr_t kIdSmartLegendNormal = 17568;
constexpr intptr_t kIdSmartLegendEvent = 17569;
// Summary panel: the small player (clip save, stop, play, pause, its
// progress bar, percent and time), the big player (stop, play, pause, its
// progress bar and percent), the channel combo and the search button.
constexpr intptr_t kIdSummaryClipSave = 17600;
constexpr intptr_t kIdSummarySmallStop = 17601;
constexpr intptr_t kIdSummarySmallPlay = 17602;
constexpr intptr_t kIdSummarySmallPause = 17603;
constexpr intptr_t kIdSummaryBar = 17613;
constexpr intptr_t kIdSummarySmallPercent = 17614;
constexpr intptr_t kIdSummarySmallTime = 17615;
constexpr intptr_t kIdSummaryStop = 17840;
constexpr intptr_t kIdSummaryPlay = 17841;
constexpr intptr_t kIdSummaryPause = 17842;
constexpr intptr_t kIdSummaryChannel = 17843;
constexpr intptr_t kIdSummarySearch = 17844;
constexpr intptr_t kIdSummaryBigBar = 17854;
constexpr intptr_t kIdSummaryBigPercent = 17855;

// Its timers.
constexpr int kTimerDigitEntry = 0x2000;
constexpr int kTimerThumbnail = 0x2013;
constexpr int kThumbnailInterval = 2;
