#pragma once

#include "platform/widgets/widget.h"

/// A layer of the interface: it orders, fades and may clip the widgets below it. With no size of its own it is as large
/// as the panel or widget above it.
///
/// A panel that is not under an `InterfaceRoot` stands in the world, like a sign, for cameras that see its layer.
class Panel : public WidgetRect {
public:
    Panel() { size = {}; }
    void Describe(Fields& fields) override;
    void OnCreate() override;

    Rect ViewRect() const override;
    /// Moves the clip rectangle against the object, in the object's own space.
    Vec2 ClipOffset() const { return clipOffset; }
    void SetClipOffset(Vec2 offset) { clipOffset = offset; }
    /// Sets the clip offset and the size.
    void SetClipRect(Vec2 center, Vec2 newSize);
    /// Moves the object, and so the content, while the clip rectangle stays where it is on the screen.
    void MoveContent(Vec2 offset);

    /// The screen's size in interface units.
    Vec2 WindowSize() const;

    bool clip = false;

protected:
    void FollowAnchors(const WidgetRect* outer) override;
    Vec2 ScrollShift() const override;

private:
    Vec2 clipOffset;
    std::optional<Vec2> borrowedSize;
};
