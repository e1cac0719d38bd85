/*
 * Holds the parts of record reading and writing that do not depend on the member's type. A
 * record's Describe calls Add, which reaches Visit with a pair of functions for that member; these
 * end in the WriteValue and ReadValue overloads for plain values. Errors travel back as
 * FormatError and gain a member name at each level of Visit.
 */
#include "platform/base/record.h"

#include "platform/base/date_time.h"
#include "platform/base/guid.h"
#include "platform/base/text.h"

#include <cmath>
#include <utility>

RecordFields& RecordFields::Visit(
    std::string_view name, void* member, Json (*write)(const void*), void (*read)(const Json&, void*))
{
    // A target means writing; otherwise source must be set. A member absent from the source is
    // left untouched.
    if (target) {
        target->Set(name, write(member));
    } else if (source->Has(name)) {
        try {
            read((*source)[name], member);
        } catch (const FormatError& error) {
            // Nested records build a path this way, such as "reward: count: expected an integer
            // from 0 to 255".
            throw FormatError(FormatText("{0}: {1}", name, error.what()));
        }
    }
    return *this;
}

namespace RecordDetail {
namespace {

constexpr std::string_view moduleName = "Gorvash";

Json NumberWithPoint(std::string digits)
{
    // Digits alone get a point, so 2 is written as 2.0; a text with a point, an exponent or
    // letters stays as it is.
    if (digits.find_first_not_of("-0123456789") == std::string::npos)
        digits += ".0";
    return Json::Number(std::move(digits));
}

/// Null keeps the value. Messages never quote what was read, which may be a secret.
template <class T>
void ReadParsed(const Json& json, T& value, std::optional<T> parsed, const char* expected)
{
    if (parsed)
        value = *parsed;
    else if (!json.IsNull())
        throw FormatError(std::string("expected ") + expected);
}

} // namespace

Json WriteValue(bool value) { return value; }
Json WriteValue(float value) { return NumberWithPoint(ToText(value)); }
Json WriteValue(double value) { return NumberWithPoint(ToText(value)); }
Json WriteValue(const std::string& value) { return value; }
Json WriteValue(const DateTime& value) { return value.ToIso(); }
Json WriteValue(const Guid& value) { return value.ToString(); }
Json WriteValue(const Json& value) { return value; }

void ReadValue(const Json& json, bool& value)
{
    const std::string word = ToLower(json.AsText());
    // AsBool is consulted just for numbers and these two words, in any case; other non-null values
    // are refused.
    const bool isFlag = json.IsNumber() || word == "true" || word == "false";
    ReadParsed(json, value, isFlag ? std::optional(json.AsBool()) : std::nullopt, "true or false");
}

void ReadValue(const Json& json, float& value) { ReadParsed(json, value, TryParseFloat(json.AsText()), "a number"); }
void ReadValue(const Json& json, double& value) { ReadParsed(json, value, TryParseDouble(json.AsText()), "a number"); }
void ReadValue(const Json& json, Guid& value) { ReadParsed(json, value, Guid::TryParse(json.AsText()), "a GUID"); }
void ReadValue(const Json& json, Json& value) { value = json; }

void ReadValue(const Json& json, DateTime& value)
{
    ReadParsed(json, value, DateTime::TryParseIso(json.AsText()), "a date");
}

void ReadValue(const Json& json, std::string& value)
{
    // Other kinds are stored as the text AsText gives for them.
    if (json.IsArray() || json.IsObject())
        throw FormatError("expected a text");
    value = json.AsText();
}

int64_t ReadInteger(const Json& json, int64_t least, uint64_t most)
{
    std::optional<int64_t> value = TryParseLong(json.AsText());
    // Takes numbers not spelled as plain integers, such as 3.0 or 1e3, and rounds them to the
    // nearest integer. The bound keeps llrint within int64_t.
    if (!value && json.IsNumber() && std::abs(json.AsDouble()) < 0x1p63)
        value = std::llrint(json.AsDouble());
    // cmp_greater compares by true value: with a plain '>' a value of -1 would become a huge
    // unsigned number and exceed a most of 127.
    if (!value || *value < least || std::cmp_greater(*value, most))
        throw FormatError(FormatText("expected an integer from {0} to {1}", least, most));
    return *value;
}

void Expect(const Json& json, Json::Kind kind)
{
    if (!json.IsNull() && json.GetKind() != kind)
        throw FormatError(kind == Json::Kind::Array ? "expected an array" : "expected an object");
}

// The part after the comma is ignored on reading.
std::string SubtypeName(const Json& json) { return Split(json["$type"].AsText(), ',').front(); }

Json ObjectOfSubtype(std::string_view name)
{
    return Json::Object({{"$type", FormatText("{0}, {1}", name, moduleName)}});
}

void RefuseSubtype(std::string_view name)
{
    throw FormatError(FormatText("the type \"{0}\" is not allowed here", name));
}

} // namespace RecordDetail
