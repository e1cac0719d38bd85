#pragma once

#include "platform/input/input.h"
#include "platform/input/input_feed.h"
#include "platform/widgets/gestures.h"
#include "platform/widgets/label.h"
#include "support/game_test.h"

/// A game with an empty interface, past the training, and a hand on the mouse.
class InterfaceTest : public GameTest {
protected:
    InterfaceTest();

    /// Builds the XML under the interface's root, and lets it start.
    Ref<SceneObject> Put(const std::string& xml);
    /// The least deep object of that name under the root, active or not.
    Ref<SceneObject> Named(std::string_view name) const { return root->FindDescendant(name); }
    std::string TextOf(std::string_view name) const;
    void Click(std::string_view name);
    void Tap(KeyCode key);

    Ref<SceneObject> root;
    Gestures mouse{[this] { Step(); }};
};
