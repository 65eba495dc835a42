// The simulator's settings (section "simulator" of the main configuration),
// read once into a record of their own: at each load of the main
// configuration, else from the file when first asked for. The administrator's
// password is not kept among them: its text waits in one buffer of its own,
// wiped where it was read, until it is hashed.
#pragma once

#include <cstddef>

#include "ov/etcfile.h"

namespace sim {

// Reads the settings of the loaded configuration into the record, replacing
// what it held, and wipes the password's text in etc.
void ReadSettingsRecord(EtcFile* etc);

// What the record holds of the administrator's password.
enum class PasswordSetting { Unread, Missing, Present };
// Moves the password's text (at most room - 1 bytes, terminated) into out and
// wipes the record's copy; Missing without a text, Unread when there is no
// configuration to read. A second call finds Missing.
PasswordSetting TakeAdminPasswordText(char* out, size_t room);

} // namespace sim
