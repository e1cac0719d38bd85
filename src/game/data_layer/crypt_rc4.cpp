/*
 * Enciphers and deciphers texts by XOR with an RC4 keystream, so one routine serves both
 * directions. Every byte moves the cipher's state on, and therefore both directions must begin
 * with a newly keyed object, which ApplyKeystream makes for each message.
 */
#include "game/data_layer/crypt_rc4.h"

#include "platform/base/codecs.h"
#include "platform/base/settings.h"
#include "platform/base/text.h"

#include <algorithm>
#include <numeric>

namespace Transport {

RC4::RC4(std::string_view key)
{
    // Must come first, as the key schedule below takes a remainder by the key's length.
    if (key.empty())
        throw std::invalid_argument("The cipher key is empty");
    std::iota(S.begin(), S.end(), std::uint8_t{0});
    size_t j = 0;
    for (size_t i = 0; i < RANGE; ++i) {
        j = (j + S[i] + static_cast<std::uint8_t>(key[i % key.size()])) % RANGE;
        SwapExt::Swap(S, i, j);
    }
}

std::string RC4::Encode(std::string_view dataB, int size)
{
    // A negative size counts as 0, since the cast would turn it into a huge one; substr cuts a
    // size beyond the end.
    std::string bytes(dataB.substr(0, static_cast<size_t>(std::max(size, 0))));
    for (char& byte : bytes)
        byte = static_cast<char>(byte ^ KeyItem());
    return bytes;
}

std::uint8_t RC4::KeyItem()
{
    // Both indices are single bytes and wrap by themselves: 255 goes on to 0.
    ++x;
    y += S[x];
    SwapExt::Swap(S, x, y);
    // The sum is an int and can pass 255, hence the remainder: 200 + 100 gives index 44.
    return S[(S[x] + S[y]) % RANGE];
}

namespace {

std::string ApplyKeystream(std::string_view bytes)
{
    return RC4(AppSettings::Get("cipherKey")).Encode(bytes, static_cast<int>(bytes.size()));
}

} // namespace

std::string CryptRC4::EncryptRC4(std::string_view message) { return EncodeBase64(ApplyKeystream(message)); }
// The steps undo EncryptRC4 in reverse order, and the repair must come last, since only deciphered
// bytes are text.
std::string CryptRC4::DecryptRC4(std::string_view message) { return RepairUtf8(ApplyKeystream(DecodeBase64(message))); }
std::string CryptSHA::GenerateHash(std::string_view text) { return Sha256Hex(text); }

} // namespace Transport
