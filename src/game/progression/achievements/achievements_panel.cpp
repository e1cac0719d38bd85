#include "game/progression/achievements/achievements_panel.h"

#include "game/progression/achievements/achievement_controller.h"
#include "game/services/social/social_services_connection.h"
#include "platform/base/text.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"

#include <algorithm>

void AchievementsPanel::Describe(Fields& fields)
{
    ConnectionDependedObject::Describe(fields);
    fields.Add("achievementBlock", achievementBlock);
    fields.Add("achievementGrid", achievementGrid);
    fields.Action("ForceConnect", &AchievementsPanel::ForceConnect);
}

void AchievementsPanel::UpdatePanelsActivity()
{
    ConnectionDependedObject::UpdatePanelsActivity();
    SocialServicesConnection::onConnectSuccess.Unsubscribe(this);
    AchievementController::AchievementFirstLoadEvent.Unsubscribe(this);
    AchievementController::AchievementFirstLoadEvent.Subscribe(this, &AchievementsPanel::FillAchivementsUI);
    if (IsConnected)
        FillAchivementsUI();
}

void AchievementsPanel::OnPause(bool paused)
{
    if (!paused)
        UpdatePanelsActivity();
}

void AchievementsPanel::ForceConnect()
{
    SocialServicesConnection::onConnectSuccess.Unsubscribe(this);
    SocialServicesConnection::onConnectSuccess.Subscribe(this, &AchievementsPanel::UpdatePanelsActivity);
    SocialServicesConnection::instance().Connect();
}

void AchievementsPanel::FillAchivementsUI()
{
    for (const Ref<SceneObject>& row : achievementGrid->Children())
        row->DestroyNow();
    for (const AchievementGroup& group : AchievementController::GetAchievementGroups())
        AddRow(group);
}

void AchievementsPanel::AddRow(const AchievementGroup& group) const
{
    const auto count = std::ssize(group.achievements),
               unlocked = std::ranges::count_if(group.achievements, &Achievement::isUnlocked);
    const Achievement& shown = group.achievements[static_cast<size_t>(std::min(unlocked, count - 1))];
    const Ref<SceneObject> row = Instantiate(achievementBlock, achievementGrid);
    const auto write = [&](std::string_view label, std::string text) {
        row->FindChild(label)->Get<Label>()->SetText(std::move(text));
    };
    row->SetName("Achievement" + ToText(achievementGrid->ChildCount()));
    row->FindChild("Icon")->Get<Sprite>()->SetSprite(group.icon);
    write("Title", shown.GetNativeName());
    write("Label", shown.GetNativeDescription());
    write("ProgressLabel",
        shown.requiredConditionValue < 1 ? "" : FormatText("{0}/{1}", group.counter(), shown.requiredConditionValue));
    write("Reward", "+" + ToText(shown.gemReward));
    row->FindChild("Reward")->SetActive(!shown.isUnlocked());
    for (int star = 1; star <= 3; ++star)
        row->FindChild("Star" + ToText(star))
            ->Get<Sprite>()
            ->SetSprite(unlocked >= star || unlocked == count ? "star" : "star_empty");
}

void AchievementsButton::OnStart() { Object().SetActive(!AchievementController::GetProgressPrefKey().empty()); }

void AchievementsButton::Open() { MenuEvents::OpenMenuEvent(MenuType::InfoPanel, {}, "UI/Menu/Panel_Achievements"); }
