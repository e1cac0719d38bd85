/*
 * Checks the shipped texts, and that the documents made for serving give back the content they
 * were made from. Each served text is parsed again, by the game's own GameData in the case of the
 * records, and the result is compared with the merged source documents.
 */
#include "platform/base/regex.h"
#include "platform/base/resources.h"
#include "platform/base/text.h"
#include "platform/storage/merged_content.h"

#include <gtest/gtest.h>

#include <set>

namespace {

std::set<std::string> PlacesOf(const std::string& text)
{
    // Takes the number of a place with or without a format: both "{0}" and "{0:N2}" give "0". As
    // the numbers go into a set, a translation may reorder or repeat its places.
    static const Regex place(R"(\{(\d+)[:}])");
    std::set<std::string> places;
    for (const Regex::Match& match : place.Matches(text))
        places.insert(match[1]);
    return places;
}

TEST(ShippedTexts, HaveBothLanguagesWithTheSamePlaces)
{
    const TextTable texts = MergeTexts(Resources::Documents("texts"));
    ASSERT_FALSE(texts.empty());
    for (const auto& [key, text] : texts) {
        EXPECT_FALSE(IsBlank(text.english) || IsBlank(text.chinese)) << key;
        EXPECT_EQ(PlacesOf(text.english), PlacesOf(text.chinese)) << key;
    }
}

TEST(ServedFiles, HoldExactlyTheContent)
{
    const TextTable servedTexts = MergeTexts({XmlElement::Parse(LocalizationText())});
    for (const auto& [key, text] : MergeTexts(Resources::Documents("texts"))) {
        EXPECT_EQ(servedTexts.at(key).english, text.english);
        EXPECT_EQ(servedTexts.at(key).chinese, text.chinese);
    }

    // Fills the shared GameData from the served text, which the Find and Keys calls below then
    // read.
    GameData::Initialize(GameDataText());
    std::map<std::string, std::vector<std::string>> keysBySchema;
    for (const GameRecord& record : MergeGameData(Resources::Documents("gamedata"))) {
        ASSERT_TRUE(GameData::Find(record.key)) << record.key;
        EXPECT_EQ(GameData::Find(record.key)->fields, record.fields);
        // Keys are gathered in merged order, so the comparison below also notices a changed order
        // or a surplus served record in one of these schemas.
        keysBySchema[record.schema].push_back(record.key);
    }
    for (const auto& [schema, keys] : keysBySchema)
        EXPECT_EQ(GameData::Keys(schema), keys);

    ConfigurationValues servedValues;
    const XmlElement document = XmlElement::Parse(ConfigurationDocument(LoadConfiguration()));
    for (const XmlElement& leaf : document.children)
        servedValues[leaf.name] = leaf.text;
    EXPECT_EQ(servedValues, LoadConfiguration());
}

} // namespace
