/* The middleware's maintenance requests: the RS-232 port's settings, the
 * network interfaces' state and traffic counters that network detection
 * reads, the configuration file an export writes and an import hands over,
 * the firmware upgrade, and the device information record. The simulated
 * device answers reads with zeroed records (its RS-232 read fails all the
 * same, as the recorder's middleware does), has no traffic figures, and
 * refuses every write with -1. */
#ifndef SIM_MAINTENANCE_H
#define SIM_MAINTENANCE_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ---- The RS-232 port. */

/* The six settings as positions in the page's lists (108 bytes). */
typedef struct rs232_settings {
    uint8_t speed; /* 0 */
    uint8_t data_bits;
    uint8_t stop_bits;
    uint8_t parity;
    uint8_t flow;
    uint8_t use; /* 5: position 0 parameter port, 1 transparent channel */
    uint8_t rest6[102];
} rs232_settings;

/* The port's record (116 bytes): the settings from byte 8 on. */
typedef struct rs232_config {
    uint8_t head[8];
    rs232_settings settings; /* 8 */
} rs232_config;

#define SIM_RS232_CONFIG_SIZE 116
/* The serial port type of sim_get_baud_rates. */
#define SIM_PORT_RS232 1

/* Zeroes out and answers -1 (0 is never answered here); -1 for a null out. */
int sim_get_rs232_config(rs232_config* out);
int sim_set_rs232_config(const rs232_config* config);

/* ---- Network detection. */

#define SIM_NIC_NAME_SIZE 16

/* Interface types. */
#define SIM_NIC_ETHERNET 1
#define SIM_NIC_PPP 2
#define SIM_NIC_LOOPBACK 3
#define SIM_NIC_BOND 4

/* One interface as the detection page lists it (32 bytes). */
typedef struct netda_nic_entry {
    char name[SIM_NIC_NAME_SIZE]; /* 0: "eth0", "ppp0", "bond0" */
    uint8_t type;                 /* 16 */
    uint8_t pad17[15];
} netda_nic_entry;

/* An interface's state (84 bytes). */
typedef struct netda_nic_info {
    int32_t link; /* 0: 1 up, 0 down */
    int32_t pad4;
    int32_t speed;  /* 8: 10, 100 or 1000 */
    int32_t duplex; /* 12: 0 half, 1 full */
    int32_t mtu;    /* 16 */
    int32_t type;   /* 20 */
    uint8_t mac[6]; /* 24 */
    uint8_t pad30[54];
} netda_nic_info;

/* An interface's byte counters since it came up. */
typedef struct netda_counters {
    uint64_t receive_bytes;
    uint64_t send_bytes;
} netda_counters;

/* The state of entry: link 0, speed and duplex 0, MTU 1, the entry's type,
 * a zero MAC; 0, or -1 for a null argument. */
int netda_get_nic_info(const netda_nic_entry* entry, netda_nic_info* out);
/* The entry's counters: the simulated device has no figures (-1). */
int netda_get_traffic(const netda_nic_entry* entry, netda_counters* out);

/* ---- The configuration file and the firmware. */

/* The largest configuration file the recorder writes or takes. */
#define SIM_CONFIG_FILE_MAX 65536
/* The simulated device's configuration file: that many zero bytes. */
#define SIM_CONFIG_FILE_SIZE 4096

/* The recorder's configuration as the file an export writes, into out (size
 * bytes): its length, or -1 for a null out or a size that cannot hold it. */
int sim_get_config_file(uint8_t* out, int size);
/* A configuration file's bytes for the recorder to take at its restart: 0,
 * or the recorder's code. */
int sim_set_config_file(const uint8_t* data, int size);
/* Upgrades from the package at path (a checked ".dav" or ".mav" file): 0,
 * after which the recorder restarts, or the recorder's code. */
int sim_upgrade_firmware(const char* path);

#ifdef __cplusplus
}
#endif

#endif
