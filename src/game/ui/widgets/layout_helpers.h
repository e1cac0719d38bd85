#pragma once

#include "platform/audio/sound_clip.h"
#include "platform/physics/contacts.h"
#include "platform/widgets/layout.h"

class Panel;
class Widget;

/// The shares of the screen that the interface keeps clear at its edges.
struct ScreenInsets {
    float left = 0, top = 0, right = 0, bottom = 0;
};

/// Screens twice as wide as high get a margin at the sides.
ScreenInsets GetOffsetUI();

namespace SetCanvasBounds {

/// The whole screen, in pixels.
Rect GetSafeArea();

} // namespace SetCanvasBounds

/// Shares the container's width among the active children of the `Table` beside it.
class UITableExtension final : public Component {
public:
    void Reposition();
    /// Takes the table beside it, and lays out as a frame would.
    void RepositionInScene();
    void Describe(Fields& fields) override;
    void OnUpdate() override;

private:
    Ref<Widget> _container;
};

/// A table whose active children share the container's width.
class UITableFitter final : public Table {
public:
    void Fit();
    void Reposition() override;
    void Describe(Fields& fields) override;
    void OnStart() override { Reposition(); }

private:
    Ref<Widget> _container;
    std::vector<Ref<Widget>> _widgets;
};

class UIObjectsResizer final : public Component {
public:
    void ResizeObjects();
    void Describe(Fields& fields) override;

private:
    std::vector<Ref<SceneObject>> uiObjects;
    float multiplier = 0.7f;
};

/// The borders of the scene's carousel. Only their x counts.
class InfiniteScrollAnchors final : public Component {
public:
    static inline Ref<InfiniteScrollAnchors> Instance;

    void Describe(Fields& fields) override;
    void OnCreate() override { Instance = this; }

    Ref<SceneObject> modelBorderLeft, modelBorderRight, leftBorder, rightBorder;
};

/// A cell of a carousel: past one border it comes back at the other end of the row of its siblings.
class InfiniteScrollItem final : public Component, public TriggerListener {
public:
    enum class Type { NO_MODELS, SKIN, MODEL };

    void Describe(Fields& fields) override;
    void OnStart() override;
    void OnUpdate() override;
    void OnTriggerEnter(Collider& other) override;

private:
    float NeighbourX(int step) const;

    float cellSize = 74, constY = 0;
    SoundClip tickSound;
    Ref<SceneObject> model, skin;
    Type type = Type::NO_MODELS;
};

/// Tags an object with a number.
class Index final : public Component {
public:
    void Describe(Fields& fields) override;

    int index = 0;
};

/// Scrolls a clipping panel up and down by itself, in real time.
class AutoScroll final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnUpdate() override;

private:
    Ref<Panel> scrollViewPanel;
    float offset = 0; ///< Units a second.
    float maxPos = 0, travelled = 0;
    bool direct = false; ///< On its way back.
};

/// Fits a label's hit box anew when the screen's width changes.
class AutoAdjust final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnStart() override;
    void OnUpdate() override;

private:
    Routine Refit();

    Ref<Widget> label;
    int screenWidth = 0;
};

/// Applies all anchors again a second after the application resumes.
class RestoringAnchors final : public Component {
public:
    void OnPause(bool paused) override;
};
