#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// The ordered fields of an `application/x-www-form-urlencoded` body.
class WebForm {
public:
    using Field = std::pair<std::string, std::string>;

    WebForm() = default;
    WebForm(std::initializer_list<Field> fields);

    void Add(std::string name, std::string value);

    /// The value of the first field of that name; empty when there is none.
    std::string Get(std::string_view name) const;
    const std::vector<Field>& All() const { return fields; }

    std::string Encode() const;

    /// Never fails: a broken escape stays as it was written.
    static WebForm Decode(std::string_view body);

private:
    std::vector<Field> fields;
};
