/*
 * Converts between a list of fields and the text of a URL-encoded form. Encode escapes names and
 * values before it joins them, and Decode splits before it unescapes, so an "&" or "=" inside a
 * value survives the round trip.
 */
#include "platform/web/web_form.h"

#include <algorithm>
#include <charconv>

namespace {

bool NeedsNoEscape(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'
        || c == '.' || c == '~';
}

void AppendEscaped(std::string& out, std::string_view text)
{
    constexpr std::string_view digits = "0123456789ABCDEF";
    for (const char c : text) {
        if (NeedsNoEscape(c)) {
            out += c;
            continue;
        }
        // A char may be signed, and a negative value would give a wrong index. The byte 0xE9
        // splits into 14 and 9 and becomes "%E9".
        const auto byte = static_cast<unsigned char>(c);
        out += '%';
        out += digits[byte >> 4];
        out += digits[byte & 15];
    }
}

std::string Unescape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            const char* digits = text.data() + i + 1;
            unsigned char byte = 0;
            // Both characters must be hexadecimal digits. For "%4G" the parse stops after the 4,
            // so the percent sign is kept and the rest is read as plain text.
            if (std::from_chars(digits, digits + 2, byte, 16).ptr == digits + 2) {
                out += static_cast<char>(byte);
                i += 2;
                continue;
            }
        }
        out += text[i] == '+' ? ' ' : text[i];
    }
    return out;
}

} // namespace

WebForm::WebForm(std::initializer_list<Field> fields) : fields(fields) {}

void WebForm::Add(std::string name, std::string value) { fields.emplace_back(std::move(name), std::move(value)); }

std::string WebForm::Get(std::string_view name) const
{
    for (const auto& [fieldName, value] : fields) {
        if (fieldName == name)
            return value;
    }
    return {};
}

std::string WebForm::Encode() const
{
    std::string body;
    for (const auto& [name, value] : fields) {
        // Every field adds at least its "=", so an empty body means that this is the first field,
        // even if its name is empty.
        if (!body.empty())
            body += '&';
        AppendEscaped(body, name);
        body += '=';
        AppendEscaped(body, value);
    }
    return body;
}

WebForm WebForm::Decode(std::string_view body)
{
    // A body of nothing but tiny fields would otherwise take thirty times its size in memory.
    constexpr size_t maxFields = 256;

    WebForm form;
    while (!body.empty() && form.fields.size() < maxFields) {
        const std::string_view field = body.substr(0, body.find('&'));
        // The last field has no "&" after it, so the step is limited to what is left.
        body.remove_prefix(std::min(body.size(), field.size() + 1));
        const std::string_view name = field.substr(0, field.find('='));
        // A field without "=" gets an empty value; one without a name is dropped and does not
        // count towards the limit.
        if (!name.empty())
            form.Add(Unescape(name), Unescape(field.substr(std::min(field.size(), name.size() + 1))));
    }
    return form;
}
