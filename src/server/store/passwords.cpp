/*
 * Hashes passwords and checks them with libsodium, starting the library before each use.
 */
#include "server/store/passwords.h"

#include <sodium.h>
#include <stdexcept>

namespace server {
namespace {

// Repeated calls are harmless: `sodium_init` gives 1 when already started.
void StartSodium()
{
    if (sodium_init() < 0)
        throw std::runtime_error("there is no source of random numbers");
}

} // namespace

std::string HashPassword(std::string_view password)
{
    StartSodium();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
            crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        throw std::runtime_error("there is not enough memory to hash a password");
    // The text carries its salt and cost settings, so checking a password needs nothing else
    // stored.
    return hash;
}

bool PasswordMatches(const std::string& hash, std::string_view password)
{
    StartSodium();
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

} // namespace server
