#pragma once

#include "game/ui/menus/menu_base.h"

class Label;
class TextureWidget;
namespace Tessarin::Common::News {
struct News;
}

/// One item of the news list.
class NewsSlot final : public Component {
public:
    void Describe(Fields& fields) override;
    void SetData(const Tessarin::Common::News::News& news);
    void OnClick();

private:
    Routine LoadPicture(std::string link);

    Ref<Label> _description, _buttonLabel;
    Ref<TextureWidget> _icon;
    std::string buttonLink;
};

/// The list of news. Opening it marks them as seen.
class SocialPanel final : public PlainMenu<MenuType::InfoPanel> {
public:
    void Describe(Fields& fields) override;
    void OnStart() override { FillGrid(); }
    void FillGrid();

private:
    Ref<SceneObject> _newsGrid, _newsSlotTemplate;
};
