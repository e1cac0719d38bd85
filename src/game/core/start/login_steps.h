#pragma once

#include "game/core/start/game_step.h"
#include "platform/scene/component.h"

namespace Tessarin::Common {
struct AuthorizationResponse;
}
namespace Tessarin::Gorvash::Legacy {
struct AuthorizationLegacyResponse;
}

/// Makes its first child the start's ban panel.
class UIBanController final : public Component {
public:
    static inline Ref<SceneObject> banPanelStatic;

    void OnCreate() override { banPanelStatic = Object().Child(0); }
};

namespace GameStartStep {

/// A step whose panel is the ban panel, if the scene has one.
class AccountStep : public GuardStep {
public:
    explicit AccountStep(Ref<SceneObject> loadingLabel) : GuardStep(loadingLabel, UIBanController::banPanelStatic) {}
};

/// Signs in at the entity server, which knows whether the account is new or banned.
class AuthorizationGoStep final : public AccountStep {
public:
    using AccountStep::AccountStep;
    std::string ToString() const override { return "AuthorizationGoStep"; }
    void ProcessStep() override;

private:
    void OnAnswer(const Tessarin::Gorvash::Legacy::AuthorizationLegacyResponse& answer);
};

/// Signs in at the main server, and opens the session socket.
class AuthorizationASPStep final : public AccountStep {
public:
    using AccountStep::AccountStep;
    std::string ToString() const override { return "AuthorizationASPStep"; }
    void ProcessStep() override;

private:
    void OnAnswer(const Tessarin::Common::AuthorizationResponse& answer);
};

/// Connects to the social network, again and again until that works.
class FacebookLoginStep final : public GameStep {
public:
    FacebookLoginStep();
    void ProcessStep() override;
    void LoginSuccess() { Succeed(); }
    void LoginFail() { ResetState(); }
};

/// Lets the player sign in on the web portal's panel.
class ZelmInitStep final : public GameStep {
public:
    /// For the panel to call when the player has signed in.
    static void OnAutorizationComplete() { onAutorizationComplete.Raise(); }

    std::string ToString() const override { return "ZelmInitStep"; }
    void ProcessStep() override;

private:
    static Event<> onAutorizationComplete;

    void ShowZelmPanel();
    void AutorizationComplete();
};

} // namespace GameStartStep
