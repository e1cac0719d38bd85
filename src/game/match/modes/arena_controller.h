#pragma once

#include "game/match/base_match_controller.h"

class ArenaPanel final : public Component {
public:
    void SetScore(int score);
    void SetEnemy(int count);
    void SetWaves(int wave);
    /// Announces the wave in the middle of the screen.
    void SetCurrentWave(int wave);
    /// Offers a revival for an advert.
    void ShowOurRespawns(int left, int max);
    void OnADSButton();
    void OnADSOfferClose();

    void Describe(Fields& fields) override;
    void OnCreate() override;

private:
    void Revive();
    /// Writes the labels that hold words, in the language of the moment.
    void ShowWords();

    Ref<Label> _scoreLabel, _enemyLabel, _wavesLabel, _currentWaveLabel, _infoLabels;
    Ref<SceneObject> _adsOffer;
    int wave = 0, respawnsLeft = 0, respawnsMax = 0;
};

/// Survival against endless waves of bots. It always ends as a loss; the waves, the kills and the score count.
class ArenaController final : public BaseMatchController {
public:
    static constexpr float SPAWN_TIME = 5; ///< Seconds between two bots, and between two waves.
    static constexpr int FIRST_BOTS = 4, BOTS_PER_WAVE = 15;
    static constexpr char MAX_ARENA_RESPAWNS[] = "Max_arena_respawns";

    void CheckPlayerCount() override { NoPlayersObject->SetActive(false); }
    float GetPlayerHappines() const override;

protected:
    std::string PanelPath() const override { return "UI/Battle/ArenaUI"; }
    std::string FinishPanelPath() const override { return "UI/Battle/Finish/PanelFinishArena"; }
    MatchResult GetMatchResult() override { return MatchResult::Lose; }
    void GetPanel(Ref<SceneObject> obj) override { _panel = obj->Get<ArenaPanel>(); }
    void ShowFinishPanel(MatchResult result) override;
    void StartMatch() override;
    void ResetMatch() override;
    void OnKill(const VirtualPlayerPtr& killer, const VirtualPlayerPtr& target, const std::string& weapon) override;
    void OnDeath() override;
    void OnBotDie(const VirtualPlayerPtr& bot) override;

private:
    int BotCount() const { return static_cast<int>(ActivePlayerList.size()) - 1; }
    Routine StartNewWave(float delay);
    Routine TimedSpawner();
    void PlaceBot();

    Ref<ArenaPanel> _panel;
    int _displayedBotCount = 0;
    int _kills = 0, _score = 0;
    int _currentWave = 0; ///< From 1.
    int _numRespawns = 0, _maxRespawns = 3;
    std::vector<std::string> _possibleBots;
    bool _lastBots = false; ///< The wave has few bots left to place.
};
