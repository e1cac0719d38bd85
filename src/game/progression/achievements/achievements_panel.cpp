/*
 * Shows one row for each filled achievement group and rebuilds all rows when the connection or the
 * data may have changed. UpdatePanelsActivity is the hub: it refreshes the base panel, renews the
 * subscription to the first load and, when connected, calls FillAchivementsUI, which clears the
 * grid and has AddRow build each row. Returning from a pause and a successful ForceConnect both
 * lead back to it.
 */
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
    fields.Add("starActiveColor", starActiveColor);
    fields.Add("starInactiveColor", starInactiveColor);
    fields.Action("ForceConnect", &AchievementsPanel::ForceConnect);
}

void AchievementsPanel::UpdatePanelsActivity()
{
    ConnectionDependedObject::UpdatePanelsActivity();
    SocialServicesConnection::onConnectSuccess.Unsubscribe(this);
    // Unsubscribing first keeps repeated calls, such as one after each pause, from stacking
    // subscriptions that would rebuild the rows several times.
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
    // Subscribed before Connect, so that a success reported at once is heard. UpdatePanelsActivity
    // removes the subscription again, so it serves one sign-in.
    SocialServicesConnection::onConnectSuccess.Subscribe(this, &AchievementsPanel::UpdatePanelsActivity);
    SocialServicesConnection::instance().Connect();
}

void AchievementsPanel::FillAchivementsUI()
{
    const Ref<ScrollView> scroll = achievementGrid->GetInParents<ScrollView>();
    if (scroll)
        scroll->ResetPosition();
    // The old rows must be gone first, or they would stand beside the new ones.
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
    // With three achievements and one unlocked, the order below is min(2, 3) = 2; with all three
    // unlocked it is min(4, 3) = 3. This counts on achievements being unlocked in order, which the
    // rising thresholds of a shared counter bring about. std::ssize makes both values signed, as
    // std::min needs one type.
    const auto count = std::ssize(group.achievements),
               unlocked = std::ranges::count_if(group.achievements, &Achievement::isUnlocked);
    // The first locked achievement, or the last once all are unlocked.
    const int order = count > 1 ? static_cast<int>(std::min(unlocked + 1, count)) : 1;
    const auto shown = std::ranges::find(group.achievements, order, &Achievement::orderInGroup);
    if (shown == group.achievements.end())
        return;
    const Ref<SceneObject> row = Instantiate(achievementBlock, achievementGrid);
    const auto find = [&](std::string_view path) { return row->FindChild(path); };
    const auto write = [&](std::string_view label, std::string text) {
        find(label)->Get<Label>()->SetText(std::move(text));
    };
    row->SetName(ToText(index) + row->Name());
    find("IconFrame/Texture")->Get<Sprite>()->SetSprite(group.icon);
    write("BackTitle/Title", shown->GetNativeName());
    write("Label", shown->GetNativeDescription());
    // A group of one earns all three stars at once.
    for (int star = 1; star <= 3; ++star) {
        // Two unlocked out of three light stars 1 and 2.
        const bool earned = count == 1 ? unlocked == 1 : unlocked >= star;
        find("Stars/Star" + ToText(star))->Get<Sprite>()->SetColor(earned ? starActiveColor : starInactiveColor);
    }
    // idCreateSkin requires 0 and so shows no progress, and the counter of its group, which has no
    // key, is not read.
    write("ProgressLabel",
        shown->requiredConditionValue < 1 ? "" : FormatText("{0}/{1}", group.counter(), shown->requiredConditionValue));
    const bool locked = !shown->isUnlocked();
    const auto reward = [&](std::string_view slot, bool isShown, int amount) {
        const Ref<SceneObject> icon = find("Reward/Icon" + std::string(slot)),
                               label = find("Reward/Count" + std::string(slot));
        icon->SetActive(isShown);
        label->SetActive(isShown);
        if (isShown)
            label->Get<Label>()->SetText("+" + ToText(amount));
    };
    // Gems have two places, one beside a coin reward and one for when they stand alone. A locked
    // idKill20, with 3 gems and no coins, shows only GemsSingle with +3; an unlocked one hides all
    // three slots.
    reward("Coins", locked && shown->coinReward > 0, shown->coinReward);
    reward("Gems", locked && shown->gemReward >= 1 && shown->coinReward > 0, shown->gemReward);
    reward("GemsSingle", locked && shown->gemReward >= 1 && shown->coinReward == 0, shown->gemReward);
}

// The key is empty until Initialize has run on iOS, so that has to happen before this for the
// button to show.
void AchievementsButton::OnStart() { Object().SetActive(!AchievementController::GetProgressPrefKey().empty()); }

void AchievementsButton::Open() { MenuEvents::OpenMenuEvent(MenuType::InfoPanel, {}, "UI/Menu/Panel_Achievements"); }
