#pragma once

#include "game/data_layer/api/account_api.h"
#include "platform/scene/component.h"

class Label;
class UIInput1;

/// The web portal's sign-in: log in, register, or play as a guest. It ends the portal's start step.
class ZelmAuthPanel final : public Component {
public:
    void Describe(Fields& fields) override;

    void ResetPanel() { Show(_windowStart); }
    void OnLoginCloseClick() { ResetPanel(); }
    void OnCreateCloseClick() { ResetPanel(); }
    void OnLoginClick() { Show(_windowLogin); }
    void OnCreateClick() { Show(_windowCreate); }
    void OnGuestClick() { AutorizationComplete(); }
    void OnLoginOkClick() { Run(Login()); }
    void OnCreateOkClick() { Run(Registration()); }
    void AutorizationComplete();

    /// A new error window under "/UI Root" with the text of that key.
    static void ShowError(const std::string& key);

    Ref<SceneObject> _windowStart, _windowLogin, _windowCreate;
    Ref<UIInput1> _inputAuthName, _inputAuthPass;
    Ref<UIInput1> _inputCreateName, _inputCreatePass, _inputCreateConfirmPass;

private:
    using Answer = DAL::IResponseHandler<Tessarin::Common::FLogin::FLoginResponse>;

    void Show(const Ref<SceneObject>& window) const;
    Routine Login();
    Routine Registration();
    /// Waits for the answer and acts on its state. A call that ends without an answer counts as `Unknown`.
    Routine Settle(Answer call);
};

/// The window of a sign-in error.
class ZelmErrorWindowController final : public Component {
public:
    void Describe(Fields& fields) override;

    Ref<Label> ErrorTitle, ErrorText;
    Ref<Label> ErrorTextLocalizator; ///< Follows the language by its key.
};

/// The portal's garage keeps the two chest buttons in the bottom left corner.
class ZelmGarage final : public Component {
public:
    void Describe(Fields& fields) override;
    void SetPositions();

    Ref<SceneObject> anchorBottomLeft, battleChest, royaleChest;
    Vec3 BattleChestPlace{0}, RoyaleChestPlace{0};
};
