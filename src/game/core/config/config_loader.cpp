/*
 * Fetches the configuration document for this version and flattens its XML into the static
 * ConfigData table. LoadConfig requests the text, CreateTable parses it, and AddLeaves walks the
 * tree in document order.
 */
#include "game/core/config/config_loader.h"

#include "game/player_data/transfer_controller.h"
#include "game/social/chat/bad_words_handler.h"
#include "platform/base/settings.h"
#include "platform/base/xml.h"

namespace {

void AddLeaves(const XmlElement& element, ConfigLoader::Table& table)
{
    for (const XmlElement& child : element.children)
        AddLeaves(child, table);
    // Text of an element that has children is dropped; only its leaves count.
    if (!element.children.empty())
        return;

    // Strips a namespace prefix. Without a colon, find gives npos, and npos + 1 wraps to 0, which
    // keeps the whole name.
    const std::string localName = element.name.substr(element.name.find(':') + 1);
    std::string key = localName;
    for (int repeat = 0; table.contains(key); ++repeat)
        key = fmt::format("{}_{}", localName, repeat);
    table[key] = element.text;
}

} // namespace

std::string ConfigLoader::CurrentConfigLink()
{
    return fmt::format("{}config_{}.xml", AppSettings::Get("configServer"), AppSettings::Get("version"));
}

void ConfigLoader::CreateTable(std::string_view text, Table& table)
{
    AddLeaves(XmlElement::Parse(text, "configuration"), table);
}

void ConfigLoader::LoadConfig(Callback<> onDone, Callback<Failure> onFail)
{
    const auto accept = [=, this](const std::string& document) {
        try {
            // Filled apart from ConfigData, so a malformed document leaves the earlier
            // configuration in place.
            Table table;
            CreateTable(document, table);
            ConfigData = std::move(table);
        } catch (const ContentError& fault) {
            Log::Warning(fault.what());
            return onFail(Failure::Malformed);
        }
        Run(ApplicationChat::BadWordsHandler::BadWordsLoaderCoroutine());
        // Set after the table and before onDone, so the callback can already read the
        // configuration.
        Ready = true;
        onDone();
    };
    Run(DataTransfer::TransferController::RequestGet(CurrentConfigLink(), {this, accept},
        {this, [=](const std::string&) { onFail(Failure::Unreachable); }}, REPEAT_CONNECTION,
        {this, [=] { onFail(Failure::NotServed); }}));
}
