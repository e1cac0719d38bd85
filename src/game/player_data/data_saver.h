#pragma once

#include "platform/base/json.h"

namespace DataTransfer {

/// A store of the player's things that has a JSON form for the server and a place in the preferences.
class IDataSaver {
public:
    virtual ~IDataSaver() = default;

    virtual Json GetJson() const = 0;
    /// Replaces the content by what the store's user field carries.
    virtual void SetFromJson(const Json& node) = 0;
    /// A text that is not JSON reads as nothing.
    virtual void SetFromJsonText(std::string_view text) { SetFromJson(Json::ParseOrNull(text)); }
    virtual void LoadFromPrefs() = 0;
    virtual void SaveToPrefs() = 0;
};

} // namespace DataTransfer

/// The base of the stores of upgradable items.
class UpgradeItem : public DataTransfer::IDataSaver {
public:
    static constexpr int defaultLevel = 0;
    static constexpr int defaultChance = 5; ///< Of a newly granted item.
};

/// One owned item that can be upgraded.
class IUserUpgradable {
public:
    virtual ~IUserUpgradable() = default;

    virtual void SaveToPrefs() = 0;
    virtual void SendToDb() const = 0;

    int level = 0; ///< On the game data's scale.
    int chance = 0;
};
