#pragma once

#include "game/core/start/game_step.h"
#include "game/ui/localization/localization_downloader.h"

// The first steps: being online, and what is downloaded before anybody signs in.

namespace GameStartStep {

/// Repeats until the connectivity host's name resolves.
class InternetCheckStep final : public GuardStep {
public:
    InternetCheckStep(Ref<SceneObject> loadingLabel, Ref<SceneObject> noInternetPanel);
    std::string ToString() const override { return "Internet Check Step"; }
    void ProcessStep() override;
};

/// Succeeds however the attempt ends.
class SocialServiceConnectStep final : public GameStep {
public:
    std::string ToString() const override { return "SocialServiceConnection"; }
    void ProcessStep() override;

private:
    void Finish();
};

class DownloadConfigStep final : public GuardStep {
public:
    using GuardStep::GuardStep;
    std::string ToString() const override { return "DownloadConfig"; }
    void ProcessStep() override;

private:
    void OnLoaded();
};

/// Stops a version that is older than the configuration's "LastAvaliableVersion".
class BlockVersionStep final : public GuardStep {
public:
    using GuardStep::GuardStep;
    std::string ToString() const override { return "BlockVersion"; }
    void ProcessStep() override;

    /// Compares as many parts as both have. A part that is not a number counts as 0.
    static bool CheckFirstMoreOrEquallySecond(std::string_view first, std::string_view second);
};

/// Listens from its creation, so it may be done before its turn.
class GetServerTimeStep final : public GameStep {
public:
    GetServerTimeStep();
    std::string ToString() const override { return "ServerTime"; }
    void ProcessStep() override;

private:
    void TimeGetted();
};

class DownloadGDECheckStep final : public GameStep {
public:
    std::string ToString() const override { return "DownloadGDECheckStep"; }
    void ProcessStep() override;
};

/// Stops a game whose own game data does not have the expected MD5 digest.
class GDEHashCheckStep final : public GuardStep {
public:
    GDEHashCheckStep(std::string digest, Ref<SceneObject> loading, Ref<SceneObject> updatePanel);
    std::string ToString() const override { return "GDEHashCheckStep"; }
    void ProcessStep() override;

private:
    std::string digest;
};

/// Starts over until the texts have arrived.
class LocalizationDownloadStep final : public GameStep {
public:
    LocalizationDownloadStep();
    std::string ToString() const override { return "LocalizationDownload"; }
    void ProcessStep() override;

private:
    void ReadyStep();

    LocalizationDownloader _downloader;
};

} // namespace GameStartStep
