// Checks of typed texts before pages save them.
#pragma once

extern "C" {
// 1 when every character is a decimal digit (an empty text too), else 0.
int is_all_digits(const char* text);
// 1 for an empty text or a plausible address (something@something in the
// characters an address may hold), else 0.
int is_valid_email_address(const char* text);
// Lower-cases host in place; 1 when it is the built-in public SMTP host.
int is_special_smtp_host(char* host);
}

// The public mail service the e-mail page treats specially.
constexpr char kSpecialSmtpHost[] = "smtp.gmail.com";
