#pragma once

#include "platform/scene/component.h"

#include <optional>

class Animator;
class TweenScale;
enum class MatchResult;

namespace StoryMode {

class Boss;
class Drone;
class Hostage;
class Soldier;
class Turret;

/// The director of the story mission: the opening, the rescue areas one after another, the boss, and the end.
class ZuridivInvasionController final : public Component {
public:
    /// An area where drones come for hostages.
    class SavePeople {
    public:
        enum class State { PROCESS, WIN, FAIL };

        void Describe(Fields& fields);

        void PrepareMission();
        void StartMission();
        /// The player went on too early: whoever is still free counts as kidnapped.
        void LeaveMission();
        /// After a drone has gone or has carried a hostage out of reach.
        void CheckMission();

        Ref<SceneObject> container;
        std::string textCompleteKey, textFailKey, textStartMission;
        State state = State::PROCESS; ///< Also before it starts.
        bool started = false;
        std::vector<Ref<Drone>> drones;
        std::vector<Ref<Hostage>> hostages;
        Ref<Soldier> soldier;
        int kidnappedPeople = 0, killedDrones = 0;

    private:
        Routine SpawnDrones();
        void Win();
        void Fail();
        int FreePeople() const { return static_cast<int>(hostages.size()) - kidnappedPeople; }

        bool _prepared = false;
    };

    struct BossFight {
        void Describe(Fields& fields);

        void Setup();
        void StartFight();
        void EndFight();

        bool started = false;
        int cards = 0; ///< Each brings up one turret.
        Ref<SceneObject> boss;
        Ref<TweenScale> lightColumn;
        Ref<Boss> bossAI;
        std::vector<Ref<Turret>> turrets;
    };

    struct CutsceneEndFight {
        void Describe(Fields& fields);

        Ref<SceneObject> timelineGo, hero;
    };

    /// A difficulty's row of the game data. Health and damage are scaled by the player's power.
    struct ZuridivAttackData {
        float droneHp, droneSpeed, droneAccuracy, droneRapid, droneDamage;
        float turretDamage, turretRapid; ///< The latter in shots a minute; the other rates are pauses in seconds.
        float bossHp, bossRapidZuridivs, bossRapidParaZuridivs, bossDamageZuridiv, bossDamageParaZuridiv;

        static ZuridivAttackData Read(int playerLevel, float powerCoeff);
    };

    static inline Ref<ZuridivInvasionController> instance;
    static inline ZuridivAttackData data{};
    // The counters of the run.
    static inline int allSaved = 0, allKidnapped = 0, allCards = 0, allKills = 0, allHostagesOnStart = 0;
    static inline std::optional<int> sessionNumber; ///< The server's number for the run, once it has answered.
    static inline std::optional<MatchResult> currentResult; ///< Absent while the run is undecided.
    static inline float timeOfMatch = 0; ///< Seconds; fixed by `GetTimeOfRound`.

    /// The first outcome of a run stands. True when that is `result`.
    static bool Decide(MatchResult result);
    static void SetPlayerControls(bool toState, bool blackStripes);

    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnStart() override { Run(StoryRoutine()); }
    void OnUpdate() override;

    Routine SendStartSessionToServer();
    void SkipStartScene();
    // For the scene's trigger volumes. An area, and the boss fight, start only once.
    void TriggerStartMission(int index);
    void TriggerLeaveMission();
    void TriggerStartBossFight();
    /// Stops the clock, and gives it as minutes and seconds.
    std::string GetTimeOfRound();
    /// "mm:ss" of a playing time; whole hours are dropped and parts of a second cut off.
    static std::string TimeText(float seconds);
    /// Stops the turrets and removes the enemy's troops, which counts for nothing.
    void DeactivateGame(bool activateDeathCam);
    void EndGame() { Run(ClosingCutScene()); }

    std::vector<SavePeople> saveMissions;
    SavePeople* currentMission = nullptr; ///< One of `saveMissions`; null during the boss fight.
    BossFight bossFight;

private:
    void LoadMissionData();
    Routine StoryRoutine();
    Routine OpeningCutScene();
    Routine Briefing();
    void SetUpPlayerAnimatorToTimeLine() const;
    void BeginFirstArea();
    Routine SummonBoss();
    Routine ClosingCutScene();

    CutsceneEndFight cutsceneEnd;
    Ref<SceneObject> cameraFollow; ///< Watches the town once the player's own camera is gone.
    Ref<SceneObject> firstSoldier, dust, camDeathBackground;
    std::vector<Ref<SceneObject>> cutsceneStartStuff;
    std::vector<Ref<Animator>> characterAnimators;
    bool _startCounter = false, bossSummoned = false;
    float _timeCounter = 0;
    int _missionId = 1;
};

} // namespace StoryMode
