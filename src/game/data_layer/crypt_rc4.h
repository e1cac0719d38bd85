#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Transport {

/// The RC4 stream cipher, with no keystream discarded.
class RC4 {
public:
    /// Throws std::invalid_argument for an empty key.
    explicit RC4(std::string_view key);

    /// Enciphers or deciphers the first `size` bytes.
    std::string Encode(std::string_view dataB, int size);
    /// The next byte of the keystream.
    std::uint8_t KeyItem();

private:
    static constexpr size_t RANGE = 256;

    std::array<std::uint8_t, RANGE> S{};
    std::uint8_t x = 0, y = 0;
};

/// The transport form of the legacy server's texts: RC4 under the setting "cipherKey", then Base64. Every message
/// restarts the keystream, so this only keeps them from casual reading. Usable from every thread.
namespace CryptRC4 {

std::string EncryptRC4(std::string_view message);
/// Throws FormatError for a text that is not Base64. A wrong key gives nonsense, but valid UTF-8.
std::string DecryptRC4(std::string_view message);

inline std::string Encrypt(std::string_view message) { return EncryptRC4(message); }
inline std::string Decrypt(std::string_view message) { return DecryptRC4(message); }
inline std::string DecryptForPurchase(std::string_view message) { return DecryptRC4(message); }

} // namespace CryptRC4

namespace CryptSHA {
/// SHA-256 as 64 lower-case hexadecimal digits.
std::string GenerateHash(std::string_view text);
} // namespace CryptSHA

namespace SwapExt {
template <class Array>
void Swap(Array& array, size_t index1, size_t index2)
{
    std::swap(array[index1], array[index2]);
}
} // namespace SwapExt

} // namespace Transport
