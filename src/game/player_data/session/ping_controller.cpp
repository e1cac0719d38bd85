/*
 * Decides whether the network is there by resolving one host name over and over, and switches the
 * game between online and offline. Watch() runs while online and calls Stop() once a check fails;
 * Stop() starts Retry(), which calls Restore() once a check succeeds, and that starts Watch()
 * again. Both loops share one handle, so one takes the other's place. Lookups run on threads of
 * their own, and the loops read their latest result.
 */
#include "game/player_data/session/ping_controller.h"

#include "game/core/debug_gv.h"
#include "game/core/util/scene_helpers.h"
#include "game/player_data/session/session_controller.h"
#include "platform/base/settings.h"
#include "platform/sdk/device.h"
#include "platform/web/in_flight.h"
#include "platform/web/name_lookup.h"
#include "platform/widgets/label.h"

#include <future>

namespace DataTransfer {
namespace {

constexpr float _TIMEOUT = 5;
constexpr float _TIMEOUT_REPEAT = 3;
constexpr float _TIMEOUT_DOTS = 1;
constexpr size_t _COUNT_DOT = 3;
constexpr char _PANEL_NAME[] = "PanelMain"; ///< The window covers this panel.
constexpr char _DOT_LABEL_NAME[] = "Label_dot";

/// Lookups on threads of their own. They may overlap, and the last to end decides.
class Probe {
public:
    ~Probe() { cancellation.Cancel(); }

    void Start()
    {
        // Lets go of ended lookups only, as dropping the future of a running one would block the
        // game loop.
        std::erase_if(
            lookups, [](auto& old) { return old.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
        auto lookUp = [this, host = AppSettings::Get("connectivityHost"),
                          busy = std::make_unique<InFlight>()]() mutable {
            resolved = !LookUpHost(host, &cancellation).empty();
            busy.reset();
        };
        lookups.push_back(std::async(std::launch::async, std::move(lookUp)));
    }

    /// Starts a lookup, and ends when the name resolves or `_TIMEOUT` game seconds have passed.
    Routine Check()
    {
        Start();
        float elapsed = 0;
        // The flag is not reset, so after a success the next check ends after one frame, unless a
        // lookup has failed by then. Once one has failed, a check waits up to 5 seconds for
        // another to succeed.
        do {
            co_await NextFrame();
            elapsed += Time::Delta();
        } while (!resolved && elapsed <= _TIMEOUT);
    }

    std::atomic<bool> resolved = false;

private:
    Cancellation cancellation;
    std::vector<std::future<void>> lookups; ///< Last, because letting go of one waits for its thread.
};

Routine AnimateDots(Ref<Label> label)
{
    // Steps 1, 2, 3 and 4 show one, two, three and no dots, as 4 % 4 is 0. The loop ends when the
    // label is gone.
    for (size_t step = 1; label; ++step) {
        label->SetText(std::string(step % (_COUNT_DOT + 1), '.'));
        co_await Seconds(_TIMEOUT_DOTS);
    }
}

} // namespace

Routine PingController::Watch()
{
    Probe probe;
    while (true) {
        co_await probe.Check();
        if (!probe.resolved)
            break;
        co_await Seconds(_TIMEOUT_REPEAT);
    }
    DebugGV::LogError("Disconnect");
    Stop();
}

Routine PingController::Retry()
{
    Probe probe;
    while (true) {
        co_await probe.Check();
        if (probe.resolved)
            break;
        co_await Seconds(_TIMEOUT_REPEAT);
    }
    Restore();
}

// The flag belongs to Device, so a false set by Stop() would outlast this component.
void PingController::OnDestroy() { Device::SetNetworkReachable(true); }

void PingController::Stop()
{
    Device::SetNetworkReachable(false);
    checking.Stop();
    checking = Run(Retry());
    SessionController::Instance()->StopSession();
    DisconnectEvent.Raise();
    // A repeated Stop() keeps the window that is already up.
    if (!_windowMessage)
        ShowWindow();
}

void PingController::ShowWindow()
{
    const Ref<SceneObject> panel = SceneObject::Find(_PANEL_NAME);
    const Ref<SceneObject> window = LoadTemplate("UI/NoInternetMenu");
    if (!panel || !window)
        return;
    _windowMessage = Instantiate(window, panel);
    if (const Ref<SceneObject> label = PropManager::FindTransform(_windowMessage, _DOT_LABEL_NAME))
        dots = Run(AnimateDots(label->Get<Label>()));
}

void PingController::Restore()
{
    Device::SetNetworkReachable(true);
    checking.Stop();
    dots.Stop();
    if (const Ref<SceneObject> window = std::exchange(_windowMessage, {}))
        window->Destroy();
    checking = Run(Watch());
    SessionController::Instance()->StartService();
}

} // namespace DataTransfer
