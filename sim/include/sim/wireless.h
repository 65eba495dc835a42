/* The wireless records of the middleware and its requests about them: the
 * mobile WAN link (how it gets its address: dial-up with an account, DHCP or
 * static addresses) and the Wi-Fi link (network name, channel, security and
 * key), with the address conversions their pages use. The simulated device
 * answers reads with zeroed records and refuses writes with -1. */
#ifndef SIM_WIRELESS_H
#define SIM_WIRELESS_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* WAN connection types. */
#define SIM_WAN_DIALUP 0
#define SIM_WAN_DHCP 1
#define SIM_WAN_STATIC 2

/* An address of the WAN record (12 bytes): the IPv4 address in its first
 * four bytes. */
typedef struct {
    uint8_t bytes[12];
} wan_address;

/* The WAN link (196 bytes). */
typedef struct {
    int32_t connect_type; /* 0: SIM_WAN_... */
    uint8_t rest4[36];
    char account[32];          /* 40 */
    char password[64];         /* 72 */
    wan_address ipv4;          /* 136 */
    wan_address mask;          /* 148 */
    wan_address gateway;       /* 160 */
    wan_address preferred_dns; /* 172 */
    wan_address alternate_dns; /* 184 */
} wan_config;

/* Wi-Fi security types and encryption types. */
#define SIM_WIFI_SECURITY_NONE 0
#define SIM_WIFI_SSID_SIZE 32
#define SIM_WIFI_KEY_SIZE 64

/* The Wi-Fi link (144 bytes). */
#pragma pack(push, 1)
typedef struct {
    int32_t channel; /* 0 automatic, 1..13 */
    uint8_t rest4[4];
    int32_t security;              /* 8 */
    int32_t encryption;            /* 12 */
    char ssid[SIM_WIFI_SSID_SIZE]; /* 16: no terminator when full */
    uint8_t rest48[17];            /* 48 */
    char key[SIM_WIFI_KEY_SIZE];   /* 65: at most 63 characters */
    uint8_t rest129[15];           /* 129 */
} wifi_config;
#pragma pack(pop)

/* Size of the texts of the conversions below. */
#define SIM_ADDRESS_TEXT_SIZE 65

int sim_get_wan_config(wan_config* out);
int sim_set_wan_config(const wan_config* record);
int sim_get_wifi_config(wifi_config* out);
int sim_set_wifi_config(const wifi_config* record);
/* A stored IPv4 address (four bytes) as dotted text into size bytes: the
 * simulated conversion gives "0.0.0.0". 0, or -1 for a null argument. */
int sim_ipv4_to_text(const uint8_t* address, char* text, int size);
/* A DNS server text into an address record: 0, or -1 when refused. The
 * simulated middleware refuses every text. */
int sim_parse_dns_text(const char* text, wan_address* out);

#ifdef __cplusplus
}
#endif

#endif
