/*
 * Builds the served documents once, at construction, and answers each download by comparing the
 * requested path with names that carry the version or a hash. The configuration and the update
 * metafile are composed anew on every request, since they depend on the host asked for or on the
 * offer in force. An operator's change lands in a member that the next Find reads, so it shows
 * from the next download on.
 */
#include "server/files/served_files.h"

#include "platform/base/codecs.h"
#include "platform/base/resources.h"
#include "platform/base/settings.h"
#include "platform/storage/served_content.h"
#include "server/web/web_listener.h"

#include <fmt/core.h>
#include <pugixml.hpp>
#include <sstream>

namespace server {
namespace {

constexpr std::string_view gameDataName = "blocks";

void AddAddresses(ConfigurationValues& values, const std::string& host)
{
    // The host goes in as it comes, so it has to carry the port wherever that is not the default
    // one.
    const std::string root = "http://" + host + "/";
    for (const std::string number : {"", "2", "3"})
        values["ipv6AdressServer" + number + "Android"] = root;
    for (const std::string number : {"", "2", "3", "4"})
        values["AdressServerDAL" + number + "Android"] = root;
    for (const std::string number : {"", "2"})
        values["AdressServerSession" + number + "Android"] = "ws://" + host + std::string(WebListener::socketPath);
    values["PathBlocksParamsAndroid"] = root + std::string(gameDataName);
}

} // namespace

std::string WithGameDataField(
    const std::string& gameData, const std::string& record, const std::string& field, const std::string& value)
{
    pugi::xml_document document;
    document.load_string(gameData.c_str());
    pugi::xml_node target =
        document.find_node([&](pugi::xml_node node) { return record == node.attribute("_key").value(); });
    // One node anywhere with this attribute is enough, so a record may gain a field that only
    // other records have, while a misspelt name is refused.
    const bool fieldIsKnown = document.find_node([&](pugi::xml_node node) { return node.attribute(field.c_str()); });
    if (!target || !fieldIsKnown)
        throw std::invalid_argument(target ? "no record has the field " + field : "no record " + record);

    // Removing does nothing when the record lacks the field, so replacing and adding share this
    // path. A replaced field moves behind the record's other attributes.
    target.remove_attribute(field.c_str());
    target.append_attribute(field.c_str()).set_value(value.c_str());
    std::ostringstream text;
    document.save(text, "", pugi::format_indent | pugi::format_no_declaration);
    return text.str();
}

// Members are initialised in the order of their declaration, and localizationPath hashes
// localization, so that one must stay declared before it.
ServedFiles::ServedFiles()
    : version(AppSettings::Get("version")),
      configuration(LoadConfiguration()),
      packedGameData(PackText(GameDataText())),
      localization(LocalizationText()),
      localizationPath("Localization_" + Md5Hex(localization).substr(0, 12) + ".txt"),
      badWords(Resources::ReadFile("badwords.xml").value_or("<Settings/>"))
{
}

std::optional<std::string> ServedFiles::Find(const std::string& path, const std::string& host) const
{
    if (path == fmt::format("config_{}.xml", version))
        return Configuration(host);
    if (path == fmt::format("{}_{}.zip", gameDataName, version))
        return packedGameData;
    if (path == localizationPath)
        return localization;
    if (path == "badwords.xml")
        return badWords;
    if (path == "China/Update.xml" || path == "China/UpdateiOS.xml")
        return UpdateMetafile();
    return std::nullopt;
}

std::string ServedFiles::Configuration(const std::string& host) const
{
    ConfigurationValues values = configuration;
    AddAddresses(values, host);
    values["LocalizationPath"] = "http://" + host + "/" + localizationPath;
    // Last, so that an operator's value replaces both the content's and the addresses just derived
    // from the host.
    for (const auto& [key, value] : overrides)
        values[key] = value;
    return ConfigurationDocument(values);
}

std::string ServedFiles::UpdateMetafile() const
{
    const bool active = !offeredVersion.empty();
    // Without an offer the metafile still answers, with Active 0 and the server's own version.
    return fmt::format("<Update>\n"
                       "  <Active>{}</Active>\n"
                       "  <Version>{}</Version>\n"
                       "  <Link>{}</Link>\n"
                       "  <English>A new version of Gorvash is ready. Update to get the latest!</English>\n"
                       "  <Chinese>Gorvash 新版本已发布，快来更新体验吧！</Chinese>\n"
                       "</Update>\n",
        active ? 1 : 0, EscapeXml(active ? offeredVersion : version), EscapeXml(offeredLink));
}

void ServedFiles::SetConfiguration(const std::string& key, const std::string& value)
{
    ConfigurationDocument({{key, value}}); // Refuses a key that would spoil the whole document.
    overrides[key] = value;
}

void ServedFiles::SetGameData(const std::string& record, const std::string& field, const std::string& value)
{
    // The packed text is the only copy, so each change unpacks the result of the one before. When
    // the edit throws, the old archive stays in place.
    packedGameData = PackText(WithGameDataField(UnpackText(packedGameData), record, field, value));
}

void ServedFiles::OfferUpdate(const std::string& newVersion, const std::string& link)
{
    offeredVersion = newVersion;
    offeredLink = link;
}

} // namespace server
