// What the record area hands the application core at start-up: the manual
// and record frames and the one-touch all-day recording.
#pragma once

void WireRecordServices();
