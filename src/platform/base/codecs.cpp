/*
 * Wraps OpenSSL's Base64, digests and random bytes and zlib's compression so that they take and
 * return strings and report failure by exceptions. Packing compresses first and then encodes as
 * Base64; unpacking runs the steps backwards.
 */
#include "platform/base/codecs.h"

#include <memory>
#include <openssl/evp.h>
#include <openssl/rand.h>

#define ZLIB_CONST
#include <zlib.h>

namespace {

const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }
unsigned char* WritableBytes(std::string& text) { return reinterpret_cast<unsigned char*>(text.data()); }

std::string DigestHex(std::string_view bytes, const EVP_MD* kind)
{
    std::string digest(static_cast<size_t>(EVP_MD_get_size(kind)), '\0');
    if (!EVP_Digest(bytes.data(), bytes.size(), WritableBytes(digest), nullptr, kind, nullptr))
        throw std::runtime_error("The digest could not be computed");
    return ToHex(digest);
}

} // namespace

std::string EncodeBase64(std::string_view bytes)
{
    // Three bytes become four characters, rounded up, and EVP_EncodeBlock adds a NUL: 4 bytes need
    // 9 places, of which the resize keeps 8.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    text.resize(
        static_cast<size_t>(EVP_EncodeBlock(WritableBytes(text), Bytes(bytes), static_cast<int>(bytes.size()))));
    return text;
}

std::string DecodeBase64(std::string_view text)
{
    const size_t digits = text.find_last_not_of('=') + 1;
    const size_t padding = text.size() - digits;
    // EVP_DecodeBlock itself skips white space around the text, so strays are looked for first.
    // This also finds a '=' that stands before the closing ones.
    const bool hasStrayCharacter =
        text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/") < digits;
    if (text.size() % 4 != 0 || padding > 2 || hasStrayCharacter)
        throw FormatError("The text is not Base64");

    std::string bytes(text.size() / 4 * 3, '\0');
    EVP_DecodeBlock(WritableBytes(bytes), Bytes(text), static_cast<int>(text.size()));
    // Padding decodes to zero bytes: "TQ==" gives three bytes, and dropping two leaves "M".
    bytes.resize(bytes.size() - padding);
    return bytes;
}

std::string Deflate(std::string_view bytes)
{
    // compressBound covers the worst case, so running out of memory is the failure left. compress
    // then sets size to the bytes used.
    uLongf size = compressBound(bytes.size());
    std::string stream(size, '\0');
    if (compress(WritableBytes(stream), &size, Bytes(bytes), bytes.size()) != Z_OK)
        throw std::bad_alloc();
    stream.resize(size);
    return stream;
}

std::string Inflate(std::string_view stream, size_t limit)
{
    z_stream state{};
    if (inflateInit(&state) != Z_OK)
        throw std::bad_alloc();
    // Frees zlib's state on the throws below as well.
    const std::unique_ptr<z_stream, decltype(&inflateEnd)> cleanUp(&state, inflateEnd);
    state.next_in = Bytes(stream);
    state.avail_in = static_cast<uInt>(stream.size());

    std::string bytes;
    std::string chunk(16 << 10, '\0');
    for (int status = Z_OK; status != Z_STREAM_END;) {
        state.next_out = WritableBytes(chunk);
        state.avail_out = static_cast<uInt>(chunk.size());
        // When the input ends too early, inflate makes no progress and returns Z_BUF_ERROR, which
        // ends the loop.
        status = inflate(&state, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END)
            throw FormatError("The data is not a whole zlib stream");
        // Checked before the append, so the result never grows past the limit.
        if (state.total_out > limit)
            throw FormatError("The zlib stream holds more than " + ToText(limit) + " bytes");
        bytes.append(chunk, 0, chunk.size() - state.avail_out);
    }
    return bytes;
}

std::string PackText(std::string_view text) { return EncodeBase64(Deflate(text)); }
std::string UnpackText(std::string_view packed, size_t limit) { return Inflate(DecodeBase64(packed), limit); }

std::string ToHex(std::string_view bytes)
{
    constexpr std::string_view digits = "0123456789abcdef";
    std::string text;
    for (const char byte : bytes) {
        // Without the cast, a signed char from 0x80 up would be negative, and so would its shifted
        // index.
        text += digits[static_cast<unsigned char>(byte) >> 4];
        text += digits[byte & 15];
    }
    return text;
}

std::string Md5Hex(std::string_view bytes) { return DigestHex(bytes, EVP_md5()); }
std::string Sha256Hex(std::string_view bytes) { return DigestHex(bytes, EVP_sha256()); }

std::string RandomBytes(size_t count)
{
    std::string bytes(count, '\0');
    if (RAND_bytes(WritableBytes(bytes), static_cast<int>(count)) != 1)
        throw std::runtime_error("The system has no source of randomness");
    return bytes;
}
