/*
 * Reads JSON text into a tree of Json values and writes it back. JsonTreeBuilder receives the
 * parser's events, keeps the unfinished containers on a stack and leaves the result in root, or a
 * message in error. Numbers and booleans are held as text and converted when asked for, with 0 or
 * false where that fails. Lookups that find nothing return one shared null, so they can be
 * chained.
 */
#include "platform/base/json.h"

#include "platform/base/text.h"

#include <algorithm>
#include <cmath>
#include <fmt/core.h>
#include <limits>
#include <nlohmann/json.hpp>

/// Turns the parser's events into a tree that keeps the order of members and the digits of numbers.
class JsonTreeBuilder final : public nlohmann::json_sax<nlohmann::json> {
public:
    Json root;
    std::string error;

    bool null() override { return Place(Json()); }
    bool boolean(bool value) override { return Place(value); }
    bool number_integer(int64_t value) override { return Place(value); }
    bool number_unsigned(uint64_t value) override { return Place(value); }
    bool number_float(double, const std::string& digits) override
    {
        // The digits may carry the locale's decimal comma, which JSON does not know.
        return Place(Json::Number(Replace(digits, ",", ".")));
    }
    bool string(std::string& value) override { return Place(std::move(value)); }
    bool binary(binary_t&) override { return false; }
    bool start_object(size_t) override { return Open(Json::Object()); }
    bool start_array(size_t) override { return Open(Json::Array()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool key(std::string& name) override
    {
        // The null holds the member's place until Place fills in the value that follows. A
        // repeated name is added again, and lookups then find the first.
        open.back().members.push_back({std::move(name), Json()});
        return true;
    }

    bool parse_error(size_t position, const std::string&, const nlohmann::json::exception&) override
    {
        error = fmt::format("The text is not JSON at byte {}", position);
        return false;
    }

private:
    /// Copying, writing and freeing a tree recurse, so the depth of outside input needs a bound.
    static constexpr size_t maxDepth = 128;

    // A value belongs to the innermost open container; with none open it is the whole document.
    bool Place(Json value)
    {
        if (open.empty())
            root = std::move(value);
        else if (open.back().IsArray())
            open.back().Add(std::move(value));
        else
            open.back().members.back().value = std::move(value);
        return true;
    }

    bool Open(Json container)
    {
        // The 129th open container sets the error, and returning false stops the parser.
        open.push_back(std::move(container));
        if (open.size() > maxDepth)
            error = "The JSON text is nested too deeply";
        return error.empty();
    }

    bool Close()
    {
        // Taken off the stack first, so that Place sees the parent. For {"a":[1]}, the 1 joins the
        // array, the array becomes the value of a, and the object becomes root.
        Json container = std::move(open.back());
        open.pop_back();
        return Place(std::move(container));
    }

    std::vector<Json> open;
};

namespace {

// Has tells a missing member from one that holds null by this object's address, so there must be
// just one.
const Json& Missing()
{
    static const Json missing;
    return missing;
}

/// The parser takes a NUL byte for the end of the text and leaves what follows unread, yet JSON has no place for one:
/// inside a text it must be escaped.
bool ParseInto(std::string_view text, JsonTreeBuilder& builder)
{
    if (const size_t nul = text.find('\0'); nul != std::string_view::npos) {
        builder.error = fmt::format("The text is not JSON at byte {}", nul + 1);
        return false;
    }
    return nlohmann::json::sax_parse(text, &builder);
}

void WriteQuoted(std::string& output, std::string_view text)
{
    // The two strings match by index: a tab is at 3 in the first, and its letter t is at 3 in the
    // second.
    constexpr std::string_view special = "\"\\\b\t\n\f\r";
    constexpr std::string_view escapes = "\"\\btnfr";
    output += '"';
    for (const char byte : RepairUtf8(text)) {
        if (const size_t index = special.find(byte); index != std::string_view::npos)
            output.append("\\").push_back(escapes[index]);
        else if (static_cast<unsigned char>(byte) < ' ')
            output += fmt::format("\\u{:04x}", static_cast<int>(byte));
        else
            output += byte;
    }
    output += '"';
}

} // namespace

Json::Json() = default;
Json::Json(const char* value) : Json(Kind::Text, value) {}
Json::Json(std::string_view value) : Json(Kind::Text, std::string(value)) {}
Json::Json(std::string value) : Json(Kind::Text, std::move(value)) {}
Json::Json(const Json& other) = default;
Json::Json(Json&& other) noexcept = default;
Json::~Json() = default;

// The body reads this->text because the parameter has been moved from.
Json::Json(Kind kind, std::string text) : kind(kind), text(std::move(text))
{
    // JSON has no digits for these.
    if (kind == Kind::Number && (this->text == "NaN" || this->text.ends_with("Infinity")))
        this->kind = Kind::Text;
}

// Taking the value by copy lets a tree be assigned one of its own children: the copy exists before
// the old content is swapped out, and that content is freed with the parameter.
Json& Json::operator=(Json other) noexcept
{
    kind = other.kind;
    text.swap(other.text);
    elements.swap(other.elements);
    members.swap(other.members);
    return *this;
}

Json Json::Object() { return {Kind::Object, ""}; }
Json Json::Array() { return {Kind::Array, ""}; }
Json Json::Array(std::initializer_list<Json> elements) { return ArrayOf(elements); }
Json Json::Number(std::string digits) { return {Kind::Number, std::move(digits)}; }

Json Json::Object(std::initializer_list<Member> members)
{
    Json object = Object();
    object.members = members;
    return object;
}

Json Json::Parse(std::string_view text)
{
    JsonTreeBuilder builder;
    if (!ParseInto(text, builder))
        throw FormatError(builder.error);
    return std::move(builder.root);
}

Json Json::ParseOrNull(std::string_view text)
{
    JsonTreeBuilder builder;
    // A text that fails and the text "null" give the same result.
    return ParseInto(text, builder) ? std::move(builder.root) : Json();
}

int Json::AsInt() const
{
    const int64_t value = AsLong();
    // 3000000000 gives 0, not a wrapped number.
    return std::in_range<int>(value) ? static_cast<int>(value) : 0;
}

int64_t Json::AsLong() const
{
    // Whole numbers are tried first because a double would turn 9007199254740993 into
    // 9007199254740992.
    if (const auto whole = TryParseLong(text))
        return *whole;
    const double value = AsDouble();
    // NaN fails this comparison too; what is left fits, and 2.7 becomes 2.
    return std::abs(value) < 0x1p63 ? static_cast<int64_t>(value) : 0;
}

double Json::AsDouble() const
{
    if (kind == Kind::Bool)
        return AsBool();
    // The numbers that the constructor keeps as text read back as themselves.
    using Limits = std::numeric_limits<double>;
    if (text == "NaN")
        return Limits::quiet_NaN();
    if (text == "Infinity" || text == "-Infinity")
        return text.front() == '-' ? -Limits::infinity() : Limits::infinity();
    return TryParseDouble(text).value_or(0);
}
bool Json::AsBool() const { return text == "True" || text == "true" || TryParseDouble(text).value_or(0) != 0; }

int Json::Count() const { return static_cast<int>(elements.size() + members.size()); }
bool Json::Has(std::string_view name) const { return &(*this)[name] != &Missing(); }

const Json& Json::operator[](std::string_view name) const
{
    const auto member = std::ranges::find(members, name, &Member::name);
    return member == members.end() ? Missing() : member->value;
}

const Json& Json::operator[](int index) const
{
    // An object's members can be reached by position as well.
    if (index < 0 || index >= Count())
        return Missing();
    return IsArray() ? elements[static_cast<size_t>(index)] : members[static_cast<size_t>(index)].value;
}

Json& Json::Set(std::string_view name, Json value)
{
    // Whatever another kind held is dropped. In an object, an existing name keeps its place in the
    // order.
    if (!IsObject())
        *this = Object();
    if (const auto member = std::ranges::find(members, name, &Member::name); member != members.end())
        member->value = std::move(value);
    else
        members.push_back({std::string(name), std::move(value)});
    return *this;
}

void Json::Remove(std::string_view name)
{
    // Takes out each member of that name, where Set changes only the first.
    std::erase_if(members, [name](const Member& member) { return member.name == name; });
}

Json& Json::Add(Json value)
{
    if (!IsArray())
        *this = Array();
    elements.push_back(std::move(value));
    return *this;
}

std::string Json::ToString() const
{
    std::string output;
    Write(output, true);
    return output;
}

std::string Json::ToCompactString() const
{
    std::string output;
    Write(output, false);
    return output;
}

// Compares the stored text and order, so 1 and 1.0 differ, as do objects with the same members in
// another order.
bool Json::operator==(const Json& other) const = default;

void Json::Write(std::string& output, bool spaced) const
{
    const char* comma = spaced ? ", " : ",";
    switch (kind) {
    case Kind::Null: output += "null"; break;
    // The spaced form writes true as 1, so it reads back as a number; the compact form keeps true
    // and false.
    case Kind::Bool: output += spaced ? ToText(AsInt()) : ToLower(text); break;
    case Kind::Number: output += text; break;
    case Kind::Text: WriteQuoted(output, text); break;
    case Kind::Array:
        output += spaced ? "[ " : "[";
        for (const Json& element : elements) {
            // The first element is known by its address and gets no comma. [1,2] is written as "[
            // 1, 2 ]" when spaced.
            output += &element == &elements.front() ? "" : comma;
            element.Write(output, spaced);
        }
        output += spaced ? " ]" : "]";
        break;
    case Kind::Object:
        output += '{';
        for (const Member& member : members) {
            output += &member == &members.front() ? "" : comma;
            WriteQuoted(output, member.name);
            output += ':';
            member.value.Write(output, spaced);
        }
        output += '}';
        break;
    }
}
