#pragma once

#include "game/core/start/login_steps.h"

// The steps after the logins: the player's data, the services, and the first scene.

namespace GameStartStep {

class CatalogLoadStep final : public AccountStep {
public:
    using AccountStep::AccountStep;
    std::string ToString() const override { return "CatalogLoadStepGo"; }
    void ProcessStep() override;
};

/// Fetches the training state, by which the next step decides the start mode.
class DownloadTrainingStep final : public GameStep {
public:
    std::string ToString() const override { return "DownloadTrainingStep"; }
    void ProcessStep() override;
};

/// Sends what an earlier run could not, decides the start mode, and loads the player's data.
class DownloadDataGoStep final : public GameStep {
public:
    std::string ToString() const override { return "DownloadDataGo"; }
    void ProcessStep() override;

private:
    static Routine Download(Ref<DownloadDataGoStep> step);
};

class InitAnalyticsStep final : public GameStep {
public:
    void ProcessStep() override;

private:
    void AnaluticsInitDone();
};

class InitAdsStep final : public GameStep {
public:
    void ProcessStep() override;
};

class InitStorePurchaseStep final : public GameStep {
public:
    void ProcessStep() override;
};

/// Registers the custom network types.
class SyncBattleRoyaleStep final : public GameStep {
public:
    void ProcessStep() override;
    void WriteSuccess() { Succeed(); }
};

class LoadNewsStep final : public GameStep {
public:
    std::string ToString() const override { return "LoadNews"; }
    void ProcessStep() override;
};

/// Never finishes: the scene change ends the start.
class LevelLoadStep final : public GameStep {
public:
    std::string ToString() const override { return "LoadStartLevel"; }
    void ProcessStep() override;
};

/// Fetches the player's built map. It never finishes, so it cannot stand in a list of steps.
class MapLoadStep final : public AccountStep {
public:
    using AccountStep::AccountStep;
    std::string ToString() const override { return "MapLoadStep"; }
    void ProcessStep() override;
};

/// Reports the installation to the advert network that pays for it.
class InstallRewardStep final : public GameStep {
public:
    void ProcessStep() override;
};

} // namespace GameStartStep
