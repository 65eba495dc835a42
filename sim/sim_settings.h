/* Settings of the simulator itself: section "simulator" of the main
 * configuration file. */
#ifndef SIM_SIM_SETTINGS_H
#define SIM_SIM_SETTINGS_H

#include "ov/types.h"

OV_BEGIN_DECLS

#define SIM_SETTINGS_SECTION "simulator"

/* Reads key of the section into value (len bytes) with the results of
 * GetValueFromEtc: the loaded main configuration when there is one, else the
 * main configuration file. */
int sim_get_setting(const char* key, char* value, int len);

/* 1 when there is a configuration to read the settings from. */
int sim_settings_available(void);

/* Reads the settings from this file instead (tests); null returns to the main
 * configuration. Forgets the values read so far. */
void sim_set_settings_file(const char* path);

OV_END_DECLS

#endif
