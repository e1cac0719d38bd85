/*
 * Makes, reads and writes 128-bit identifiers; reading goes through the bare digits, and writing
 * adds the dashes.
 */
#include "platform/base/guid.h"

#include "platform/base/codecs.h"
#include "platform/base/text.h"

#include <algorithm>
#include <charconv>

Guid Guid::New()
{
    Guid guid;
    std::ranges::copy(RandomBytes(guid.bytes.size()), guid.bytes.begin());
    // The high four bits give version 4 and, in byte 8, the top two bits give the variant: 0xFF
    // becomes 0x4F here and 0xBF there.
    guid.bytes[6] = (guid.bytes[6] & 0x0F) | 0x40;
    guid.bytes[8] = (guid.bytes[8] & 0x3F) | 0x80;
    return guid;
}

std::optional<Guid> Guid::TryParse(std::string_view text)
{
    Guid guid;
    const std::string digits = Replace(text, "-", "");
    if (digits.size() != guid.bytes.size() * 2)
        return std::nullopt;
    for (size_t index = 0; index < guid.bytes.size(); ++index) {
        const char* pair = digits.data() + index * 2;
        if (std::from_chars(pair, pair + 2, guid.bytes[index], 16).ptr != pair + 2)
            return std::nullopt;
    }
    // The dashes were dropped above, so writing the value again shows whether they stood in the
    // right places.
    if (text != digits && !EqualsIgnoreCase(text, guid.ToString()))
        return std::nullopt;
    return guid;
}

Guid Guid::Parse(std::string_view text)
{
    if (const auto guid = TryParse(text))
        return *guid;
    throw FormatError(FormatText("\"{0}\" is not a GUID", text));
}

std::string Guid::ToString() const
{
    std::string text = ToHex(std::string(bytes.begin(), bytes.end()));
    // Each position counts the dashes already inserted, so the order must rise.
    for (const size_t at : {8u, 13u, 18u, 23u})
        text.insert(at, "-");
    return text;
}
