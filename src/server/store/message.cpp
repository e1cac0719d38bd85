/*
 * Turns text into JSON values and reads typed members out of them, throwing a `Refusal` for
 * whatever does not fit. `ParseMessage` weighs the raw text before the parser builds anything from
 * it. The typed readers get their value through `Member`, whose null for an absent member fails
 * their type check like any wrong type.
 */
#include "server/store/message.h"

#include <charconv>
#include <cmath>

namespace server {
namespace {

constexpr int maxDepth = 32;

/// A value takes far more memory than its text.
constexpr int maxValues = 200'000;

// Estimates the cost in one pass without checking the grammar, which is left to the parser. Commas
// outside texts stand for values: `{"a":[1,2]}` reaches depth 2 with one comma.
bool IsWithinLimits(std::string_view json)
{
    int depth = 0;
    int values = 0;
    bool inText = false;
    for (size_t i = 0; i < json.size() && depth <= maxDepth; ++i) {
        const char c = json[i];
        // Skips the escaped character, so that `\"` does not end the text and brackets after it
        // are not miscounted.
        if (inText && c == '\\')
            ++i;
        else if (c == '"')
            inText = !inText;
        else if (!inText) {
            depth += (c == '[' || c == '{') - (c == ']' || c == '}');
            values += c == ',';
        }
    }
    return depth <= maxDepth && values <= maxValues;
}

[[noreturn]] void RefuseMember(const char* name, const char* kind)
{
    throw Refusal(Fault::IncorrectData, std::string(name) + " must be " + kind);
}

} // namespace

Message ParseMessage(std::string_view text)
{
    if (!IsWithinLimits(text))
        throw Refusal(Fault::WrongJson, "the JSON is too complex");
    // The parser takes a NUL byte for the end and would leave what follows unread; JSON has no place for one.
    if (text.find('\0') != std::string_view::npos)
        throw Refusal(Fault::WrongJson, "malformed JSON");
    Message message = Message::parse(text, nullptr, false);
    if (message.is_discarded())
        throw Refusal(Fault::WrongJson, "malformed JSON");
    return message;
}

const Message& Member(const Message& object, const char* name)
{
    // The result is a reference, so the null has to outlive the call. `find` gives `end()` for
    // anything but an object.
    static const Message none;
    const auto found = object.find(name);
    return found == object.end() ? none : *found;
}

int64_t WholeNumber(const Message& value)
{
    if (value.is_number_integer())
        return value.get<int64_t>();
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // Below 1e15 a double holds whole numbers exactly and the cast cannot overflow. 42.0 gives
        // 42; 42.5 is refused.
        if (std::abs(number) < 1e15 && number == std::floor(number))
            return static_cast<int64_t>(number);
    }
    throw Refusal(Fault::IncorrectData, "a whole number was expected");
}

int64_t NumberMember(const Message& object, const char* name)
{
    const Message& value = Member(object, name);
    if (!value.is_number())
        RefuseMember(name, "a number");
    return WholeNumber(value);
}

const std::string& TextMember(const Message& object, const char* name)
{
    const Message& value = Member(object, name);
    if (!value.is_string())
        RefuseMember(name, "a text");
    // Refers into `object`, so it lasts no longer than that value.
    return value.get_ref<const std::string&>();
}

const Message& ArrayMember(const Message& object, const char* name)
{
    const Message& value = Member(object, name);
    if (!value.is_array())
        RefuseMember(name, "an array");
    return value;
}

int64_t ParseWholeNumber(std::string_view text)
{
    int64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // `from_chars` stops at the first character that does not fit, so "12a" is caught by `end`,
    // while "" and numbers beyond 64 bits are caught by `error`.
    if (error != std::errc() || end != text.data() + text.size())
        throw Refusal(Fault::IncorrectData, "a whole number was expected");
    return number;
}

} // namespace server
