#include "game/progression/achievements/achievements_panel.h"

#include "game/progression/achievements/achievement_controller.h"
#include "game/services/social/social_services_connection.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/widgets/label.h"
#include "platform/widgets/scroll_view.h"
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
    const Ref<ScrollView> scroll = achievementGrid->GetInParents<ScrollView>();
    if (scroll)
        scroll->ResetPosition();
    for (const Ref<SceneObject>& row : achievementGrid->Children())
        row->DestroyNow();
    const std::vector<AchievementGroup>& groups = AchievementController::GetAchievementGroups();
    Log::Info("//!! ach ui groups {}", groups.size());
    for (size_t i = 0; i < groups.size(); ++i) {
        Log::Info("//!! ach ui {} {} achievements {}", groups[i].textureName, groups[i].prefKeyCounter,
            groups[i].achievements.size());
        // A group gets its achievements from the game services; until then it has no row.
        if (!groups[i].achievements.empty())
            AddRow(static_cast<int>(i), groups[i]);
    }
    if (scroll)
        scroll->ResetPosition();
}

void AchievementsPanel::AddRow(int index, const AchievementGroup& group) const
{
    const auto count = std::ssize(group.achievements),
               unlocked = std::ranges::count_if(group.achievements, &Achievement::isUnlocked);
    const Achievement& shown = group.achievements[static_cast<size_t>(std::min(unlocked, count - 1))];
    const Ref<SceneObject> row = Instantiate(achievementBlock, achievementGrid);
    const auto write = [&](std::string_view label, std::string text) {
        row->FindChild(label)->Get<Label>()->SetText(std::move(text));
    };
    row->SetName(ToText(index) + row->Name());
    row->FindChild("Icon")->Get<Sprite>()->SetSprite(group.icon);
    write("Title", shown.GetNativeName());
    write("Label", shown.GetNativeDescription());
    write("ProgressLabel",
        shown.requiredConditionValue < 1 ? "" : FormatText("{0}/{1}", group.counter(), shown.requiredConditionValue));
    write("Reward", "+" + ToText(shown.gemReward));
    row->FindChild("Reward")->SetActive(!shown.isUnlocked() && shown.gemReward >= 1);
    // A group of one earns all three stars at once.
    for (int star = 1; star <= 3; ++star)
        row->FindChild("Star" + ToText(star))
            ->Get<Sprite>()
            ->SetSprite((count == 1 ? unlocked == 1 : unlocked >= star) ? "star" : "star_empty");
}

void AchievementsButton::OnStart() { Object().SetActive(!AchievementController::GetProgressPrefKey().empty()); }

void AchievementsButton::Open() { MenuEvents::OpenMenuEvent(MenuType::InfoPanel, {}, "UI/Menu/Panel_Achievements"); }
