#pragma once

#include "platform/scene/component.h"

class ShopItem;

/// The rows that rate an item, each a bar against the best of its kind. A row is a copy of `row`, with the children
/// Name, Value, Fill and Gain.
class ItemFigures final : public Component {
public:
    /// With a higher `nextLevel`, also what that upgrade adds.
    void Show(const ShopItem& item, int level, int nextLevel);

    void Describe(Fields& fields) override { fields.Add("row", row); }

private:
    Ref<SceneObject> row;
};

/// One star for each upgrade that an item can have, lit for those that it has. The stars are its children.
class UpgradeStars final : public Component {
public:
    void Show(const ShopItem& item) const;
};

/// A fresh, active copy of a hidden prototype, beside it.
Ref<SceneObject> AddCopy(Ref<SceneObject> prototype, std::string name);
/// Destroys everything beside the prototype.
void ClearCopies(Ref<SceneObject> prototype);
