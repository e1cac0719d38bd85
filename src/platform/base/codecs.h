#pragma once

#include "platform/base/numbers.h"

#include <string>
#include <string_view>

// Bytes are held in std::string. Everything here is safe from any thread; the decoders throw FormatError.

/// The standard alphabet, padded, on one line.
std::string EncodeBase64(std::string_view bytes);
/// Only the characters of the alphabet, padding included; white space too is refused.
std::string DecodeBase64(std::string_view text);

constexpr size_t defaultInflatedLimit = 32 << 20;

/// A zlib stream (RFC 1950).
std::string Deflate(std::string_view bytes);
/// Also fails when the result would be longer than `limit` bytes.
std::string Inflate(std::string_view stream, size_t limit = defaultInflatedLimit);

/// Base64 of a zlib stream: the form of the game-data file and of the map cache.
std::string PackText(std::string_view text);
std::string UnpackText(std::string_view packed, size_t limit = defaultInflatedLimit);

/// Two lower-case digits a byte.
std::string ToHex(std::string_view bytes);
std::string Md5Hex(std::string_view bytes);
std::string Sha256Hex(std::string_view bytes);

/// Unpredictable, and so fit for tokens.
std::string RandomBytes(size_t count);
