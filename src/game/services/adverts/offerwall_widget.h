#pragma once

#include "platform/scene/component.h"

/// The garage's button for the offer wall, which pays gems. Hidden unless the setting "offerWall" is on.
class OfferwallWidget final : public Component {
public:
    void Describe(Fields& fields) override { fields.Action("OnClickButton", &OfferwallWidget::OnClickButton); }
    void OnStart() override;
    void OnClickButton();
};
