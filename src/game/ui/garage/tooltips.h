#pragma once

#include "platform/scene/component.h"
#include "platform/widgets/pointer.h"

class Label;

namespace TooltipController {

/// It stays until the next press anywhere. Nothing happens in a scene without an interface.
void CreateTooltip(const std::string& text, Vec3 position = Vec3(0));

} // namespace TooltipController

class TooltipPanel final : public Component {
public:
    void SetText(const std::string& text);

    void Describe(Fields& fields) override;
    void OnUpdate() override;

private:
    Ref<Label> textLabel;
};

class ShowTooltip final : public Component, public PointerListener {
public:
    void OnClick() override;
    void Describe(Fields& fields) override;

    std::string text;
};
