#pragma once

#include "game/match/base_match_controller.h"
#include "game/ui/menus/menu_base.h"

class Sprite;

/// The mission's part of the HUD: the hostage counters, the earned cards and the boss's health.
class ZuridivInvasionPanel final : public Component {
public:
    enum class State { OFF, SAVE_PEOPLE, BOSS_FIGHT };

    /// A developer's aid.
    struct Star {
        bool activated = false;
        Ref<Sprite> sprite;

        void Describe(Fields& fields);
    };

    static inline Ref<ZuridivInvasionPanel> instance;

    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnUpdate() override;

    void SwitchState(State newState);
    /// Shows one more card.
    void ActivateCard() const;
    void TestSwitchStar(int index);
    void TestSetComplete();

private:
    std::vector<Ref<SceneObject>> bossFightStuff, cards;
    Ref<Sprite> bossHpBar;
    Ref<Label> txtSaved, txtKidnapped;
    std::vector<Star> testStars;
    State state = State::SAVE_PEOPLE;
    float bossHpDefault = 0;
};

/// The garage's list of story missions, with the player's best stars.
class SelectMissionPanel final : public MenuBase {
public:
    struct StoryMission {
        int missionMode = 0;
        Ref<SceneObject> selector;
        Ref<Label> labelHeader;
        std::vector<Ref<Sprite>> stars;
        int lastRecord = 0;
        std::string descriptionKey;

        void Describe(Fields& fields);
    };

    static inline Ref<SelectMissionPanel> Instance;
    static inline int lastRecord = 0; ///< The best stars so far of the mission being played.

    static void ShowPanel();

    MenuType Type() const override { return MenuType::SelectMissionAdventure; }
    void Describe(Fields& fields) override;
    void OnShow() override;

    /// Missions are numbered from 1. A record for a mission that is not listed is skipped.
    void SetRecord(int number, int stars);
    void SelectMission(int number);
    void StartStoryMode();

private:
    Routine LoadStars();

    Ref<Label> _labelDescription;
    std::vector<StoryMission> storyMissions;
    std::size_t _selectedMission = 1;
    int _starsCountPerMission = 3;
};

/// The rules of the story mode: one player, and no second life.
class ZuridivInvasionBattleController final : public BaseMatchController {
public:
    void CheckPlayerCount() override;
    float GetPlayerHappines() const override;

private:
    std::string PanelPath() const override { return "UI/ZuridivInvasion"; }
    std::string FinishPanelPath() const override { return "UI/StoryModeFinish"; }
    MatchResult GetMatchResult() override;
    void GetPanel(Ref<SceneObject> obj) override {}
    void ShowFinishPanel(MatchResult result) override;
    void StartMatch() override;
    void OnDeath() override;
};
