#pragma once

#include "support/scene_test.h"

#include <string_view>

/// Puts back, before each test, what the program keeps outside the world as it is at its start: the deployment
/// settings, the mode, the transport's settings, the session's counters and the local player's flags. What lives in the
/// world goes with the last test's world. Called once, by main.
void StartEachTestAfresh();

/// A world as the game has it after its start: every component registered, the shipped configuration, game data and
/// English texts, and empty preferences in memory. No server answers. The server's clock stands at noon on
/// 2024-06-15 (a Saturday) and moves only when a test sets `GetServerDateTime::dtm`.
class GameTest : public SceneTest {
protected:
    GameTest();

    /// Overrides a key that is read by platform, such as "StartXP".
    static void SetConfig(std::string_view baseKey, std::string_view value);
    /// Overrides a key that has no suffix.
    static void SetExactConfig(std::string_view key, std::string_view value);

    /// Replaces a scene by one without objects that goes by the same name, until the test ends.
    static void EmptyScene(std::string_view name);
    /// Replaces the scene, and steps until its components have started.
    void LoadScene(std::string_view name);
    /// The same for a scene without objects that goes by this name: enough for code that only asks where it is.
    void LoadEmptyScene(std::string_view name);
    /// Closes the session socket, as the game does when it quits. A fixture whose server goes before the game calls
    /// it first, so that the server's going does not break the link under the game.
    static void CloseSession();
};
