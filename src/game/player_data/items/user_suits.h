#pragma once

#include "platform/scene/event.h"
#include "platform/scene/routine.h"
#include "platform/scene/world.h"

#include <optional>

class SceneObject;

/// The suits that the player owns and wears. Only the server keeps them, as one record. So until a load has succeeded
/// nothing is sent: a save loads again, and the changes are applied to what comes back. Goes with the world.
class UserSuits final : public System {
public:
    static inline Event<> OnCurrentSuitUpdate;

    static UserSuits& Instance() { return World::Use<UserSuits>(); }

    /// "Suits3" is 3. Throws FormatError for a key without a number.
    static int IdFromKey(std::string_view key);
    static std::string GetSuitPath(int id);
    /// The suit's template; absent when there is none.
    static Ref<SceneObject> GetSuitObject(int id);
    /// Only the default suit shows skins and armour.
    static bool IsSupportSkins(int id) { return id == 0; }
    static bool IsSupportArmor(int id) { return id == 0; }

    bool IsDefaultSuit() const { return CurrentSuit == 0; }
    bool IsHasSuit(int id) const;

    void EquipSuit(std::string_view key) { EquipSuit(IdFromKey(key)); }
    void EquipSuit(int id);
    void AddSuit(std::string_view key) { AddSuit(IdFromKey(key), true); }
    /// Without `isEquip` nothing is sent.
    void AddSuit(int id, bool isEquip);

    void SaveData();
    Routine LoadData();
    void SuccessDownload(const std::string& result);
    void InitNewData();

    std::vector<int> userSuitIDs;
    int CurrentSuit = 0;

private:
    bool isLoaded = false;
    bool isSaveWaiting = false;
    std::optional<int> chosenBeforeLoad;
    RoutineHandle reload;
};
