/* The network services of the middleware that the e-mail, FTP, SNMP and SIP
 * settings, the custom stream protocols and the hot-spare working mode edit:
 * their records and requests. The simulated device answers reads with zeroed
 * records and refuses writes and the test mail with -1. */
#ifndef SIM_NETSERVICES_H
#define SIM_NETSERVICES_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Bit of the network feature word at byte 248 (net_features): alarm mails
 * may carry pictures (attach box and picture interval). */
#define SIM_NET_FEATURE_EMAIL_PICTURE 0x1u

/* One receiver of alarm mails (96 bytes). */
typedef struct {
    char name[32];    /* 0 */
    char address[64]; /* 32 */
} email_receiver;

#define SIM_EMAIL_RECEIVERS 3

/* The SMTP account of alarm mails (524 bytes). */
typedef struct {
    char user[32];                                 /* 0 */
    char password[32];                             /* 32 */
    char sender_name[32];                          /* 64 */
    char sender_address[64];                       /* 96 */
    email_receiver receivers[SIM_EMAIL_RECEIVERS]; /* 160 */
    char server[64];                               /* 448 */
    uint8_t pad512;
    uint8_t auth_on;          /* 513 */
    uint8_t attach_picture;   /* 514 */
    uint8_t picture_interval; /* 515: seconds */
    uint8_t ssl_on;           /* 516 */
    uint8_t pad517[3];
    int32_t port; /* 520 */
} email_config;

/* One FTP server for pictures (260 bytes). */
typedef struct {
    uint8_t enabled;  /* 0 */
    uint8_t protocol; /* 1: 1 FTP, 2 SFTP */
    uint8_t pad2[2];
    char server[64];          /* 4 */
    int32_t port;             /* 68 */
    char user[32];            /* 72 */
    char password[16];        /* 104 */
    int32_t dir_structure;    /* 120: 0 root, 1 one level, 2 two levels */
    uint16_t first_dir;       /* 124: 1..3 named, 4 custom */
    uint16_t second_dir;      /* 126: 1..2 named, 3 custom */
    char first_dir_name[66];  /* 128 */
    char second_dir_name[66]; /* 194 */
} ftp_config;

/* Servers the FTP settings name at most: main and secondary. */
#define SIM_FTP_SERVERS 2

/* The SNMP agent (208 bytes). */
typedef struct {
    int32_t enabled;          /* 0 */
    uint16_t version;         /* 4 */
    uint16_t port;            /* 6 */
    char read_community[32];  /* 8 */
    char write_community[32]; /* 40 */
    char trap_address[64];    /* 72 */
    uint16_t trap_port;       /* 136 */
    uint8_t pad138[70];
} snmp_config;

/* The recorder's own SIP service (140 bytes). */
typedef struct {
    char server_id[32];      /* 0: 20 characters */
    int32_t port;            /* 32 */
    char password[64];       /* 36: at most 31 characters */
    int32_t heartbeat_cycle; /* 100: seconds */
    int32_t heartbeat_count; /* 104 */
    int32_t auto_add;        /* 108: IP cameras that register are added */
    uint8_t pad112[28];
} sip_config;

/* One custom stream protocol (680 bytes): how the main and the sub stream of
 * a camera that no built-in protocol covers are fetched. */
typedef struct {
    char name[16];         /* 0 */
    char main_path[256];   /* 16 */
    int32_t main_type;     /* 272: a stream-type list id */
    uint32_t main_port;    /* 276 */
    uint8_t main_on;       /* 280: always 1 */
    uint8_t main_transfer; /* 281: 0 auto, 1 UDP, 2 over RTSP */
    uint8_t pad282[66];
    char sub_path[256];   /* 348 */
    int32_t sub_type;     /* 604 */
    uint32_t sub_port;    /* 608 */
    uint8_t sub_on;       /* 612 */
    uint8_t sub_transfer; /* 613 */
    uint8_t pad614[66];
} custom_protocol_entry;

#define SIM_CUSTOM_PROTOCOLS 16

/* The hot-spare setting of a working recorder (84 bytes, the record of
 * sim_get_hot_spare_mode): whether a spare recorder is set, its address as
 * text and its password. */
typedef struct {
    int32_t enabled;   /* 0 */
    char address[48];  /* 4 */
    char password[16]; /* 52 */
    uint8_t pad68[16];
} hot_spare_record;

/* The working mode a recorder is switched to: it serves as the spare. */
#define SIM_WORK_MODE_SPARE 1
/* The answer of a switch after which the recorder restarts. */
#define SIM_SPARE_SWITCH_REBOOTS 0x20028D

int sim_get_email_config(email_config* out);
int sim_set_email_config(const email_config* config);
/* Sends a test mail with the given account. */
int sim_send_test_email(const email_config* config);
/* Server 0 (main) or 1 (secondary). */
int sim_get_ftp_config(int server, ftp_config* out);
int sim_set_ftp_config(int server, const ftp_config* config);
/* The usual port of a protocol (1 FTP, 2 SFTP). */
int sim_get_ftp_default_port(int protocol);
int sim_get_snmp_config(snmp_config* out);
int sim_set_snmp_config(const snmp_config* config);
int sim_get_sip_config(sip_config* out);
int sim_set_sip_config(const sip_config* config);
/* Entry 0..15 of the custom protocols: the simulated device has only the
 * first (zeroed) and fails the others. */
int sim_get_custom_protocol(int index, custom_protocol_entry* out);
int sim_set_custom_protocol(int index, const custom_protocol_entry* entry);
/* The recorder's working mode (SIM_WORK_MODE_SPARE): 0, or
 * SIM_SPARE_SWITCH_REBOOTS when it restarts to take it. */
int sim_set_work_mode(int mode);
/* The spare recorder of a working recorder, set or removed. */
int sim_set_hot_spare(const hot_spare_record* record);
int sim_remove_hot_spare(void);

#ifdef __cplusplus
}
#endif

#endif
