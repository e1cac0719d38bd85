/*
 * Keeps the player's looks in the preferences: ordinary skins, painted skins and emotions. A
 * painted skin is worn while its slot number is stored as applied, and 0 there means the ordinary
 * skin shows, so equipping an ordinary one has to reset that number. Skin functions read and write
 * the preferences directly and hold no state, while `UserEmotions` works on a list that it loads
 * and saves as a line of words. Sending is a separate call for the skins.
 */
#include "game/player_data/items/user_looks.h"

#include "game/player_data/content.h"
#include "game/player_data/exchange_w_db.h"
#include "game/progression/quests/soft_task_controller.h"
#include "platform/base/codecs.h"
#include "platform/base/regex.h"
#include "platform/base/text.h"
#include "platform/render/content/picture.h"
#include "platform/render/texture.h"
#include "platform/storage/preferences.h"

#include <algorithm>

using DataTransfer::ExchangeWDb::SendPrefsUserToDB;

namespace {

constexpr char customSkinKey[] = "CustomSkin";
constexpr auto& emotionsKey = UserEmotions::PREFS_KEY;
constexpr std::string_view emotionPrefix = "Emotion";

} // namespace

void UserSkins::AddSkin(const std::string& key) { Preferences::SetBool("Has" + key, true); }
// Only the presence of the key counts, not the value stored under it.
bool UserSkins::HasSkin(const std::string& key) { return Preferences::HasKey("Has" + key); }
bool UserSkins::IsEquiped(std::string_view key) { return Preferences::GetString(EntityTypes::Skin) == key; }
// Falls back to "skin1" when nothing is stored, which `IsEquiped` does not do.
std::string UserSkins::CurrentSkinName() { return Preferences::GetString(EntityTypes::Skin, "skin1"); }
void UserSkins::SyncToDb() { SendPrefsUserToDB({EntityTypes::Skin, EntityTypes::CustomSkinApply, EntityTypes::Skins}); }

// Both preferences are written before the event, so listeners see the finished change. Equipping
// the skin already worn also advances the task and raises the event.
void UserSkins::Equip(std::string_view key)
{
    Preferences::SetInt(EntityTypes::CustomSkinApply, 0);
    Preferences::SetString(EntityTypes::Skin, key);
    SoftTasks::SoftTaskController::Instance().ProgressTask(SoftTasks::SoftTask::Type::ChangeSkin, 1);
    onSkinChanged.Raise();
}

namespace UserSkinsCustom {

const std::string& DefaultSkin()
{
    // Loaded and encoded at the first call only, then kept for the whole run.
    static const std::string blank = EncodeBase64(LoadPicture("Skins/blank")->ToPng());
    return blank;
}

// "CustomSkin12" gives 12 and "a3b7" gives 3. Digits that do not fit an int give 0.
int GetCustomSkinNumber(std::string_view name)
{
    static const Regex digits("[0-9]+");
    const std::vector<Regex::Match> numbers = digits.Matches(name);
    return numbers.empty() ? 0 : TryParseInt(numbers.front().front()).value_or(0);
}

std::string GetCustomSkin(int n) { return Preferences::GetString(customSkinKey + ToText(n), DefaultSkin()); }
// Writes the blank picture under the slot's name, replacing what was painted there.
void AddSlotSkin(std::string_view name) { Preferences::SetString(name, DefaultSkin()); }

bool IsEquiped(std::string_view name)
{
    // Without the test for 0, a name that has no digits would count as worn whenever no painted
    // skin is.
    return GetCustomSkinApplyNumber() != 0 && GetCustomSkinApplyNumber() == GetCustomSkinNumber(name);
}

// A name without a number stores 0 and so takes the painted skin off.
void SetCustomSkinApply(std::string_view name)
{
    Preferences::SetInt(EntityTypes::CustomSkinApply, GetCustomSkinNumber(name));
}

int GetCustomSkinApplyNumber() { return Preferences::GetInt(EntityTypes::CustomSkinApply); }

std::string CustomSkin() { return Preferences::GetString(customSkinKey, DefaultSkin()); }
void SetCustomSkin(std::string_view name) { Preferences::SetString(customSkinKey, name); }
// Stores the slot's name, not its picture: 3 becomes "CustomSkin3".
void SetCustomSkin(int n) { SetCustomSkin(customSkinKey + ToText(n)); }

void SyncToDb() { SendPrefsUserToDB({EntityTypes::CustomSkinApply, EntityTypes::CustomSkins}); }

} // namespace UserSkinsCustom

// Loads first, so the number joins the stored list and changes made only in memory are dropped.
// With nothing stored yet, the list in memory is kept and saved.
void UserEmotions::AddEmotion(int number)
{
    LoadFromPrefs();
    if (std::ranges::count(EmotionsList, number) > 0)
        return;
    EmotionsList.push_back(number);
    SaveToPrefs();
}

Json UserEmotions::GetJson() const { return Json::Object({{FIELD_NAME, Json::ArrayOf(EmotionsList)}}); }

// Takes the array itself; `SetFromJsonText` unwraps it from the object that `GetJson` makes.
void UserEmotions::SetFromJson(const Json& node)
{
    EmotionsList.clear();
    for (const Json& number : node.Elements())
        EmotionsList.push_back(number.AsInt());
}

void UserEmotions::SetFromJsonText(std::string_view text) { SetFromJson(Json::ParseOrNull(text)[FIELD_NAME]); }

// A missing preference is not damage. One bad word is enough: "Emotion3 Emotionx" is damaged,
// though `LoadFromPrefs` would still take the 3 from it.
bool UserEmotions::IsStoredDamaged()
{
    if (!Preferences::HasKey(emotionsKey))
        return false;
    const std::optional<std::string> line = Preferences::FindString(emotionsKey);
    return !line || std::ranges::any_of(SplitNonEmpty(*line, ' '), [](const std::string& token) {
        return !token.starts_with(emotionPrefix) || !TryParseInt(token.substr(emotionPrefix.size()));
    });
}

void UserEmotions::LoadFromPrefs()
{
    // Leaves the list as it is rather than emptying it.
    if (!Preferences::HasKey(emotionsKey))
        return;
    EmotionsList.clear();
    for (const std::string& token : Split(Preferences::GetString(emotionsKey), ' ')) {
        const auto number =
            token.starts_with(emotionPrefix) ? TryParseInt(token.substr(emotionPrefix.size())) : std::nullopt;
        if (number)
            EmotionsList.push_back(*number);
    }
}

void UserEmotions::SaveToPrefs()
{
    // {3, 7} becomes "Emotion3 Emotion7 ".
    std::string tokens;
    for (const int number : EmotionsList)
        tokens += FormatText("{0}{1} ", emotionPrefix, number);
    Preferences::SetString(emotionsKey, tokens);
}
