/*
 * Adds the level, achievement and quest components to the registry it is given; a new component of
 * these folders has to join a list here before templates can use it.
 */
#include "game/progression/achievements/achievements_panel.h"
#include "game/progression/levels/level_controller.h"
#include "game/progression/levels/level_up_window.h"
#include "game/progression/quests/pad_items.h"
#include "game/progression/quests/task_panel.h"

void RegisterProgressionComponents(ComponentRegistry& registry)
{
    registry.Add<LevelController, ExpController, AchievementsPanel, AchievementsMenu, AchievementsButton>();
    registry.Add<Assets::Scripts::UI::LevelUpPopupHandler, Assets::Scripts::UI::LevelUpWindowController>();
    registry.Add<SoftTaskChecker, TaskPanel, TaskPad, MarathonItem, TasksItem, DailyItem, BlockItem>();
}
