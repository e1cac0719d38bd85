#pragma once

#include "game/player_data/data_saver.h"
#include "platform/scene/event.h"

/// The skins that the player owns and wears, by their keys ("skin3").
namespace UserSkins {

inline Event<> onSkinChanged;

void AddSkin(const std::string& key);
bool HasSkin(const std::string& key);
/// False for every skin until one has been equipped.
bool IsEquiped(std::string_view key);
std::string CurrentSkinName();
/// Also takes off a painted skin. It sends nothing.
void Equip(std::string_view key);
void SyncToDb();

} // namespace UserSkins

/// The painted skins. Slot n is named "CustomSkin" and n, and the preference of that name holds Base64 of its PNG.
namespace UserSkinsCustom {

/// A blank skin of 128 x 64 pixels: what a new or unknown slot holds.
const std::string& DefaultSkin();

/// The first number in the name; 0, which stands for no painted skin, when there is none.
int GetCustomSkinNumber(std::string_view name);
std::string GetCustomSkin(int n);
void AddSlotSkin(std::string_view name);

bool IsEquiped(std::string_view name);
void SetCustomSkinApply(std::string_view name);
/// 0 while an ordinary skin is worn.
int GetCustomSkinApplyNumber();

/// The name of the slot that is being painted; `DefaultSkin` when there is none.
std::string CustomSkin();
void SetCustomSkin(std::string_view name);
void SetCustomSkin(int n);

void SyncToDb();

} // namespace UserSkinsCustom

/// The emotions that the player owns, by number.
class UserEmotions final : public DataTransfer::IDataSaver {
public:
    static constexpr char FIELD_NAME[] = "Emotions";
    /// The owned emotions, a space after each.
    static constexpr char PREFS_KEY[] = "myEmotions";

    /// Adds it to what is stored. It sends nothing.
    void AddEmotion(int number);
    /// Whether the stored list is no text, or holds a word that is no emotion.
    static bool IsStoredDamaged();

    Json GetJson() const override;
    void SetFromJson(const Json& node) override;
    void SetFromJsonText(std::string_view text) override;
    void LoadFromPrefs() override;
    void SaveToPrefs() override;

    std::vector<int> EmotionsList;
};
