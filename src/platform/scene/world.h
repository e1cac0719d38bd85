#pragma once

#include "platform/scene/ref.h"

#include <functional>
#include <memory>
#include <string_view>

struct WorldState;

/// The moments of a frame at which systems work, in order. The components' hooks come between them.
enum class Phase {
    Input,
    Receive, ///< Answers and messages from other threads and peers are delivered. Then `OnStart`.
    Physics, ///< After `OnPhysicsStep`, zero or more times a frame. Then `OnUpdate` and the routines.
    Movement,
    Animation, ///< Then `OnLateUpdate`.
    Layout,
    Sound,
    Draw, ///< Then the routines that wait for the end of the frame, and destruction.
    Send,
};

/// How a host that simulates time may move it. Later values win.
enum class Pace {
    Free, ///< As fast as it can.
    Hold, ///< Not at all: an answer is on its way that a player would have at once.
    Wall, ///< With the wall clock: peers are watching.
};

/// The per-world state of a platform module, such as the physics world or the list of cameras. It is made at its first
/// use and goes with the world, after all objects, in reverse order of making.
class System : public Tracked {
public:
    virtual void OnPhase(Phase phase) {}
    virtual Pace WantedPace() const { return Pace::Free; }
};

/// Everything in the scenes, and the frame that moves it. There is one at a time; the host or a test owns it.
class World {
public:
    World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    /// Throws std::logic_error when there is none.
    static World& Current();
    static bool Exists();

    /// The current world's system of that type.
    template <class T>
    static T& Use()
    {
        static Ref<T> system;
        if (!system)
            system = static_cast<T*>(Current().Adopt(std::make_unique<T>()));
        return *system;
    }

    /// Runs one frame, `realSeconds` after the last.
    void Step(float realSeconds);
    Pace WantedPace() const;

    /// Tell the live components, when the state changes.
    void SetPaused(bool paused);
    void SetFocused(bool focused);

    /// Asks the host to end the program after this frame.
    void RequestQuit();
    bool QuitRequested() const;
    /// Runs `OnQuit` on the live components, once. The host calls it before it lets the world go.
    void AnnounceQuit();

    WorldState& State() const { return *state; }

private:
    System* Adopt(std::unique_ptr<System> system);

    std::unique_ptr<WorldState> state;
};

/// Runs game code on behalf of `subject`, which may be null. A fault is logged with `what` and the subject's path, and
/// goes no further. Every call from the platform into the game goes through this.
void RunGuarded(const Tracked* subject, std::string_view what, const std::function<void()>& code);
