// The check of one day's time segments, shared by the arming schedules of
// the event sources and the record and capture schedule editors. A segment
// is given in minutes of the day (hour x 60 + minute, 0 to 1440); 0 to 0 is
// an empty segment, which every rule passes over.
#pragma once

// What check_time_segments answers.
constexpr int kSegmentsValid = 0;
constexpr int kSegmentsOverlap = -2;  // two segments share a stretch of time
constexpr int kSegmentsReversed = -3; // a segment does not start before it ends

extern "C" {
// Checks count segments (starts[i] to ends[i]): every segment first for its
// order (kSegmentsReversed), then every pair for an overlap
// (kSegmentsOverlap); segments that only touch pass. kSegmentsValid for a
// good day, also for count 0 or null arrays.
int check_time_segments(int count, const int* starts, const int* ends);
}
