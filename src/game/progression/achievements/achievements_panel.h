#pragma once

#include "game/ui/menus/menu_base.h"

struct AchievementGroup;

/// A row for each group of achievements, showing the one that the player is working on.
class AchievementsPanel final : public PlainMenu<MenuType::InfoPanel> {
public:
    void Describe(Fields& fields) override;
    void OnStart() override;
    void FillAchivementsUI();

private:
    void AddRow(const AchievementGroup& group) const;

    Ref<SceneObject> achievementBlock, achievementGrid;
};

/// Opens the achievements, and hides itself on a platform that has none.
class AchievementsButton final : public Component {
public:
    void Describe(Fields& fields) override { fields.Action("Open", &AchievementsButton::Open); }
    void OnStart() override;
    void Open();
};
