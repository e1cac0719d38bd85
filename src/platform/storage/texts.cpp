/*
 * Answers lookups from one table that is built when first needed: the loader's entries, with the
 * built-in ones filling the gaps. A table once built ignores a new loader until Reload drops it,
 * together with the list derived from it. The language only picks a side of each entry, so
 * changing it leaves the table alone.
 */
#include "platform/storage/texts.h"

#include "platform/base/log.h"
#include "platform/base/resources.h"
#include "platform/storage/merged_content.h"

#include <set>

namespace {

std::optional<TextTable> table;
Texts::Loader tableLoader;
std::set<std::string> reportedKeys;
std::shared_ptr<const std::vector<std::string>> chineseTexts;

std::string& CurrentLanguage()
{
    static std::string language = "English";
    return language;
}

TextTable LoadReplacement()
{
    try {
        // A standard exception from the loader, the parser or the merge ends in an empty table,
        // which Table then fills with the built-in texts.
        return tableLoader ? MergeTexts({XmlElement::Parse(tableLoader("Localization"), "localisation")}) : TextTable();
    } catch (const std::exception& fault) {
        Log::Warning("The built-in texts stay in use: {}", fault.what());
        return {};
    }
}

const TextTable& Table()
{
    if (!table) {
        // Being static, this is merged once; a later Reload only asks the loader again.
        static const TextTable builtIn = MergeTexts(Resources::Documents("texts"));
        table = LoadReplacement();
        // Keys already present are left alone, so a loader's entry wins as a whole: if its Chinese
        // is empty, the built-in Chinese is not used.
        table->insert(builtIn.begin(), builtIn.end());
    }
    return *table;
}

} // namespace

namespace Texts {

std::string Get(std::string_view key)
{
    const auto found = Table().find(key);
    if (found == Table().end()) {
        if (!key.empty() && reportedKeys.emplace(key).second)
            Log::Error("There is no text \"{}\" in content/texts/", key);
        return std::string(key);
    }
    const Translation& text = found->second;
    return Language() == "Chinese" && !text.chinese.empty() ? text.chinese : text.english;
}

bool Has(std::string_view key) { return Table().contains(key); }

std::shared_ptr<const std::vector<std::string>> ChineseTexts()
{
    if (!chineseTexts) {
        std::vector<std::string> texts;
        for (const auto& [key, text] : Table()) {
            if (!text.chinese.empty())
                texts.push_back(text.chinese);
        }
        chineseTexts = std::make_shared<const std::vector<std::string>>(std::move(texts));
    }
    return chineseTexts;
}

const std::string& Language() { return CurrentLanguage(); }

void SetLanguage(std::string_view language)
{
    if (language == Language())
        return;
    // Stored before the event is raised, so that listeners already look up in the new language.
    CurrentLanguage() = language;
    Changed().Raise();
}

std::vector<std::string> Languages() { return {"English", "Chinese"}; }

Event<>& Changed()
{
    static Event<> changed;
    return changed;
}

void SetLoader(Loader loader) { tableLoader = std::move(loader); }

void Reload()
{
    table.reset();
    chineseTexts.reset();
    Changed().Raise();
}

} // namespace Texts
