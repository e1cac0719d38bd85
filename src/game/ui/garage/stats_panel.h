#pragma once

#include "game/ui/menus/menu_base.h"

class Grid;
class Label;

/// A row with a title and a value.
class KeyValueObject final : public Component {
public:
    void SetData(const std::string& key, const std::string& baseValue);
    void Describe(Fields& fields) override;

    Ref<Label> KeyLabel, ValueLabel;
};

struct StatItem {
    /// The sum of the preferences, or their texts joined. The key "myId" stands for the player's id.
    std::string Value() const;
    void Describe(Fields& fields);

    std::string LocalizationKey;
    std::string PrefsKeys; ///< Separated by commas.
    bool IsString = false;
};

/// Lists the player's statistics.
class StatsPanel final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnStart() override;

private:
    Ref<Grid> _statsGrid;
    Ref<KeyValueObject> _statItemTemplate;
    std::vector<StatItem> _statItems;
};

class UserInfoPanel final : public PlainMenu<MenuType::Stats> {};
