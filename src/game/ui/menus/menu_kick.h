#pragma once

#include "platform/scene/component.h"

class Label;

/// Says why the server ended the session.
class MenuKick final : public Component {
public:
    void Exit();
    void Describe(Fields& fields) override;
    void OnCreate() override;

private:
    Ref<Label> _text;
};
