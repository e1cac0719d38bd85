/*
 * Keeps the settings file in memory as a map of trimmed strings, filled on first use and guarded
 * by one mutex. Reads and writes share one lookup that throws for a key the file lacks, so neither
 * can add a key. Typed reads fetch the text and convert it anew on each call.
 */
#include "platform/base/settings.h"

#include "platform/base/resources.h"
#include "platform/base/text.h"

#include <map>
#include <mutex>

namespace {

using Values = std::map<std::string, std::string, std::less<>>;

std::mutex mutex;

Values ReadFile()
{
    Values values;
    try {
        const XmlElement root = XmlElement::Load(Resources::RootFolder() + "/config/settings.xml");
        for (const XmlElement& setting : root.children) {
            // emplace leaves an existing entry alone and returns false, which is how a repeated
            // name shows.
            if (!values.emplace(setting.name, Trim(setting.text)).second)
                setting.Fail("the setting " + setting.name + " is given twice");
        }
    } catch (const ContentError& error) {
        // A broken file thus reaches the caller as the same type as an unknown key, with file and
        // line still in the message.
        throw SettingError(error.what());
    }
    return values;
}

/// Call with the mutex held.
Values& All()
{
    // If ReadFile throws, the static stays unset and the next call reads the file again.
    static Values values = ReadFile();
    return values;
}

/// Call with the mutex held.
std::string& ValueOf(std::string_view key)
{
    Values& values = All();
    const auto found = values.find(key);
    if (found == values.end())
        throw SettingError(FormatText("unknown setting \"{0}\" (see config/settings.xml)", key));
    return found->second;
}

} // namespace

std::string AppSettings::Get(std::string_view key)
{
    const std::lock_guard lock(mutex);
    return ValueOf(key);
}

int AppSettings::GetInt(std::string_view key)
{
    if (const auto value = TryParseInt(Get(key)))
        return *value;
    throw SettingError(FormatText("the setting \"{0}\" must be a whole number", key));
}

bool AppSettings::GetBool(std::string_view key)
{
    const std::string value = Get(key);
    if (value != "true" && value != "false")
        throw SettingError(FormatText("the setting \"{0}\" must be true or false", key));
    return value == "true";
}

void AppSettings::Set(std::string_view key, std::string_view value)
{
    const std::lock_guard lock(mutex);
    ValueOf(key) = value;
}

void AppSettings::Override(std::string_view assignment)
{
    const size_t sign = assignment.find('=');
    if (sign == std::string_view::npos)
        throw SettingError(FormatText("\"{0}\" is not of the form KEY=VALUE", assignment));
    // Only the first sign divides: "a=b=c" sets a to "b=c".
    Set(assignment.substr(0, sign), assignment.substr(sign + 1));
}

void AppSettings::Restore()
{
    const std::lock_guard lock(mutex);
    // The file is read before anything is assigned, so a failed read leaves the present values in
    // place.
    All() = ReadFile();
}
