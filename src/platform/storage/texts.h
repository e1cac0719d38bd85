#pragma once

#include "platform/base/text.h"
#include "platform/scene/event.h"

/// The texts shown to the player, by key (see docs/data.md). Main thread only.
namespace Texts {

/// In the current language; in English when the table lacks that. An unknown key is logged as an error, once, and
/// comes back as its own text. The empty key gives the empty text.
std::string Get(std::string_view key);
bool Has(std::string_view key);

/// The text with its places "{0}", "{1}"... filled.
template <class... Values>
std::string Format(std::string_view key, const Values&... values)
{
    return FormatText(Get(key), values...);
}

/// "English" at first.
const std::string& Language();
void SetLanguage(std::string_view language);
/// Those that the table holds.
std::vector<std::string> Languages();

/// The Chinese texts of every key, for what looks at the words of the language. A reload makes a new list.
std::shared_ptr<const std::vector<std::string>> ChineseTexts();

/// Raised when the language changes and by `Reload`: whatever shows a text should look it up again.
Event<>& Changed();

/// Gives the bytes of a localisation file, for the name of the table that is wanted.
using Loader = std::function<std::string(const std::string& tableName)>;
/// From the next `Reload` on the table comes from this loader; with an empty one, or when its file is unusable, from
/// content/texts/. Keys that the file lacks keep their built-in texts.
void SetLoader(Loader loader);
/// Makes the next lookup load the table again.
void Reload();

} // namespace Texts
