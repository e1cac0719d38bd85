#pragma once

#include "game/services/social/connection_panels.h"
#include "game/ui/menus/menu_base.h"

struct AchievementGroup;

/// A row for each group of achievements, showing the one that the player is working on. Its faces follow the sign-in
/// to the platform's game services.
class AchievementsPanel final : public ConnectionDependedObject {
public:
    void Describe(Fields& fields) override;
    void OnPause(bool paused) override;

    /// The face, then the rows while connected; from then on the rows follow the achievements' first load.
    void UpdatePanelsActivity() override;
    /// Signs in, and shows the panel anew once that succeeds.
    void ForceConnect();
    void FillAchivementsUI();

private:
    void AddRow(int index, const AchievementGroup& group) const;

    Ref<SceneObject> achievementBlock, achievementGrid;
    Color starActiveColor = Colors::white, starInactiveColor = Colors::gray;
};

/// The window that holds the achievements and the leaderboards.
class AchievementsMenu final : public PlainMenu<MenuType::InfoPanel> {};

/// Opens the achievements, and hides itself on a platform that has none.
class AchievementsButton final : public Component {
public:
    void Describe(Fields& fields) override { fields.Action("Open", &AchievementsButton::Open); }
    void OnStart() override;
    void Open();
};
