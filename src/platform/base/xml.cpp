/*
 * Turns XML text into a tree of XmlElement values that know their file and line. pugixml parses
 * the whole document first; a converter then walks its nodes in document order, copying names,
 * values and text and turning byte offsets into line numbers. The tree holds copies, so it
 * outlives the parsed document. Complaints, from parsing or from later lookups, leave as
 * ContentError.
 */
#include "platform/base/xml.h"

#include <fmt/core.h>
#include <pugixml.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

/// Documents also come from servers, and reading them recurses.
constexpr int maxDepth = 100;

// Serves one document, as its line count runs on from call to call. It holds views, so the
// document and the file name must outlive it.
class Converter {
public:
    Converter(std::string_view document, std::string_view file) : document(document), file(file) {}

    /// Offsets must not fall from one call to the next.
    int LineAt(std::ptrdiff_t offset)
    {
        const std::size_t end = std::clamp<std::size_t>(std::max<std::ptrdiff_t>(offset, 0), counted, document.size());
        line += std::count(document.begin() + counted, document.begin() + end, '\n');
        counted = end;
        return line;
    }

    XmlElement Convert(pugi::xml_node node, int depth)
    {
        XmlElement element{.name = node.name(), .file = std::string(file), .line = LineAt(node.offset_debug())};
        // The root has depth 0, so 101 nested levels pass; the next fails before its own children
        // are visited, which bounds the recursion.
        if (depth > maxDepth)
            element.Fail("nested too deeply");
        for (pugi::xml_attribute attribute : node.attributes()) {
            // pugixml accepts a repeated attribute, and Find would only ever see the first one.
            if (element.Has(attribute.name()))
                element.Fail(fmt::format("\"{}\" is given twice", attribute.name()));
            element.attributes.push_back({attribute.name(), attribute.value()});
        }
        // Text on both sides of a child is joined: "a<b/>c" gives the text "ac". Comments do not
        // appear here, because parse_default drops them.
        for (pugi::xml_node child : node.children()) {
            if (child.type() == pugi::node_element)
                element.children.push_back(Convert(child, depth + 1));
            else
                element.text += child.value();
        }
        return element;
    }

private:
    std::string_view document, file;
    std::size_t counted = 0;
    int line = 1;
};

} // namespace

XmlElement XmlElement::Parse(std::string_view document, std::string_view fileName)
{
    pugi::xml_document parsed;
    // Naming the encoding keeps pugixml from converting the input, so its offsets are byte
    // positions in `document`, as LineAt needs.
    const pugi::xml_parse_result result =
        parsed.load_buffer(document.data(), document.size(), pugi::parse_default, pugi::encoding_utf8);
    Converter converter(document, fileName);
    // A document without any element counts as a parse error too, so the root converted below
    // exists.
    if (!result)
        throw ContentError(fmt::format("{}:{}: {}", fileName, converter.LineAt(result.offset), result.description()));
    return converter.Convert(parsed.document_element(), 0);
}

XmlElement XmlElement::Load(const std::string& path)
{
    const std::ifstream stream(path, std::ios::binary);
    if (!stream)
        throw ContentError(path + ":0: cannot be read");
    std::ostringstream text;
    text << stream.rdbuf();
    return Parse(text.view(), path);
}

// The pointer leads into this element's own list and is good only while that list is unchanged.
const std::string* XmlElement::Find(std::string_view attribute) const
{
    const auto found = std::ranges::find(attributes, attribute, &Attribute::name);
    return found != attributes.end() ? &found->value : nullptr;
}

const XmlElement* XmlElement::Child(std::string_view childName) const
{
    const auto found = std::ranges::find(children, childName, &XmlElement::name);
    return found != children.end() ? &*found : nullptr;
}

std::string XmlElement::Get(std::string_view attribute, const char* fallback) const
{
    const std::string* value = Find(attribute);
    return value ? *value : fallback;
}

void XmlElement::AllowOnly(std::initializer_list<std::string_view> known) const
{
    for (const Attribute& attribute : attributes)
        if (std::ranges::find(known, attribute.name) == known.end())
            Fail(fmt::format("<{}> has no attribute \"{}\"", name, attribute.name));
}

std::string XmlElement::Place() const { return fmt::format("{}:{}", file, line); }
void XmlElement::Fail(std::string_view why) const { throw ContentError(fmt::format("{}: {}", Place(), why)); }
void XmlElement::FailMissing(std::string_view attribute) const
{
    Fail(fmt::format("<{}> needs \"{}\"", name, attribute));
}

// Get calls this from its catch block, so that whatever ParseValue throws gains the place and the
// attribute's name.
void XmlElement::FailValue(std::string_view attribute, const std::exception& fault) const
{
    Fail(fmt::format("{}: {}", attribute, fault.what()));
}

std::string EscapeXml(std::string_view text)
{
    std::string escaped;
    for (char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        // A bare line break in an attribute is read back as a blank; the character reference
        // survives.
        case '\n': escaped += "&#10;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}
