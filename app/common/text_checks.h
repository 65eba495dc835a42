// Checks of typed texts before pages save them.
#pragma once

extern "C" {
// 1 when every character is a decimal digit (an empty text too), else 0.
int is_all_digits(const char* text);
// 1 for an empty text or a plausible address (something@something in the
// characters an address may hold), else 0.
int is_valid_email_address(const char* text);
// Lower-cases host in place; 1 when it is the SMTP host that needs SSL on
// port 465 (special_smtp_host_name).
int is_special_smtp_host(char* host);
}

// The SMTP host the e-mail settings switch to SSL on port 465: the setting
// kSpecialSmtpHostKey of the simulator's section, else the default.
constexpr char kSpecialSmtpHostKey[] = "special_smtp_host";
constexpr char kSpecialSmtpHostDefault[] = "smtp.example.com";
constexpr int kHostNameSize = 65;
// The setting's text, lower-cased, in size bytes.
void special_smtp_host_name(char* name, int size);
