#pragma once

#include "platform/scene/component.h"

/// The orderly ways out of the game, for buttons.
class QuitGame final : public Component {
public:
    /// Lets the publisher run its own exit, if it has one.
    static void QiutSorvani();

    void Describe(Fields& fields) override;
    /// Keeps what is unsent for the next start, ends the session, and quits.
    void QuitGameNow();
    /// The same for a player whose session the server has ended.
    void QuitGameNowKick();
};

class QuitOnEscapeOrBack final : public Component {
public:
    void OnUpdate() override;
};

/// Goes back to the scene "MainMenu".
class QuitByButton final : public Component {
public:
    void Describe(Fields& fields) override;
    void LoadApp();

private:
    Ref<SceneObject> Loading; ///< Shown meanwhile.
};
