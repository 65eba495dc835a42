// Checks of typed texts.
#include "app/common/text_checks.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "ov/etcfile.h"
#include "sim/device.h"

namespace {

// Letters, digits, "@" and the punctuation an address's local part may hold.
bool IsAddressCharacter(unsigned char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '@')
        return true;
    // Among the characters left out are the space, parentheses, comma, colon, semicolon, angle and
    // square brackets and the backslash. Bytes from 0x80 up are refused too, so UTF-8 letters
    // outside ASCII fail.
    return (c >= 0x21 && c <= 0x27) || c == 0x2A || c == 0x2B || (c >= 0x2D && c <= 0x2F) ||
           c == 0x3D || c == 0x3F || (c >= 0x5E && c <= 0x60) || (c >= 0x7B && c <= 0x7E);
}

} // namespace

extern "C" {

int is_all_digits(const char* text) {
    if (!text) return 0;
    // The cast matters where char is signed: a byte above 0x7F would reach isdigit as a negative
    // value, which it does not accept.
    for (const char* p = text; *p; ++p)
        if (!isdigit(static_cast<unsigned char>(*p))) return 0;
    return 1;
}

int is_valid_email_address(const char* text) {
    if (!text) return 0;
    const size_t length = strlen(text);
    if (length == 0) return 1;
    // "@host" and "name@" fail here, "name@host" passes. The empty text has already returned, so
    // length - 1 is a valid index.
    if (text[0] == '@' || text[length - 1] == '@' || !strchr(text, '@')) return 0;
    for (const char* p = text; *p; ++p)
        if (!IsAddressCharacter(static_cast<unsigned char>(*p))) return 0;
    return 1;
}

int is_special_smtp_host(char* host) {
    if (!host) return 0;
    // The caller's buffer is changed even when the answer is 0. With both names in lower case,
    // strcmp compares without regard to case.
    for (char* p = host; *p; ++p)
        *p = static_cast<char>(tolower(static_cast<unsigned char>(*p)));
    char special[kHostNameSize];
    special_smtp_host_name(special, sizeof special);
    return strcmp(host, special) == 0 ? 1 : 0;
}

} // extern "C"

void special_smtp_host_name(char* name, int size) {
    if (!name || size <= 0) return;
    // A failed read and an empty setting both fall back to the default, cut to size if need be.
    if (sim_get_setting(kSpecialSmtpHostKey, name, size) != ETC_OK || name[0] == '\0')
        snprintf(name, static_cast<size_t>(size), "%s", kSpecialSmtpHostDefault);
    for (char* p = name; *p; ++p)
        *p = static_cast<char>(tolower(static_cast<unsigned char>(*p)));
}
