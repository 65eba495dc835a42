// What the playback area hands the application core at start-up: the
// playback screen and instant playback the live view opens and steers.
#pragma once

void WirePlaybackServices();
