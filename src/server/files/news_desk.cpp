/*
 * Serves news from two sources: records built from the resource documents at construction, and
 * rows that Add stores in the database. Both pass through Publish, which fills in defaults and
 * turns a picture's name into a link. Picture answers the paths that those links lead to, from PNG
 * files painted in the background.
 */
#include "server/files/news_desk.h"

#include "platform/base/resources.h"
#include "platform/render/content/picture_painter.h"
#include "platform/render/content/recipe.h"
#include "platform/render/texture.h"

#include <algorithm>

namespace server {
namespace {

constexpr int64_t english = 1;
constexpr int64_t chinese = 10;
constexpr int innerNewsType = 2;

/// The ids below it are left to the content.
constexpr int64_t firstAddedId = 1000;

std::string PicturePath(const std::string& picture) { return picture + ".png"; }

Message Translation(const XmlElement& item, const char* languageName, int64_t language)
{
    const XmlElement* text = item.Child(languageName);
    if (!text)
        item.Fail(std::string("the news has no text in ") + languageName);
    text->AllowOnly({"note"});
    return {
        {"Id", item.Get<int>("id")}, {"Lang", language}, {"Picture", item.Get("picture")}, {"Note", text->Get("note")}};
}

/// The record as clients read it.
Message Publish(const Message& stored, int64_t language, const std::string& host)
{
    Message record = {{"Active", true}, {"Type", innerNewsType}, {"Lang", language}, {"Note", ""}, {"Description", ""},
        {"PictureLink", ""}, {"ButtonName", ""}, {"ButtonLink", ""}};
    if (stored.contains("Picture"))
        record["PictureLink"] = "http://" + host + "/" + PicturePath(TextMember(stored, "Picture"));
    // Stored members replace the defaults above, including the link just made if the record has a
    // PictureLink of its own. The two flags below are emplaced, which leaves a stored value as it
    // is.
    record.update(stored);
    record.erase("Picture");
    record.emplace("ActivePicture", record["PictureLink"] != "");
    record.emplace("ActiveButton", record["ButtonLink"] != "");
    return record;
}

} // namespace

NewsDesk::NewsDesk(Database& database) : database(database)
{
    std::vector<std::string> names;
    for (const XmlElement& document : Resources::Documents("news")) {
        for (const XmlElement& item : document.children) {
            item.AllowOnly({"id", "picture"});
            builtIn.push_back(Translation(item, "English", english));
            builtIn.push_back(Translation(item, "Chinese", chinese));
            names.push_back(item.Get("picture"));
        }
    }
    // Straight from the recipes: the game's own pictures are shared by its main thread only.
    pictures = std::async(std::launch::async, [names] {
        std::map<std::string, std::string> painted;
        for (const std::string& name : names)
            painted[PicturePath(name)] = PaintPicture(pictureRecipes.Get(name)).ToTexture()->ToPng();
        return painted;
    });
}

Message NewsDesk::Items(int64_t language, const std::string& host)
{
    Message::array_t items;
    for (const Message& record : builtIn) {
        // Any language but Chinese gets the English records, so 5 is served those with Lang 1.
        if (record["Lang"] == (language == chinese ? chinese : english))
            items.push_back(Publish(record, language, host));
    }
    for (const Database::Row& row : database.Run("SELECT value FROM news")) {
        // Publish fills a missing Lang with the language asked for, so such a record passes the
        // test for every language, while one stored with Lang 10 passes only for 10.
        const Message record = Publish(Message::parse(row.Text(0)), language, host);
        if (record["Lang"] == language)
            items.push_back(record);
    }
    std::sort(items.begin(), items.end(), [](const Message& a, const Message& b) { return a["Id"] > b["Id"]; });
    return items;
}

int64_t NewsDesk::Add(Message record)
{
    if (TextMember(record, "Note").empty())
        throw Refusal(Fault::IncorrectData, "the Note is empty");
    if (record.contains("Picture") && !Picture(PicturePath(TextMember(record, "Picture"))))
        throw Refusal(Fault::NoSuchItem, "no built-in news has that picture");

    // The first record added gets 1000, and one added after 1005 gets 1006. An Id that came with
    // the record is overwritten.
    const int64_t id = std::max(firstAddedId, database.Number("SELECT MAX(id) FROM news").value_or(0) + 1);
    record["Id"] = id;
    database.Run("INSERT INTO news VALUES (?, ?)", {id, record.dump()});
    return id;
}

const std::string* NewsDesk::Picture(const std::string& path) const
{
    const std::map<std::string, std::string>& painted = pictures.get();
    const auto found = painted.find(path);
    // The pointer leads into the map held by the shared future, which is not changed once painted,
    // so it stays valid as long as the desk does.
    return found == painted.end() ? nullptr : &found->second;
}

} // namespace server
