/*
 * Merges the documents of one resource folder per call and writes them out as XML text.
 * LoadConfiguration stops at the merged values, so that a caller can pass them, or others, to
 * ConfigurationDocument. Nothing is kept between calls: each one asks Resources for the documents
 * again, and no order is needed.
 */
#include "platform/storage/served_content.h"

#include "platform/base/regex.h"
#include "platform/base/resources.h"
#include "platform/base/text.h"
#include "platform/storage/merged_content.h"

namespace {

std::string Attribute(std::string_view name, std::string_view value)
{
    return FormatText(" {0}=\"{1}\"", name, EscapeXml(value));
}

} // namespace

ConfigurationValues LoadConfiguration() { return MergeConfiguration(Resources::Documents("config")); }

std::string ConfigurationDocument(const ConfigurationValues& values)
{
    // The key becomes the tag itself, where escaping cannot help, so an unfit one is refused:
    // "a.b-2" passes, "2a" does not.
    const Regex elementName(R"(^[\pL_][\pL\pN_.-]*$)");
    std::string document = "<Configuration>\n";
    for (const auto& [key, value] : values) {
        if (!elementName.IsMatch(key))
            throw std::invalid_argument(FormatText("\"{0}\" cannot be a configuration key", key));
        document += FormatText("  <{0}>{1}</{0}>\n", key, EscapeXml(value));
    }
    return document + "</Configuration>\n";
}

std::string GameDataText()
{
    std::string document = "<GameData>\n";
    for (const GameRecord& record : MergeGameData(Resources::Documents("gamedata"))) {
        std::string attributes = Attribute("_key", record.key);
        // Bars are escaped before line breaks turn into bars; the other way round the two could
        // not be told apart. The lines "a|b" and "c" become "a\|b|c".
        for (const auto& [name, value] : record.fields)
            attributes += Attribute(name, Replace(Replace(value, "|", "\\|"), "\n", "|"));
        document += FormatText("  <{0}><Record{1}/></{0}>\n", record.schema, attributes);
    }
    return document + "</GameData>\n";
}

std::string LocalizationText()
{
    std::string document = "<Texts>\n";
    for (const auto& [key, text] : MergeTexts(Resources::Documents("texts"))) {
        document += "  <T" + Attribute("key", key) + Attribute("en", Replace(text.english, "\n", "\\n"))
            + Attribute("zh", Replace(text.chinese, "\n", "\\n")) + "/>\n";
    }
    return document + "</Texts>\n";
}
