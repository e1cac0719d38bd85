/*
 * Lifts a garage button above the tutorial's shade, points the arrow at it and later puts it back.
 * PlaceOverShade leaves an unseen placeholder in the button's old spot, moves the container under
 * the current panel and starts a routine that copies the placeholder's pose each frame.
 * ReturnToStartPosition undoes this from the placeholder and the saved anchor, scale and layer; a
 * click goes through it too. Once the state has left APPEARS nothing sets it back, so GetButton
 * lifts a button at most once. Tutorial code finds buttons by type in the static list that
 * OnCreate and OnDestroy keep.
 */
#include "game/story/garage/button_for_training.h"

#include "game/core/util/scene_helpers.h"
#include "game/rewards/vip/vip_controller.h"
#include "game/story/training.h"
#include "platform/render/camera.h"
#include "platform/scene/layers.h"
#include "platform/widgets/label.h"
#include "platform/widgets/root.h"

#include <algorithm>

namespace {

constexpr char TUTOR_LAYER[] = "Tutorial";
// In interface units, so a table offset of 0.25 is 90 units.
constexpr float halfScreenHeight = 360;

struct ArrowPlace {
    ButtonForTraining::Type type;
    float offsetX, offsetY, rotation;
};

using enum ButtonForTraining::Type;
// A type without a row, such as CRAFT_START_ELEMENTS, gets no arrow. The TO_FIGHT arrow sits 108
// units left of the button and 90 above it, and -45 turns it down and to the right, at the button.
constexpr ArrowPlace arrowPlaces[] = {
    {TO_FIGHT, -0.3f, 0.25f, -45},
    {START_DEATHMATCH, 0.4f, -0.35f, 135},
    {TO_SHOP, 0.3f, 0, -135},
    {UPGRADE_SHOP_ITEM, 0.3f, -0.15f, 135},
    {SPEED_UP_UPGRADE, 0.3f, -0.15f, 135},
    {START_ITEM_UPGRADE, -0.3f, -0.15f, 45},
    {TO_ENERGY_SHOP, -0.15f, -0.15f, 45},
    {CRAFT_MODELS_UI, -0.3f, 0.25f, -45},
    {CRAFT_SECOND_TAB, -0.3f, 0.25f, -45},
    {CRAFT_TO_BANK, -0.3f, 0.25f, -45},
};

/// Puts an unseen twin of the object just before it.
Ref<SceneObject> MakePlaceholder(SceneObject& object)
{
    const Ref<SceneObject> twin = SceneObject::Create(object.Name() + " (place)", object.Parent());
    twin->SetSiblingIndex(object.SiblingIndex());
    // FollowPlaceholder later reads the size back from this frame, so the twin has to start with
    // the same size, pivot and anchor as the object.
    if (const Ref<WidgetRect> rect = object.Get<WidgetRect>()) {
        const Ref<Widget> frame = twin->Add<Widget>();
        frame->SetSize(rect->Size());
        frame->SetPivot(rect->GetPivot());
        frame->SetAnchor(rect->GetAnchor());
    }
    twin->SetLocalPosition(object.LocalPosition());
    return twin;
}

} // namespace

void PanelGarageTraining::Describe(Fields& fields)
{
    fields.Add("arrow", arrow);
    fields.Add("shade", shade);
    fields.Add("continueHint", continueHint);
    fields.Add("messagePanel", messagePanel);
    fields.Add("messageLabel", messageLabel);
    fields.Add("messageUp", messageUp);
    fields.Add("messageDown", messageDown);
    fields.Action("OnBackgroundClick", &PanelGarageTraining::OnBackgroundClick);
}

void PanelGarageTraining::OnCreate()
{
    instance = this;
    if (const Ref<InterfaceRoot> root = Object().GetInParents<InterfaceRoot>()) {
        // Lifted buttons move to the tutorial layer, which the interface camera must draw or they
        // would vanish. The layers it already draws are kept.
        LayerMask& seen = root->GetCamera()->layers;
        seen = seen | LayerMask::Of(TUTOR_LAYER);
    }
}

void PanelGarageTraining::ShowMessage(std::string key, bool onUp) const
{
    messageLabel->SetKey(std::move(key));
    messagePanel->SetParent(onUp ? messageUp : messageDown, Keep::LocalPose);
    messagePanel->SetActive(true);
}

Ref<ButtonForTraining> ButtonForTraining::Find(Type ofType)
{
    const auto found = std::ranges::find_if(all, [&](const auto& button) { return button->type == ofType; });
    return found == all.end() ? nullptr : *found;
}

Ref<ButtonForTraining> ButtonForTraining::GetButton(Type ofType)
{
    const Ref<ButtonForTraining> button = Find(ofType);
    // A button that was clicked before the tutorial reached it is returned unlifted. Without a
    // panel PlaceOverShade changes nothing, so the next call tries again.
    if (button && button->_state == State::APPEARS)
        button->PlaceOverShade();
    return button;
}

void ButtonForTraining::Describe(Fields& fields)
{
    fields.Add("type", type);
    fields.Add("buttonContainer", buttonContainer);
}

void ButtonForTraining::OnCreate()
{
    all.emplace_back(this);
    if (!buttonContainer)
        buttonContainer = &Object();
}

void ButtonForTraining::OnDestroy() { std::erase(all, Ref(this)); }

void ButtonForTraining::OnClick()
{
    if (clicked())
        return;
    // This call sets RETURNED, so CLICKED has to be written after it; otherwise clicked() would
    // stay false and a waiting tutorial would not go on.
    ReturnToStartPosition();
    _state = State::CLICKED;
}

void ButtonForTraining::PlaceOverShade()
{
    const Ref<PanelGarageTraining> panel = PanelGarageTraining::instance;
    if (_state == State::PLACED_OVER_SHADE || !panel)
        return;
    // Made while the container is still under its old parent, since the twin copies its parent,
    // sibling index and position.
    _placeholder = MakePlaceholder(*buttonContainer);
    _startLayer = buttonContainer->Layer();
    _startScale = buttonContainer->LocalScale();
    if (const Ref<WidgetRect> rect = buttonContainer->Get<WidgetRect>()) {
        _startAnchor = rect->GetAnchor();
        // While lifted, the container takes its position from FollowPlaceholder and not from an
        // anchor; the saved one goes back on return.
        rect->SetAnchor({});
    }
    buttonContainer->SetParent(&panel->Object(), Keep::LocalPose);
    // Taking the arrow's own index puts the button just before the arrow among the panel's
    // children.
    buttonContainer->SetSiblingIndex(panel->arrow->SiblingIndex());
    PropManager::SetLayerRecursively(buttonContainer, Layers::Find(TUTOR_LAYER));
    _state = State::PLACED_OVER_SHADE;
    _following = Run(FollowPlaceholder());
}

// The menu may still be sliding in, and the window may change its shape.
Routine ButtonForTraining::FollowPlaceholder()
{
    const Ref<WidgetRect> rect = buttonContainer->Get<WidgetRect>();
    while (_placeholder) {
        buttonContainer->SetPosition(_placeholder->Position());
        // The placeholder gets no scale of its own, so its scale is that of the old parents. With
        // parents at 0.5 and a start scale of 2 the lifted container gets 1.
        buttonContainer->SetLocalScale(_placeholder->Scale() * _startScale);
        // A container with a rect gave its placeholder one too, so the lookup on the placeholder
        // needs no check.
        if (rect)
            rect->SetSize(_placeholder->Get<WidgetRect>()->Size());
        PlaceArrow();
        co_await NextFrame();
    }
    // Reached when the placeholder went with its menu. The container now hangs under the panel and
    // would outlive that menu.
    buttonContainer->Destroy();
}

void ButtonForTraining::ReturnToStartPosition()
{
    _state = State::RETURNED;
    // The button was never lifted or is already back. Its state has become RETURNED all the same.
    if (!_placeholder)
        return;
    // Must stop before the placeholder goes, or the routine would find it missing and destroy the
    // button.
    _following.Stop();
    if (const Ref<PanelGarageTraining> panel = PanelGarageTraining::instance)
        panel->arrow->SetActive(false);
    buttonContainer->SetParent(_placeholder->Parent());
    buttonContainer->SetSiblingIndex(_placeholder->SiblingIndex());
    buttonContainer->SetLocalPosition(_placeholder->LocalPosition());
    buttonContainer->SetLocalScale(_startScale);
    if (const Ref<WidgetRect> rect = buttonContainer->Get<WidgetRect>())
        rect->SetAnchor(_startAnchor);
    PropManager::SetLayerRecursively(buttonContainer, _startLayer);
    // Goes last, because the steps above read the old parent, index and position from it. A second
    // return then finds no placeholder and moves nothing.
    _placeholder->DestroyNow();
}

void ButtonForTraining::PlaceArrow() const
{
    if (!PanelGarageTraining::instance)
        return;
    const auto place = std::ranges::find(arrowPlaces, type, &ArrowPlace::type);
    if (place == std::end(arrowPlaces))
        PanelGarageTraining::instance->arrow->SetActive(false);
    else
        SetArrowPos(place->offsetX, place->offsetY, place->rotation);
}

void ButtonForTraining::SetArrowPos(float offsetX, float offsetY, float rot) const
{
    SceneObject& arrow = *PanelGarageTraining::instance->arrow;
    arrow.SetActive(true);
    Vec3 offset = Vec3(offsetX, offsetY, 0) * halfScreenHeight;
    // Below a button at the screen's lower edge there is no room. Above it the arrow would cover what the tutorial
    // talks about (the figures of the gun to upgrade), so it comes from beside the button, level with it, and points
    // across at it: from the side on which the arrow would have been, or from the other when that leaves the screen.
    constexpr float arrowReach = 60; ///< Interface units from the arrow's middle to its tip.
    const InterfaceRoot& root = *InterfaceRoot::Current();
    // Viewport heights run from 0 at the lower edge, so this asks whether an arrow tip 60 units
    // below the arrow's middle would leave the screen.
    if (root.WorldToViewport(Object().Position() + offset - Axis::up * arrowReach).y < 0) {
        const Ref<WidgetRect> rect = Object().Get<WidgetRect>();
        // For a button 200 wide the arrow's middle lies 160 from the button's centre, and its tip
        // touches the button's edge at 100. The right side is taken only if the arrow's far end,
        // at 220, is still on the screen.
        const float aside = (rect ? rect->Size().x / 2 : 0) + arrowReach;
        const bool right =
            offsetX >= 0 && root.WorldToViewport(Object().Position() + Axis::right * (aside + arrowReach)).x <= 1;
        offset = {right ? aside : -aside, 0, 0};
        rot = right ? 180 : 0;
    }
    arrow.SetPosition(Object().Position() + offset);
    const Vec3 angles = arrow.LocalEuler();
    arrow.SetLocalEuler({angles.x, angles.y, rot});
}

void TutorialHider::OnEnable()
{
    // Tested each time the object is enabled, so activating it after the training leaves it
    // visible. Nothing here shows it again by itself.
    if (Training::BasicTrainingInProgress() || (Name() == "GetVip" && VipSystem::VipController::Instance().IsRealVip()))
        Object().SetActive(false);
}
