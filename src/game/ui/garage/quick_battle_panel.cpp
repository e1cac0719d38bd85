/*
 * Turns the clicks of the battle menu into matches, other menus or the craft view, and fills the
 * widgets for choosing a mode or a map. Arena and bot deathmatch are prepared as offline games,
 * while capture point and battle royale join a map. The active flag of craftTutorialStarter links
 * two methods: OnShow sets it from the player's level and training state, and OnBuildingClick
 * starts the craft training only while it is set.
 */
#include "game/ui/garage/quick_battle_panel.h"

#include "game/core/global_variables.h"
#include "game/core/mode_controller.h"
#include "game/match/photon_controller.h"
#include "game/story/garage/button_for_training.h"
#include "game/story/garage/training_in_garage.h"
#include "game/story/mission/mission_panels.h"
#include "game/story/training.h"
#include "game/ui/garage/main_screen_controller.h"
#include "game/ui/menus/menu_controller.h"
#include "platform/render/content/picture.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"

namespace {

void PlayOffline(GameMode mode) { Logic::PhotonController::Instance()->PrepareOfflineGame(static_cast<int>(mode)); }
void PlayOnline(GameMode mode) { Logic::PhotonController::Instance()->JoinMap(static_cast<int>(mode), false); }

} // namespace

void QuickBattlePanel::OnArenaClick() { PlayOffline(GameMode::Arena); }

void QuickBattlePanel::OnBotDeathmatchClick() { PlayOffline(GameMode::BotDeathMatch); }

void QuickBattlePanel::OnCapturePointClick() { PlayOnline(GameMode::CapturePoint); }

void QuickBattlePanel::OnBattleRoyaleClick() { PlayOnline(GameMode::BattleRoyale); }

void QuickBattlePanel::ShowBattleRoyaleStart() { MenuEvents::OpenMenuEvent(MenuType::BattleRoyaleStart); }

void QuickBattlePanel::ShowSelectMissions() { SelectMissionPanel::ShowPanel(); }

void QuickBattlePanel::OnBuildingClick()
{
    // The view changes before the tutorial is considered, so the building objects have been
    // activated by the time the craft button is looked up.
    MainScreenController::SwitchToCraft();
    MenuController::CloseAll();
    // The tutorial points at the craft screen's buttons; without them its shade would never lift.
    if (!craftTutorialStarter->IsActiveSelf() || !ButtonForTraining::Find(ButtonForTraining::Type::CRAFT_MODELS_UI))
        return;
    TrainingInGarage::StartCraftTraining();
    // Switched off so that another click does not start the training again; the next OnShow
    // decides afresh. When the button was not found, the flag stays set and a later click tries
    // once more.
    craftTutorialStarter->SetActive(false);
}

MenuType QuickBattlePanel::Type() const { return MenuType::QuickBattle; }

void QuickBattlePanel::OnShow()
{
    const int needed = ModeRestrictController::GetMinimumLevelForMode(static_cast<int>(GameMode::BuilderMode));
    // Both conditions must hold. Reaching the level exactly is enough: if 3 is needed, level 3
    // passes and level 2 does not. The training state must equal BASICS_DONE, so a player in any
    // other state gets no starter.
    craftTutorialStarter->SetActive(
        GlobalVariables::Level() >= needed && Training::BasicsState() == TrainingState::BASICS_DONE);
}

void QuickBattlePanel::Describe(Fields& fields)
{
    MenuBase::Describe(fields);
    fields.Add("craftTutorialStarter", craftTutorialStarter);
    fields.Action("OnArenaClick", &QuickBattlePanel::OnArenaClick);
    fields.Action("OnBotDeathmatchClick", &QuickBattlePanel::OnBotDeathmatchClick);
    fields.Action("OnCapturePointClick", &QuickBattlePanel::OnCapturePointClick);
    fields.Action("OnBattleRoyaleClick", &QuickBattlePanel::OnBattleRoyaleClick);
    fields.Action("OnBuildingClick", &QuickBattlePanel::OnBuildingClick);
    fields.Action("ShowSelectMissions", &QuickBattlePanel::ShowSelectMissions);
    fields.Action("ShowBattleRoyaleStart", &QuickBattlePanel::ShowBattleRoyaleStart);
}

namespace Scripts::UI::BattleMode {

void ChoiceModeHub::Describe(Fields& fields)
{
    fields.Add("_defaultSelect", _defaultSelect);
    fields.Add("_modeSwitchButton", _modeSwitchButton);
    fields.Add("_roomsListOpenButton", _roomsListOpenButton);
    fields.Add("_modeDescriptionLabel", _modeDescriptionLabel);
    fields.Add("_modeButtonSelection", _modeButtonSelection);
    fields.Action("Show", &ChoiceModeHub::Show);
    fields.Action("Hide", &ChoiceModeHub::Hide);
}

void ChoiceModeHub::OnEnable()
{
    // Enabling puts the hub back to its configured default, whatever Show or Hide had set before.
    SetShown(_defaultSelect);
    // This runs at every enabling. Without the removal the listeners would pile up, and one click
    // would raise the event several times.
    _modeSwitchButton->onClick.Remove(this);
    _modeSwitchButton->onClick.Add(this, [this] { OnShowModeButtonClick.Raise(this); });
}

void ChoiceModeHub::SetShown(bool shown)
{
    for (const Ref<SceneObject>& detail : {_roomsListOpenButton, _modeDescriptionLabel, _modeButtonSelection})
        detail->SetActive(shown);
    // The hit box is the reverse of the details: a hub that shows them takes no click through it,
    // and a folded one does. It is searched for among inactive children too, so that it can be
    // found in either state.
    Object().GetInChildren<HitBox>(Inactive::Include)->SetEnabled(!shown);
}

} // namespace Scripts::UI::BattleMode

namespace Assets::Scripts::UI::BattleMode {

void SelectMapItemHandler::SetMapName(const std::string& name) { _mapNameLabel->SetText(name); }

void SelectMapItemHandler::SetTextureName(const std::string& name)
{
    // The picture's path is built from the map's name: "Harbour" loads
    // "PreviewMaps/Harbour_Preview", so a preview has to be stored under exactly that name.
    _mapPreviewTexture->SetTexture(LoadPicture("PreviewMaps/" + name + "_Preview"));
}

void SelectMapItemHandler::Describe(Fields& fields)
{
    fields.Add("_mapNameLabel", _mapNameLabel);
    fields.Add("_mapPreviewTexture", _mapPreviewTexture);
}

} // namespace Assets::Scripts::UI::BattleMode
