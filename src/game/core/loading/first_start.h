#pragma once

#include "game/core/singleton.h"

namespace Scripts::UI {
class PopupWindowsController;
}

namespace Source::Ambervale::Scripts {

/// Sends a new account to the training. A known account on a clean installation chooses between its progress on the
/// server and a new beginning.
class FirstStart final : public DesignPatterns::SingletonMonoBehavior<FirstStart> {
public:
    /// Wipes the account on the server, unless it is new, and opens the training.
    static void StartTraining();
    /// Deletes every preference, and writes again those that describe the device and the default settings.
    static void ResetPreferences();

    void Describe(Fields& fields) override;
    void OnStart() override;

    void ChoiceProgress();
    void DownloadFromServer();
    void CallCreateNew();
    void StartTrainingConfirm() { StartTraining(); }
    void RelinkMe() { StartTraining(); }

private:
    static Routine StartTrainingWait();
    static Routine StartTrainingScene();
    static void OfferChoiceAgain();
    Routine Recover();

    Ref<::Scripts::UI::PopupWindowsController> _windowsController;
};

} // namespace Source::Ambervale::Scripts
