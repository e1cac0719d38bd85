#pragma once

#include "platform/base/numbers.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

/// A JSON value as a tree. Reading is lenient: whatever is missing is null, and null reads as 0, false, the empty
/// text or no elements, so `answer["user"]["Level"].AsInt()` never fails. For typed records see record.h.
class Json {
public:
    enum class Kind : uint8_t { Null, Bool, Number, Text, Array, Object };
    struct Member;

    Json();
    Json(const char* value);
    Json(std::string_view value);
    Json(std::string value);
    template <class T>
        requires std::is_arithmetic_v<T>
    Json(T value) : Json(std::is_same_v<T, bool> ? Kind::Bool : Kind::Number, ToText(value))
    {
    }

    Json(const Json& other);
    Json(Json&& other) noexcept;
    Json& operator=(Json other) noexcept;
    ~Json();

    /// `Json::Object({{"entity", "SetBR"}, {"sender", id}})`
    static Json Object(std::initializer_list<Member> members);
    static Json Object();
    static Json Array(std::initializer_list<Json> elements);
    static Json Array();
    template <class List>
    static Json ArrayOf(const List& values)
    {
        Json array = Array();
        for (const auto& value : values)
            array.Add(value);
        return array;
    }
    /// A number that is written with exactly these digits.
    static Json Number(std::string digits);

    /// Throws FormatError, whose message never quotes the text.
    static Json Parse(std::string_view text);
    /// Null for a text that is not JSON.
    static Json ParseOrNull(std::string_view text);

    Kind GetKind() const { return kind; }
    bool IsNull() const { return kind == Kind::Null; }
    bool IsNumber() const { return kind == Kind::Number; }
    bool IsText() const { return kind == Kind::Text; }
    bool IsArray() const { return kind == Kind::Array; }
    bool IsObject() const { return kind == Kind::Object; }

    /// Numbers are also read out of texts, and true reads as 1. A fraction is cut off; what does not fit reads as 0.
    int AsInt() const;
    int64_t AsLong() const;
    double AsDouble() const;
    /// True for true, "true" and every number but 0.
    bool AsBool() const;
    /// A text's value, a number's digits, "True" or "False"; empty for anything else.
    const std::string& AsText() const { return text; }

    /// The number of elements or members.
    int Count() const;
    bool Has(std::string_view name) const;
    const Json& operator[](std::string_view name) const;
    const Json& operator[](int index) const;
    const std::vector<Json>& Elements() const { return elements; }
    const std::vector<Member>& Members() const { return members; }

    /// Replaces the member in its place or appends it. A value that is not an object becomes one.
    Json& Set(std::string_view name, Json value);
    void Remove(std::string_view name);
    /// Appends an element. A value that is not an array becomes one.
    Json& Add(Json value);

    /// The spaced form of user fields and direct lines: `{"a":1, "b":[ 2, 3 ]}`, with true and false as 1 and 0.
    std::string ToString() const;
    /// The form of records: no blanks, true and false as words.
    std::string ToCompactString() const;

    bool operator==(const Json& other) const;

private:
    friend class JsonTreeBuilder;

    Json(Kind kind, std::string text);
    void Write(std::string& output, bool spaced) const;

    Kind kind = Kind::Null;
    std::string text;
    std::vector<Json> elements;
    std::vector<Member> members;
};

struct Json::Member {
    std::string name;
    Json value;

    bool operator==(const Member&) const = default;
};
