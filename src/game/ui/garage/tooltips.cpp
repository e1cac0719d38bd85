/*
 * Shows a text in a panel created under the current interface root. The panel watches the input
 * itself and destroys itself at the next press, so callers need not keep or close it.
 */
#include "game/ui/garage/tooltips.h"

#include "game/core/util/scene_helpers.h"
#include "platform/input/input.h"
#include "platform/widgets/label.h"
#include "platform/widgets/root.h"

void TooltipController::CreateTooltip(const std::string& text, Vec3 position)
{
    if (const Ref<InterfaceRoot> root = InterfaceRoot::Current())
        PropManager::InstantiateGO("UI/PanelTooltip", &root->Object(), position)->Get<TooltipPanel>()->SetText(text);
}

void TooltipPanel::SetText(const std::string& text) { textLabel->SetText(text); }

void TooltipPanel::Describe(Fields& fields) { fields.Add("textLabel", textLabel); }

void TooltipPanel::OnUpdate()
{
    // Only a press that begins in this frame counts; a finger already held down leaves the tooltip
    // open.
    bool pressed = Input::KeyDown(KeyCode::Mouse0);
    for (const Touch& touch : Input::Touches())
        pressed |= touch.phase == TouchPhase::Began;
    if (pressed)
        Object().Destroy();
}

void ShowTooltip::OnClick()
{
    if (!text.empty())
        TooltipController::CreateTooltip(text);
}

void ShowTooltip::Describe(Fields& fields) { fields.Add("text", text); }
