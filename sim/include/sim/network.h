/* The network records of the middleware and its requests about them: the
 * network configuration (interfaces, ports, PPPoE), the network services
 * (NTP and DDNS) and UPnP port mapping. The simulated device answers reads
 * with zeroed records (the configuration's work mode 2) and refuses writes
 * with -1. */
#ifndef SIM_NETWORK_H
#define SIM_NETWORK_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Bits of the network feature word at byte 248 (net_features) that the
 * network pages read; the FTP tab is offered by SIM_NET_FEATURE_FTP_PICTURE
 * (device.h). */
#define SIM_NET_FEATURE_SNMP 0x2u
#define SIM_NET_FEATURE_IPV6 0x4u
#define SIM_NET_FEATURE_BONDING 0x8u /* the NIC work modes can be chosen */
#define SIM_NET_FEATURE_UPNP 0x80u
#define SIM_NET_FEATURE_PPPOE 0x100u
#define SIM_NET_FEATURE_FAST_LOAD 0x200u
#define SIM_NET_FEATURE_PLATFORM 0x1000u /* platform access and SIP */
/* Bit of the word at byte 812 (features3): the recorder serves RTSP. */
#define SIM_FEATURE3_RTSP 0x20u
/* Bit of the byte at 1148 (ipc_features): a PoE camera network. */
#define SIM_IPC_FEATURE_POE 0x2u

/* One wired interface's entry of the configuration (60 bytes). Its 16-bit
 * word at 28 is, in NIC 0's entry, the server port. */
typedef struct {
    int32_t mtu;        /* 0 */
    uint8_t ipv4[12];   /* 4: address item */
    uint8_t mask[12];   /* 16 */
    uint16_t word28;    /* 28 */
    uint8_t mac[6];     /* 30 */
    uint8_t speed_type; /* 36: 1..6 */
    uint8_t rest37[23];
} nic_entry;

/* The network configuration (592 bytes). */
typedef struct {
    nic_entry nics[2];        /* 0, 60 */
    uint8_t nic_entries2[40]; /* 120: the entries of NIC 2 and 3, unused */
    uint16_t alarm_host_port; /* 160 */
    uint16_t http_port;       /* 162 */
    uint8_t pad164;
    uint8_t fast_load; /* 165 */
    uint8_t pad166[92];
    uint8_t dhcp[4];   /* 258 + i */
    uint8_t band_mode; /* 262 */
    uint8_t pad263[17];
    uint8_t gateways[4][12]; /* 280 + 12 i */
    int32_t pppoe_on;        /* 328 */
    char pppoe_user[32];     /* 332 */
    char pppoe_password[16]; /* 364 */
    uint8_t pad380[4];
    uint8_t work_mode; /* 384: 0 failover, 1 load balance, 2 separate */
    uint8_t route_nic; /* 385 */
    uint8_t pad386[2];
    uint8_t bond_dhcp; /* 388 */
    uint8_t main_nic;  /* 389 */
    uint8_t pad390[2];
    uint8_t bond_entry[56];   /* 392: a NIC entry up to its speed byte (428) */
    int32_t bond_word;        /* 448 */
    uint8_t bond_gateway[12]; /* 452 */
    uint16_t rtsp_port;       /* 464 */
    uint8_t pad466[126];
} net_config_record;

/* The server port: NIC 0's word at 28. */
#define SIM_NET_SERVER_PORT_OFFSET 28

/* One DDNS service type's settings (188 bytes). */
typedef struct {
    char user[32];     /* 0 */
    char password[16]; /* 32 */
    char domain[64];   /* 48 */
    char server[64];   /* 112 */
    uint8_t pad176[2];
    uint16_t continent; /* 178: 255 none */
    uint16_t country;   /* 180 */
    uint8_t pad182[6];
} ddns_settings;

#define SIM_DDNS_TYPES 10

/* The network services: NTP and DDNS (1972 bytes). */
typedef struct {
    char ntp_server[64];   /* 0 */
    uint16_t ntp_interval; /* 64: minutes */
    uint8_t ntp_on;        /* 66 */
    uint8_t pad67;
    uint16_t ntp_port; /* 68 */
    uint8_t pad70[18];
    uint8_t ddns_on;   /* 88 */
    uint8_t ddns_type; /* 89 */
    uint8_t pad90[2];
    ddns_settings ddns[SIM_DDNS_TYPES]; /* 92 + 188 t */
} net_service_record;

/* UPnP settings as the page keeps them (64 bytes): the middleware's 72-byte
 * record from its byte 8 on. */
typedef struct {
    uint16_t on;    /* 0 */
    uint16_t flags; /* 2: SIM_UPNP_AUTOMATIC */
    uint8_t pad4[12];
    uint32_t ports[4]; /* 16 + 4 (type - 1): upper 16 bits the external port */
    uint8_t pad32[32];
} upnp_config;
#define SIM_UPNP_AUTOMATIC 0x2u
#define SIM_UPNP_RECORD_SIZE 72
#define SIM_UPNP_RECORD_SKIP 8

/* One mappable port's state (40 bytes). */
typedef struct {
    uint8_t pad0[8];
    int32_t internal_port; /* 8 */
    int32_t mapped_port;   /* 12 */
    int32_t status;        /* 16: 0 inactive .. 3 active */
    uint8_t pad20[16];
    int32_t hidden; /* 36: the port is not listed */
} upnp_port_status;

/* Size of an interface address text of sim_get_interface_ipv4. */
#define SIM_IPV4_TEXT_SIZE 16

int sim_get_net_config(net_config_record* out);
int sim_set_net_config(const net_config_record* record);
/* The interface's current address, mask and gateway as texts of
 * SIM_IPV4_TEXT_SIZE bytes (each may be null): "0.0.0.0" each. */
int sim_get_interface_ipv4(int nic, char* address, char* mask, char* gateway);
int sim_get_net_service_config(net_service_record* out);
int sim_set_net_service_config(const net_service_record* record);
/* The DDNS registration status: 8, disabled. */
int sim_get_ddns_status(void);
/* The middleware's UPnP record (SIM_UPNP_RECORD_SIZE bytes). */
int sim_get_upnp_config(void* record);
int sim_set_upnp_config(const upnp_config* config);
int sim_get_upnp_port_status(int port_type, upnp_port_status* out);
int sim_set_upnp_port(int port_type, int external_port);
/* The recorder's check of an alarm host address text: refused, 0x2000D8. */
int sim_check_alarm_host_ip(const char* text);

#ifdef __cplusplus
}
#endif

#endif
