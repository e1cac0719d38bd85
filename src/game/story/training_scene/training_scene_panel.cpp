#include "game/story/training_scene/training_scene_panel.h"

#include "game/character/player/player_name_generator.h"
#include "game/core/events.h"
#include "game/core/start/prefs_control.h"
#include "game/core/util/extenders.h"
#include "game/core/util/messages.h"
#include "game/player_data/exchange_w_db.h"
#include "game/player_data/items/user_consumables.h"
#include "game/player_data/items/weapon_data.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/services/social/social_services_connection.h"
#include "game/social/chat/bad_words_handler.h"
#include "game/story/presentation/cinematic_eyes.h"
#include "game/story/training.h"
#include "game/story/training_scene/tom_cat.h"
#include "game/story/training_scene/training_scene_controller.h"
#include "game/ui/loading/loading_menu_controller.h"
#include "platform/physics/body.h"
#include "platform/physics/physics.h"
#include "platform/scene/scenes.h"
#include "platform/storage/preferences.h"
#include "platform/storage/texts.h"
#include "platform/widgets/tween.h"
#include "platform/widgets/ui_input1.h"

namespace {

/// Empty for a step whose skip is not reported.
std::string_view SkipEventValue(TrainingSceneController::Steps step)
{
    using enum TrainingSceneController::Steps;
    switch (step) {
    case TELEPORTED_TO_YARD: return "SKIP_AFTER_NAME_BEFORE_SARGE";
    case MEETS_SARGE: return "SKIP_AFTER_SARGE_BEFORE_SHOOTING";
    case SHOOTING_DONE: return "SKIP_AFTER_SHOOTING_BEFORE_FAIRY";
    case MEETS_FAIRY: return "SKIP_AFTER_FAIRY_BEFORE_GRENADES";
    case GRENADES_DONE: return "SKIP_AFTER_GRENADES_BEFORE_DOORS";
    case DOORS_OPENED: return "SKIP_AFTER_DOORS";
    default: return {};
    }
}

} // namespace

void TrainingScenePanel::Describe(Fields& fields)
{
    fields.Add("buttonWake", buttonWake);
    fields.Add("buttonSkip", buttonSkip);
    fields.Add("panelSkip", panelSkip);
    fields.Add("lessonLook", lessonLook);
    fields.Add("HintMove", HintMove);
    fields.Add("hintShoot", hintShoot);
    fields.Add("hintGrenade", hintGrenade);
    fields.Add("hintJump", hintJump);
    fields.Add("whiteFader", whiteFader);
    fields.Add("panelName", panelName);
    fields.Add("nameField", nameField);
    fields.Add("genderLighters", genderLighters);
    fields.Add("wrongName", wrongName);
    fields.Add("veko_up", veko_up);
    fields.Add("veko_down", veko_down);
    fields.Action("WakeMe", &TrainingScenePanel::WakeMe);
    fields.Action("SetName", &TrainingScenePanel::SetName);
    fields.Action("SetGender", &TrainingScenePanel::SetGender);
    fields.Action("SwitchSkip", &TrainingScenePanel::SwitchSkip);
    fields.Action("SkipTraining", &TrainingScenePanel::SkipTraining);
}

void TrainingScenePanel::OnStart()
{
    instance = this;
    controller = TrainingSceneController::instance;
    lessonLook->SetActive(false);
    whiteFader->SetActive(false);
    buttonSkip->SetActive(false);
    whiteFaderTweener = whiteFader->Get<TweenAlpha>();
    Run(WakeUp());

    const std::string socialName = SocialServicesConnection::instance().GetName();
    nameField->SetValue(Trim(socialName).empty() ? PlayerNameGenerator::GetName() : socialName);
}

Routine TrainingScenePanel::WakeUp()
{
    const Vec2 closed(veko_up.fullClosed, veko_down.fullClosed);
    const Vec2 drowsy = Vec2(veko_up.fullOpened, veko_down.fullOpened) * 0.6f;
    CinematicEyes::Instance()->SetState(true);
    PlaceBars(veko_up, closed.x, veko_down, closed.y);
    co_await Seconds(1);
    co_await MoveLids(closed, drowsy, 0.5f);
    co_await MoveLids(drowsy, closed, 1);
    co_await Seconds(1);
    co_await MoveLids(closed, Vec2(veko_up.cinematic, veko_down.cinematic), 2);
    co_await Seconds(3);
    veko_up.rect->Object().SetActive(false);
    veko_down.rect->Object().SetActive(false);
    buttonWake->SetActive(true);
}

Routine TrainingScenePanel::MoveLids(Vec2 from, Vec2 to, float rate)
{
    for (float timer = 0; timer < 1;) {
        timer += Time::Delta() * rate;
        const Vec2 place = Lerp(from, to, timer);
        PlaceBars(veko_up, place.x, veko_down, place.y);
        co_await NextFrame();
    }
}

void TrainingScenePanel::WakeMe()
{
    buttonWake->SetActive(false);
    AnalyticsManager::Event("TRAINING_WAKE_UP");
    controller->Run(controller->CameraWake());
    Physics::SetGravity({0, -10, 0});
    controller->cat->catVisual->SetLocalEuler({0, 90, 0});
    controller->cat->myRigidbody->useGravity = true;
    CallAfter(0.5f, [this] { controller->cat->Go(); });
}

void TrainingScenePanel::SetName()
{
    const std::string name(Trim(StringExtender::CleanBBCode(Trim(nameField->Value()))));
    if (ApplicationChat::BadWordsHandler::CheckForBadWords(name))
        return PropManager::SendGlobalMessage(Texts::Get("1049"), 3);
    if (name.empty())
        return wrongName->SetActive(true);

    Preferences::SetString("myName", name);
    DataTransfer::ExchangeWDb::SendPrefsUserToDB({"myName", "Gender", "Skins", "CustomSkinApply"});
    playerSetName = true;
    Events::OnNameChanged(name);
    panelName->SetActive(false);
}

void TrainingScenePanel::SetGender(int newGender)
{
    for (int gender = 0; const Ref<SceneObject>& lighter : genderLighters) {
        const bool chosen = gender++ == newGender;
        lighter->SetActive(chosen);
        lighter->GetInParents<HitBox>()->SetEnabled(!chosen);
    }
    Preferences::SetInt("Gender", newGender);
    PrefsControl::SetupGender();
}

void TrainingScenePanel::SwitchSkip(bool state)
{
    TrainingSceneController::SetPlayerControls(!state, false, true, false);
    panelSkip->SetActive(state);
    buttonSkip->SetActive(!state);
}

void TrainingScenePanel::SkipTraining()
{
    AnalyticsEventsForSkip();
    CinematicEyes::Instance()->storyMessage->SetOff();
    UI::LoadingMenuController::SetLoadingBetweenScenes(true, true, false);
    Training::SetBasicsState(TrainingState::GO_UPGRADE_N_BANK);
    WeaponData::Instance().LoadFromPrefs();
    DataTransfer::ExchangeWDb::SendPrefsUserToDB();
    UserConsumableData::ConsumableInTrainingFinish();
    Scenes::Load("GaragePlayer");
}

void TrainingScenePanel::AnalyticsEventsForSkip() const
{
    if (const std::string_view value = SkipEventValue(controller->CurrentStep); !value.empty())
        AnalyticsManager::Event("GROUP_SKIP", "VALUE", std::string(value));
}
