#pragma once

#include "platform/scene/component.h"
#include "platform/scene/event.h"

class Button;
class FilledWidget;
class Label;

/// A stand-in's window over everything else: an advert or a payment. It outlasts scene loads, and goes once answered.
class Placard final : public Component {
public:
    /// `onAnswer` learns whether the player accepted.
    static void Show(std::string_view templateName, std::string detail, Callback<bool> onAnswer);

    void Describe(Fields& fields) override;
    void OnUpdate() override;

private:
    void Answer(bool accepted);

    float seconds = 0; ///< Real time until it can be accepted.
    float elapsed = 0;
    Ref<Button> accept;
    Ref<FilledWidget> progress;
    Ref<Label> detail;
    Callback<bool> onAnswer;
};
