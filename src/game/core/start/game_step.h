#pragma once

#include "platform/scene/event.h"

#include <string>

class SceneObject;

namespace GameStartStep {

/// One piece of the start. The controller runs it when its turn comes, and watches its state.
class GameStep : public Tracked {
public:
    enum class StartStepState { READY_TO_START, IN_PROGRESS, SUCCESS, FAILED };
    using enum StartStepState;

    /// The name in the log.
    virtual std::string ToString() const;
    virtual void ProcessStep() { State = IN_PROGRESS; }
    virtual void ResetState();
    void SetLoadingLabel() const;
    void Succeed() { State = SUCCESS; }
    /// `detail` fills the text's place "{0}", such as the file that is at fault.
    void Fail(std::string textKey, std::string detail = {});

    std::string LoadingLocalization; ///< Shown while the step runs.
    StartStepState State = READY_TO_START;
    bool IsRepeatAfterFail = false;
    std::string failureKey; ///< The text that tells the player why it failed, unless it shows a panel of its own.
    std::string failureDetail;
};

/// A step that puts a panel in the place of the loading label when it fails.
class GuardStep : public GameStep {
public:
    GuardStep(Ref<SceneObject> loadingLabel, Ref<SceneObject> panel);
    void ResetState() override;

protected:
    void Conclude(bool ok);

private:
    void ShowPanel(bool shown) const;

    Ref<SceneObject> _loadingLabelGO, panel;
};

} // namespace GameStartStep
