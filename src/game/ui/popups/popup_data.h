#pragma once

#include "platform/scene/event.h"

namespace Scripts::UI {

enum class PopupWindow {
    Method = 1,
    Update = 5,
    NewLevel = 10,
    CoinsShop = 15,
    Messages = 20,
    PadMarathon = 25,
    ProgressRecovery = 30,
    Confirmation = 35,
    Congrats = 40,
    RateMe = 45,
    QuitMenu = 50,
    GetSupply = 55,
    BoostSupply = 56,
    CraftInfo = 60,
    BugsReport = 65,
    AccountRelink = 70,
    ForceQuit = 75,
    ComplexConfirmation = 80,
    InAppItemPack = 85,
    PrizeController = 90,
};

namespace Popup {

enum class PopupResultStatus { Ok, Cancel, Ignore };

struct PopupResult {
    PopupResultStatus Status = PopupResultStatus::Ok;
};

/// What a popup shows. A window with more to show has a subclass, which passes its kind up.
struct PopupData {
    explicit PopupData(PopupWindow window) : Window(window) {}
    virtual ~PopupData() = default;

    PopupWindow Window;
};

namespace Windows {

/// A method that takes its turn in the queue, and holds the queue while `IsShowing` is true.
struct MethodPopupData final : PopupData {
    MethodPopupData(Callback<> method, std::function<bool()> isShowing)
        : PopupData(PopupWindow::Method), Method(std::move(method)), IsShowing(std::move(isShowing))
    {
    }

    Callback<> Method;
    std::function<bool()> IsShowing; ///< Not asked once the method's owner has gone.
};

} // namespace Windows
} // namespace Popup
} // namespace Scripts::UI
