/*
 * Builds a window from a template, keeps its accept button disabled until `seconds` have passed,
 * and hands the player's answer to the callback.
 */
#include "platform/sdk/placard.h"

#include "platform/widgets/button.h"
#include "platform/widgets/label.h"

void Placard::Show(std::string_view templateName, std::string detail, Callback<bool> onAnswer)
{
    const Ref<SceneObject> object = Instantiate(LoadTemplate(templateName));
    object->KeepAcrossScenes();
    const Ref<Placard> placard = object->Get<Placard>();
    placard->onAnswer = std::move(onAnswer);
    // Set here as well, so the button is right before the first OnUpdate.
    placard->accept->SetInteractable(placard->seconds <= 0);
    if (placard->detail)
        placard->detail->SetText(std::move(detail));
}

void Placard::Describe(Fields& fields)
{
    fields.Add("seconds", seconds);
    fields.Add("accept", accept);
    fields.Add("progress", progress);
    fields.Add("detail", detail);
    fields.Action("Answer", &Placard::Answer);
}

void Placard::OnUpdate()
{
    elapsed += Time::RealDelta();
    accept->SetInteractable(elapsed >= seconds);
    // With `seconds` at 5 and 2 elapsed, the fill is 0.4.
    if (progress)
        progress->SetFill(InverseLerp(0, seconds, elapsed));
}

void Placard::Answer(bool accepted)
{
    // Destruction is requested first, so the window goes even if the callback throws.
    Object().Destroy();
    std::exchange(onAnswer, {})(accepted);
}
