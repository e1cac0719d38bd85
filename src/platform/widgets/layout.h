#pragma once

#include "platform/widgets/widget.h"

/// Places its object's children in rows. While enabled it does so by itself whenever their places should change.
class ChildLayout : public Component {
public:
    void Describe(Fields& fields) override;
    void OnEnable() override { placed.clear(); }
    void OnLateUpdate() override;

    /// Places the children now.
    virtual void Reposition();
    /// The children that take part, in their order.
    std::vector<Ref<SceneObject>> Items() const;
    /// The room that they took when they were last placed, in the object's own space.
    Rect Block() const { return block; }

    int columns = 0; ///< 0 puts all in one row.
    bool sorted = false; ///< By name.
    bool hideInactive = true;
    /// Where the whole block lies in the object's widget, or without one, which of its points lies at the origin.
    Pivot align = Pivot::Center;

protected:
    struct Arrangement {
        std::vector<Vec2> centers; ///< One for each item, from the block's top left corner, y down.
        Vec2 size;
    };

    /// What an item takes, round its own origin.
    virtual Rect ExtentOf(const SceneObject& item) const;
    virtual Arrangement Arrange(const std::vector<Rect>& extents, Vec2 room) const = 0;

private:
    void Place(bool always);

    std::vector<std::pair<Ref<SceneObject>, Vec2>> placed;
    Rect block;
};

/// Cells of one size.
class Grid : public ChildLayout {
public:
    void Describe(Fields& fields) override;

    Vec2 cell{100, 100};
    int rows = 0; ///< Above 0, fills column after column instead.
    bool wrap = false; ///< As many columns as fit the object's widget.

protected:
    Arrangement Arrange(const std::vector<Rect>& extents, Vec2 room) const override;
};

/// Each column and row as large as its largest child.
class Table : public ChildLayout {
public:
    void Describe(Fields& fields) override;

    Vec2 spacing{8, 8};

protected:
    Rect ExtentOf(const SceneObject& item) const override;
    Arrangement Arrange(const std::vector<Rect>& extents, Vec2 room) const override;
};

/// What the active widgets below `object` span, in its own space. The children of a widget that draws, and of a panel
/// that clips, do not count. Nothing when there are none.
std::optional<Rect> ContentBounds(const SceneObject& object);
