#pragma once

#include "platform/scene/component.h"
#include "platform/scene/event.h"

#include <memory>

class Texture;
class TextureWidget;

/// One weapon of the slot bar.
class InventorySlot : public Component {
public:
    static inline Event<int> onSelect; ///< Selects the slot of that index.

    /// It holds neither a weapon of the loadout nor a rented one.
    static bool IsEmpty(int slot);

    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnDisable() override;

    virtual void OnSetupSlots();
    virtual void OnSelectItem(int index);
    void OnClickItem() { onSelect.Raise(_index); }
    std::string ItemName() const;

protected:
    void ShowIcon(std::shared_ptr<Texture> icon);

    int _index = 0;
    Ref<TextureWidget> _itemTexture;
    Ref<SceneObject> _selector;
};

/// One building element of the slot bar.
class InventorySlotForBuild final : public InventorySlot {
public:
    void OnSetupSlots() override;
    void OnSelectItem(int index) override;
};

/// Shows a button while the player owns blocks of one type.
class IsContainBlocksButton final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnEnable() override;

private:
    int blockType = 0;
    Ref<SceneObject> button;
};
