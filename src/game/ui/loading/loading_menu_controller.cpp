/*
 * Shows one of three waiting screens through static calls that act on the shared Instance. Each
 * call logs, stops if IsUsable says no, lets ShowOnly switch the three faces, and then sets the
 * extras of its own face. The cancel callback given to SetLoadingInOneScene is kept until the next
 * such call and runs through OnCancel.
 */
#include "game/ui/loading/loading_menu_controller.h"

#include "game/ui/menus/menu_controller.h"
#include "platform/base/numbers.h"
#include "platform/widgets/button.h"

namespace UI {

void LoadingMenuController::Describe(Fields& fields)
{
    fields.Add("LoadingInOneScene", LoadingInOneScene);
    fields.Add("LoadingBetweenScenes", LoadingBetweenScenes);
    fields.Add("LoadingReconnect", LoadingReconnect);
    fields.Add("CancelLoading", CancelLoading);
    fields.Add("CancelLoadingReconnect", CancelLoadingReconnect);
    fields.Add("LoadingTips", LoadingTips);
    fields.Add("modeLabel", modeLabel);
}

void LoadingMenuController::OnCreate()
{
    // A second overlay takes over only when the present one is gone or inactive, so an active one
    // keeps receiving the calls.
    if (!Instance || !Instance->Object().IsActive())
        Instance = this;
}

void LoadingMenuController::OnStart()
{
    CancelLoading->Get<Button>()->onClick.Set(this, [this] { OnCancel(); });
    Log::Info("LoadingInOneScene:{} LoadingBetweenScenes:{} LoadingReconnect:{} ",
        ToText(LoadingInOneScene->IsActiveSelf()), ToText(LoadingBetweenScenes->IsActiveSelf()),
        ToText(LoadingReconnect->IsActiveSelf()));
}

void LoadingMenuController::SetLoadingInOneScene(bool state, bool buttonCancel, Callback<> onCancel)
{
    Log::Info("LoadingMenuController  SetLoadingInOneScene  state: {}", ToText(state));
    if (!IsUsable())
        return;
    // Comes after the IsUsable test, so without an overlay the exit key is left as it was. The
    // other two calls do not touch it.
    MenuController::SetEscapeAvailable(!state);
    Instance->ShowOnly(Instance->LoadingInOneScene, state);
    Instance->CancelLoading->SetActive(buttonCancel);
    // Replaced on each call that gets this far: hiding with the default arguments also drops the
    // earlier callback.
    Instance->_onCancelAction = std::move(onCancel);
}

void LoadingMenuController::SetLoadingBetweenScenes(bool state, bool tips, bool showMode)
{
    Log::Info("LoadingMenuController  SetLoadingBetweenScenes  state: {}", ToText(state));
    if (!IsUsable())
        return;
    Instance->ShowOnly(Instance->LoadingBetweenScenes, state);
    Instance->LoadingTips->SetActive(tips);
    Instance->modeLabel->SetActive(showMode);
}

void LoadingMenuController::SetLoadingReconnect(bool state, bool buttonCancel)
{
    Log::Info("LoadingMenuController  SetLoadingReconnect  state: {}", ToText(state));
    if (!IsUsable())
        return;
    Instance->ShowOnly(Instance->LoadingReconnect, state);
    Instance->CancelLoadingReconnect->SetActive(buttonCancel);
}

bool LoadingMenuController::IsUsable() { return Instance && Instance->LoadingBetweenScenes; }

void LoadingMenuController::ShowOnly(Ref<SceneObject> face, bool state) const
{
    // With `state` false the comparison no longer matters and all three go off, whichever face was
    // passed.
    for (const Ref<SceneObject>& candidate : {LoadingInOneScene, LoadingBetweenScenes, LoadingReconnect})
        candidate->SetActive(state && candidate == face);
}

} // namespace UI
