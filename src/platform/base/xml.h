#pragma once

#include "platform/base/parse_value.h"

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

/// A mistake in a document. The message starts with "file:line: ".
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One element of a parsed document. It knows where it was written, so that every complaint names file and line.
struct XmlElement {
    struct Attribute {
        std::string name, value;
    };

    std::string name;
    std::vector<Attribute> attributes;
    std::vector<XmlElement> children;
    std::string text; ///< The element's own character data, not trimmed.
    std::string file;
    int line = 0;

    /// The root element. Throws ContentError for a malformed or too deeply nested document.
    static XmlElement Parse(std::string_view document, std::string_view fileName = "document");
    static XmlElement Load(const std::string& path);

    const std::string* Find(std::string_view attribute) const;
    bool Has(std::string_view attribute) const { return Find(attribute); }
    /// The first child of that name, or null.
    const XmlElement* Child(std::string_view childName) const;

    /// A required attribute, read by `ParseValue`.
    template <class T = std::string>
    T Get(std::string_view attribute) const
    {
        if (!Has(attribute))
            FailMissing(attribute);
        return Get<T>(attribute, T{});
    }

    template <class T>
    T Get(std::string_view attribute, T fallback) const
    {
        try {
            if (const std::string* value = Find(attribute))
                ParseValue(*value, fallback);
        } catch (const std::exception& fault) {
            FailValue(attribute, fault);
        }
        return fallback;
    }

    std::string Get(std::string_view attribute, const char* fallback) const;

    /// Fails on any other attribute, so that a misspelt one is not silently ignored.
    void AllowOnly(std::initializer_list<std::string_view> known) const;
    /// "file:line".
    std::string Place() const;
    [[noreturn]] void Fail(std::string_view why) const;

private:
    [[noreturn]] void FailMissing(std::string_view attribute) const;
    [[noreturn]] void FailValue(std::string_view attribute, const std::exception& fault) const;
};

/// Text made safe for character data and for an attribute in double quotes.
std::string EscapeXml(std::string_view text);
