#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

/// An unknown setting or an unusable value. The message is one line, fit to show to whoever started the program.
class SettingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The deployment settings of config/settings.xml, read on first use. That file declares every key: reading or setting
/// any other throws SettingError. Usable from every thread.
namespace AppSettings {

std::string Get(std::string_view key);
int GetInt(std::string_view key);
/// The value must be "true" or "false".
bool GetBool(std::string_view key);

/// For this process only.
void Set(std::string_view key, std::string_view value);
/// Takes the "KEY=VALUE" of a --set option.
void Override(std::string_view assignment);
/// Undoes every Set and Override: the file's values hold again.
void Restore();

} // namespace AppSettings
