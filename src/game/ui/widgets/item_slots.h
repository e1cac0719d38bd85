#pragma once

#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/widgets/pointer.h"

class Label;
class Texture;
class TextureWidget;
class Widget;

struct Prize;

/// Shows one item with its title and count. Every part of it is optional.
class UIItemSlot : public Component {
public:
    void Init(const Prize& prize);
    void InitBlueprint(std::shared_ptr<Texture> picture, const std::string& title, int count);
    /// An item of battle royale, titled like the blueprint of its rank.
    void InitRoyaleItem(const Prize& item, const std::string& rankTitle);
    void Describe(Fields& fields) override;

private:
    void Show(std::shared_ptr<Texture> picture, const std::string& title, const std::string& count);

    Ref<Label> labelTitle, labelCount;
    Ref<TextureWidget> textureItem;
    Ref<SceneObject> backBlueprint;
};

/// Of all such slots in the process, one is chosen.
class UIItemSlotSelectable final : public UIItemSlot, public PointerListener {
public:
    static inline Ref<UIItemSlotSelectable> Selected;
    static inline Event<> onSelected;

    /// Shows whether it is the chosen one.
    void Select();
    void OnClickSelect();

    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnDestroy() override;
    void OnClick() override { OnClickSelect(); }

    int index = 0; ///< Which choice it stands for.

private:
    static inline std::vector<Ref<UIItemSlotSelectable>> all;

    Ref<Widget> _myWidget;
    Ref<SceneObject> _selector;
};
