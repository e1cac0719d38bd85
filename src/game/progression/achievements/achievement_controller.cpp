/*
 * Unlocks achievements from counters kept in preferences and passes them on to the game services.
 * Initialize sets up the groups on iOS and subscribes to sign-in, load and win events; a
 * successful sign-in asks for a load, and a successful load fills the groups. The first load then
 * runs UnlockAchievement for every group, and the counting functions later run it for the group
 * they touch. What is unlocked lives in one preference string, which GetPrefsProgress parses and
 * SetPrefsProgress rewrites whole.
 */
#include "game/progression/achievements/achievement_controller.h"

#include "game/core/util/pref_helpers.h"
#include "game/player_data/exchange_w_db.h"
#include "game/progression/achievements/win_counter.h"
#include "game/services/social/social_services_connection.h"
#include "platform/base/log.h"
#include "platform/scene/world.h"
#include "platform/sdk/device.h"
#include "platform/sdk/game_services.h"
#include "platform/storage/preferences.h"
#include "platform/storage/texts.h"

#include <algorithm>

namespace AchievementController {
namespace {

using enum AchievementType;
using Progress = std::vector<std::pair<std::string, bool>>;

/// Subscribed to the world's game services, so it goes with the world as they do.
struct Achievements final : System {
    bool exists = false;
    bool isAchievementsCheckedAfterLogin = false; ///< The first load's unlock pass has run.
    std::vector<AchievementGroup> groups;
};

Achievements& State() { return World::Use<Achievements>(); }

std::vector<AchievementGroup> MakeGroups()
{
    // The third number is gemReward: idKill200 needs 200 kills and shows 7 gems, with coinReward
    // left at 0. Keep each list ascending, since FillAchievementGroups numbers the entries by
    // position. Wins and CreateSkin have no preference key because counter() and condition() treat
    // them apart.
    return {
        {Kill, "dominator", "crosshairs", "KillCounter",
            {{"idKill20", 20, 3}, {"idKill200", 200, 7}, {"idKill1000", 1000, 20}}},
        {Wins, "materei_voyaka", "crown", "", {{"idWins5", 5, 3}, {"idWins40", 40, 7}, {"idWins150", 150, 20}}},
        {Level, "bodybuilder", "experience", "Level",
            {{"idReachLevel3", 3, 3}, {"idReachLevel7", 7, 7}, {"idReachLevel11", 11, 20}}},
        {SpendCoins, "I_can_afford", "coin", "SpendCoinsCounter",
            {{"idSpend100Coins", 100, 3}, {"idSpend500Coins", 500, 7}, {"idSpend2000Coins", 2000, 20}}},
        {CreateSkin, "I_am_an_artist", "brush", "", {{"idCreateSkin", 0, 5}}},
    };
}

/// The five groups, each without achievements until the game services have answered.
void CreateAchievementGroups()
{
    State().groups = MakeGroups();
    for (AchievementGroup& group : State().groups) {
        group.achievements.clear();
        // The wins group counts through a function rather than a preference of its own.
        if (group.type == Wins)
            Log::Info("//!! ach gr {} counter {}", group.textureName, group.counter());
    }
}

void FillAchievementGroups()
{
    const std::vector<AchievementGroup> filled = MakeGroups();
    for (AchievementGroup& group : State().groups) {
        // The result needs no check against the end, because both lists come from MakeGroups and
        // so hold the same types.
        group.achievements = std::ranges::find(filled, group.type, &AchievementGroup::type)->achievements;
        for (size_t i = 0; i < group.achievements.size(); ++i)
            group.achievements[i].orderInGroup = static_cast<int>(i) + 1;
    }
}

void OnAuthFinished(int error)
{
    if (error == GameServices::declined)
        SocialServicesConnection::SetDenyConnection(true);
    if (error != 0)
        return;
    if (SocialServicesConnection::isInstanceConnected())
        SocialServicesConnection::SetDenyConnection(false);
    GameServices::Instance().LoadAchievements();
}

void OnAchievementsLoaded(int error, const std::string& description)
{
    if (error != 0)
        return Log::Info("result.Error.Code {} result.Error.descr {}", error, description);
    // Every load rebuilds the lists; only the first one unlocks what the counters already reach.
    FillAchievementGroups();
    // UnlockAchievement itself asks for another load after each submission, so without this flag
    // every answer would start the pass again. It is set before the pass, which also covers an
    // answer that arrives during it.
    if (std::exchange(State().isAchievementsCheckedAfterLogin, true))
        return;
    for (const AchievementType type : {CreateSkin, Level, Kill, SpendCoins, Wins})
        UnlockAchievement(type);
    AchievementFirstLoadEvent.Raise();
}

void Count(AchievementType type, const std::string& field, int amount)
{
    // The counter must grow before the check: with KillCounter at 19, one more kill makes 20 and
    // unlocks idKill20 in the same call.
    if (State().exists)
        PropManager::AddPrefsInt(field, amount);
    UnlockAchievement(type);
    DataTransfer::ExchangeWDb::SendPrefsUserToDB({field, "achieveProgress"});
}

void Put(Progress& progress, const std::string& id, bool isUnlocked)
{
    const auto entry = std::ranges::find(progress, id, &Progress::value_type::first);
    if (entry == progress.end())
        progress.emplace_back(id, isUnlocked);
    else
        entry->second = isUnlocked;
}

} // namespace

void Initialize()
{
    // The platform test comes first, so elsewhere the flag stays false; on iOS the exchange sets
    // it and makes a second call return here.
    if (Device::CurrentPlatform() != Device::Platform::Ios || std::exchange(State().exists, true))
        return;
    Log::Info("Start GameCenterAchievementController");
    Log::Info("instance = GameCenterAchievementController");
    CreateAchievementGroups();
    GameServices& services = GameServices::Instance();
    services.onSignInFinished.Subscribe(&services, OnAuthFinished);
    services.onAchievementsLoaded.Subscribe(&services, OnAchievementsLoaded);
    WinCounter::onWinsCounterUpdated.Subscribe(&services, [] { UnlockAchievement(Wins); });
    // The handlers are in place before anything is requested, so no answer is missed. Without a
    // connection the load waits for OnAuthFinished.
    if (SocialServicesConnection::isInstanceConnected())
        services.LoadAchievements();
    else
        SocialServicesConnection::AutoConnect();
}

const std::vector<AchievementGroup>& GetAchievementGroups() { return State().groups; }

std::string GetProgressPrefKey() { return State().exists ? "achieveProgressIOS" : ""; }

void UnlockAchievement(AchievementType type)
{
    const std::vector<AchievementGroup>& groups = State().groups;
    const auto group = std::ranges::find(groups, type, &AchievementGroup::type);
    if (group == groups.end())
        return;
    // Every step reached is unlocked, not just the next: a KillCounter of 250 gives idKill20 and
    // idKill200 in one call. Those already stored as unlocked are passed over and not submitted
    // again.
    for (const Achievement& achievement : group->achievements) {
        if (achievement.isUnlocked() || !group->condition(achievement.requiredConditionValue))
            continue;
        GameServices::Instance().SubmitAchievement(achievement.id, 100);
        GameServices::Instance().LoadAchievements();
        SetPrefsProgress(achievement.id, true);
    }
}

void IncKillCounter() { Count(Kill, "KillCounter", 1); }

void IncSpendCoinsCounter(int coins) { Count(SpendCoins, "SpendCoinsCounter", coins); }

void IncWinsCounter()
{
    UnlockAchievement(Wins);
    DataTransfer::ExchangeWDb::SendPrefsUserToDB({"Wins", "achieveProgress"});
}

Progress GetPrefsProgress()
{
    Progress progress;
    // The text looks like idKill20_True;idWins5_False; and a piece that is not an id with a truth
    // value is dropped, such as an empty one after the last semicolon. An id must contain no
    // underscore, or its entry would split into three parts and be lost.
    for (const std::string& piece : Split(Trim(Preferences::GetString(GetProgressPrefKey())), ';')) {
        const std::vector<std::string> parts = Split(piece, '_');
        if (parts.size() == 2 && (EqualsIgnoreCase(parts[1], "True") || EqualsIgnoreCase(parts[1], "False")))
            Put(progress, parts[0], EqualsIgnoreCase(parts[1], "True"));
    }
    return progress;
}

void SetPrefsProgress(const std::string& idAchievement, bool isUnlocked)
{
    Progress progress = GetPrefsProgress();
    Put(progress, idAchievement, isUnlocked);
    std::string text;
    for (const auto& [id, unlocked] : progress)
        text += FormatText("{0}_{1};", id, unlocked);
    Preferences::SetString(GetProgressPrefKey(), text);
    DataTransfer::ExchangeWDb::SendPrefsUserToDB({GetProgressPrefKey()});
}

void Reset()
{
    if (State().exists)
        GameServices::Instance().ResetAchievements();
}

} // namespace AchievementController

bool Achievement::isUnlocked() const
{
    // An id that is missing from the stored text counts as locked, just like one stored as False.
    return std::ranges::count(AchievementController::GetPrefsProgress(), std::pair(id, true)) > 0;
}

std::string Achievement::GetNativeName() const { return Texts::Get(id + "Title"); }

std::string Achievement::GetNativeDescription() const { return Texts::Get(id + "Description"); }

int AchievementGroup::counter() const
{
    return type == AchievementType::Wins ? WinCounter::GetOnlineWinsCounter() : Preferences::GetInt(prefKeyCounter);
}

bool AchievementGroup::condition(int requiredConditionValue) const
{
    // Creating a skin has no count, so the presence of the key decides and the required value is
    // ignored. For the rest, reaching the value exactly is enough.
    return type == AchievementType::CreateSkin ? Preferences::HasKey("CustomSkin1")
                                               : counter() >= requiredConditionValue;
}
