// Passwords of the simulated users are kept only as salted Argon2id hashes
// (libsodium's password-hashing strings); a typed password is checked against
// the hash in constant time and never compared as text.
#pragma once

#include <array>
#include <cstddef>

namespace sim {

// Keys of section "simulator": the hashing's operations and memory (bytes).
// Missing or out-of-range values give libsodium's interactive limits; the
// tests lower them, as every hash of the interactive kind takes a noticeable
// part of a second.
constexpr char kHashOpsLimitKey[] = "password_hash_opslimit";
constexpr char kHashMemLimitKey[] = "password_hash_memlimit";

// One hash string, terminated; empty for none.
constexpr size_t kPasswordHashSize = 128;
using PasswordHash = std::array<char, kPasswordHashSize>;

struct PasswordHashLimits {
    unsigned long long operations;
    size_t memory;
};

// The limits new hashes are made with, read from the settings at each call.
PasswordHashLimits CurrentPasswordHashLimits();

// Hashes length bytes of text with a fresh salt; false (out emptied) when
// hashing fails, e.g. for lack of memory.
bool HashPassword(const char* text, size_t length, PasswordHash* out);

// True when typed (length bytes) is the password the hash was made from;
// false for an empty hash.
bool VerifyPassword(const PasswordHash& hash, const char* typed, size_t length);

// Overwrites a secret so that the compiler cannot drop the store.
void WipeSecret(void* data, size_t size);

} // namespace sim
