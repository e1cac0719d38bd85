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

/// The list of news, with its own mark of how many the player has not seen. Opening it marks them as seen.
class SocialPanel final : public PlainMenu<MenuType::InfoPanel> {
public:
    void Describe(Fields& fields) override;
    void OnShow() override { FillGrid(); }
    void OnStart() override { SetupNewNewsIndicator(); }
    /// Shows the mark, with the number, only while some news are unseen.
    void SetupNewNewsIndicator();
    void FillGrid();
    /// A slot under the grid, named after the template and the index.
    Ref<SceneObject> CreateNewsSlot(int index);
    void ResetPosition();

private:
    Ref<SceneObject> _newsGrid, _newsSlotTemplate, _newNewsIndicator;
    Ref<Label> _newNewsIndicatorLabel;
};
