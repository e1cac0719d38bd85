/*
 * Holds a list of words in memory and tests typed text against it. The download hands its answer
 * to ReadList, which fills the list, and CheckForBadWords only reads it. Both sides are put in
 * lower case, which is what makes the match ignore case.
 */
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

/// The element's text and that of everything inside it, in document order.
void AppendText(const XmlElement& element, std::string& text)
{
    text += element.text;
    for (const XmlElement& child : element.children)
        AppendText(child, text);
}

} // namespace

void ReadList(const std::string& document)
{
    try {
        const XmlElement root = XmlElement::Parse(document, "badwords.xml");
        std::vector<std::string> words;
        for (const XmlElement& entry : root.children) {
            std::string text;
            AppendText(entry, text);
            // An empty entry must stay out, since the search inside a Chinese text would find it
            // in every message.
            if (root.name == "Settings" && !text.empty())
                words.push_back(ToLower(text));
        }
        // Replaced only after the whole document has been read, so a parse error leaves the old
        // list standing.
        badWords = std::move(words);
    } catch (const ContentError& fault) {
        Log::Warning(fault.what());
    }
}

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
    // "Well,darn!" becomes "well darn " and then the words "well" and "darn". Whole words are
    // compared, so a listed "darn" does not stop "darning".
    std::ranges::replace_if(text, [](char c) { return wordSeparators.find(c) != wordSeparators.npos; }, ' ');
    const std::vector<std::string> words = SplitNonEmpty(text, ' ');
    return std::ranges::find_first_of(words, badWords) != words.end();
}

} // namespace ApplicationChat::BadWordsHandler
