/*
 * Holds the state changes that the start's steps share. A plain step fails with a text key for the
 * controller's panel, while a guard step swaps the loading label for its own panel.
 */
#include "game/core/start/game_step.h"

#include "game/core/loading/loading_screen.h"
#include "platform/base/text.h"

namespace GameStartStep {

// Uses the type of the actual object, so a step without an override still logs its own name.
std::string GameStep::ToString() const { return Replace(ComponentType::NameOf(typeid(*this)), "::", "."); }

void GameStep::ResetState()
{
    State = READY_TO_START;
    failureKey.clear();
    failureDetail.clear();
}

void GameStep::SetLoadingLabel() const
{
    using Assets::Source::Scripts::Loading::LoadingStoryController;
    // Without a loading screen the text is simply not shown.
    if (LoadingStoryController::instance)
        LoadingStoryController::instance->ShowStory(LoadingLocalization);
}

void GameStep::Fail(std::string textKey, std::string detail)
{
    State = FAILED;
    failureKey = std::move(textKey);
    failureDetail = std::move(detail);
}

GuardStep::GuardStep(Ref<SceneObject> loadingLabel, Ref<SceneObject> panel)
    : _loadingLabelGO(loadingLabel), panel(panel)
{
    // A new step shows the loading label at once, so the label must exist; only the panel may be
    // null.
    ShowPanel(false);
}

void GuardStep::ResetState()
{
    GameStep::ResetState();
    ShowPanel(false);
}

void GuardStep::Conclude(bool ok)
{
    // Sets no failureKey, so the controller does not open its general failure panel over this one.
    State = ok ? SUCCESS : FAILED;
    ShowPanel(!ok);
}

void GuardStep::ShowPanel(bool shown) const
{
    _loadingLabelGO->SetActive(!shown);
    if (panel)
        panel->SetActive(shown);
}

} // namespace GameStartStep
