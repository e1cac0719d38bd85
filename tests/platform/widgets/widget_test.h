/*
 * Gives widget tests a scene under one root and input helpers that step frames until the feed is
 * worked off.
 */
#pragma once

#include "platform/input/input_feed.h"
#include "platform/render/screen.h"
#include "platform/widgets/gestures.h"
#include "platform/widgets/inspection.h"
#include "support/scene_test.h"

/// An interface root on a screen of 1280 x 720, where a unit is a pixel, and a mouse.
class WidgetTest : public SceneTest {
protected:
    WidgetTest() { Screen::SetSize(1280, 720); }

    void Build(const std::string& children)
    {
        root = BuildFromXml("<Use template='Skin/Root'>" + children + "</Use>");
        Step(2);
    }

    // Searches below `root`, so a scene must have been built.
    Ref<SceneObject> At(std::string_view name) const { return root->FindDescendant(name); }

    template <class T>
    Ref<T> At(std::string_view name) const
    {
        return At(name)->Get<T>();
    }

    void Settle()
    {
        // Steps at least once, so a change made without the feed gets its frame too.
        do
            Step();
        while (InputFeed::IsBusy());
    }

    void Click(std::string_view name) { mouse.Click(At(name)); }

    void Tap(KeyCode key)
    {
        InputFeed::Press(key);
        InputFeed::Release(key);
        Settle();
    }

    Ref<SceneObject> root;
    // Gestures moves time on through this callback.
    Gestures mouse{[this] { Step(); }};
};
