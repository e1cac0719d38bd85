#include "game/social/chat/bad_words_handler.h"

#include "game/player_data/transfer_controller.h"
#include "platform/base/log.h"
#include "platform/base/settings.h"
#include "platform/base/xml.h"
#include "platform/storage/texts.h"

#include <algorithm>

namespace ApplicationChat::BadWordsHandler {
namespace {

constexpr std::string_view wordSeparators = " ,.:;!()?";
std::vector<std::string> badWords; ///< In lower case.

void ReadList(const std::string& document)
{
    try {
        const XmlElement root = XmlElement::Parse(document, "badwords.xml");
        badWords.clear();
        for (const XmlElement& entry : root.children) {
            if (root.name == "Settings" && !entry.text.empty())
                badWords.push_back(ToLower(entry.text));
        }
    } catch (const ContentError& fault) {
        Log::Warning(fault.what());
    }
}

} // namespace

Routine BadWordsLoaderCoroutine()
{
    constexpr int attempts = 50;
    return DataTransfer::TransferController::RequestGet(
        AppSettings::Get("updateServer") + "badwords.xml", {Tracked::Process(), ReadList}, {}, attempts);
}

bool CheckForBadWords(std::string_view message)
{
    std::string text = ToLower(message);
    if (Texts::Language() == "Chinese")
        return std::ranges::any_of(badWords, [&](const std::string& word) { return text.find(word) != text.npos; });
    std::ranges::replace_if(text, [](char c) { return wordSeparators.find(c) != wordSeparators.npos; }, ' ');
    const std::vector<std::string> words = SplitNonEmpty(text, ' ');
    return std::ranges::find_first_of(words, badWords) != words.end();
}

} // namespace ApplicationChat::BadWordsHandler
