/*
 * Keeps the player's own arrangement of the battle buttons as a JSON list in the preferences. In
 * the editor, copies of the buttons are dragged to move and clicked to resize. Saving reads the
 * children of both anchors, stores them and broadcasts a command, on which the enabled game
 * buttons read the list again. A button that is enabled later reads it then.
 */
#include "game/ui/controls/button_layout.h"

#include "game/core/events.h"
#include "game/core/util/interface_helpers.h"
#include "game/core/util/messages.h"
#include "platform/base/json.h"
#include "platform/base/record.h"
#include "platform/input/input.h"
#include "platform/storage/preferences.h"
#include "platform/storage/texts.h"
#include "platform/widgets/root.h"

namespace {

constexpr char layoutKey[] = "ButtonsPosition";

// One stored button. The names in `Describe` are the keys of the stored JSON, so layouts already
// saved depend on them.
struct ButtonItem {
    void Describe(RecordFields& fields)
    {
        fields.Add("nameButton", nameButton);
        fields.Add("positionButton", positionButton);
        fields.Add("scaleButton", scaleButton);
    }

    std::string nameButton;
    Vec3 positionButton;
    float scaleButton = 1;
};

/// Empty when there is none, or it cannot be read.
std::vector<ButtonItem> StoredLayout()
{
    return TryFromJson<std::vector<ButtonItem>>(Preferences::GetString(layoutKey)).value_or(std::vector<ButtonItem>());
}

} // namespace

void ButtonItemControl::Describe(Fields& fields)
{
    fields.Add("standartPosition", standartPosition);
    fields.Add("standartScale", standartScale);
    fields.Add("mousePosition", mousePosition);
    fields.Add("mouseScale", mouseScale);
    fields.Add("type", type);
    fields.Add("scaleDefault", scaleDefault);
}

// Once replaced, the mouse pair is what resets and `DefaultSize` work from. A `mouseScale` of 0
// leaves the standard pair in place.
void ButtonItemControl::OnCreate()
{
    if (mouseScale > 0 && !PropManager::IsMobilePlatform()) {
        standartPosition = mousePosition;
        standartScale = mouseScale;
    }
}

void ButtonItemControl::OnEnable()
{
    UpdatePosition();
    Events::broadcastString.Subscribe(this, &ButtonItemControl::OnBroadcast);
}

void ButtonItemControl::OnDisable() { Events::broadcastString.Unsubscribe(this); }

void ButtonItemControl::OnPress(bool pressed) { startPosition = Object().LocalPosition(); }

void ButtonItemControl::OnDrag(Vec2 delta)
{
    // The offset is the whole way since the touch began, not `delta`, so it is added to the
    // position noted in `OnPress`. Dividing by the pixels per unit turns screen pixels into layout
    // units.
    const PointerTouch& touch = Pointers::Current();
    const float coefScreen = Object().GetInParents<InterfaceRoot>()->PixelsPerUnit();
    if (type == Type::OptionButton)
        Object().SetLocalPosition(startPosition + Vec3((touch.position - touch.start) / coefScreen, 0));
}

void ButtonItemControl::OnClick()
{
    if (type != Type::OptionButton)
        return;
    // Multiples of the default size. With a default of 1.3, clicks go 1.3, 1.69, 1.95, 1.04 and
    // back to 1.3. A size that matches no step also returns to the default.
    constexpr std::pair<float, float> steps[] = {{1.f, 1.3f}, {1.3f, 1.5f}, {1.5f, 0.8f}};
    float next = 1;
    for (const auto& [from, to] : steps) {
        if (std::abs(Object().LocalScale().x - from * DefaultSize()) < 1e-4f)
            next = to;
    }
    Object().SetLocalScale(Vec3(next * DefaultSize()));
}

void ButtonItemControl::Place(Vec3 position, float size)
{
    Object().SetLocalPosition(position);
    Object().SetLocalScale(Vec3(size));
}

void ButtonItemControl::UpdatePosition()
{
    // The default comes first, so a button that the stored list lacks still gets a place. If a
    // name is listed twice, the later entry wins.
    Place(standartPosition, DefaultSize());
    for (const ButtonItem& item : StoredLayout()) {
        if (item.nameButton == Name())
            Place(item.positionButton, item.scaleButton);
    }
}

void ButtonItemControl::OnBroadcast(const std::string& command)
{
    if (type == Type::GameButton && command == "UpdateButtonsPosition")
        UpdatePosition();
    else if (type == Type::OptionButton && command == "DefaultButtonsPosition")
        Place(standartPosition, DefaultSize());
}

void ButtonsPositionController::SaveButtons()
{
    std::vector<ButtonItem> items;
    for (const Ref<SceneObject>& anchor : {leftAnchor, rightAnchor}) {
        for (const Ref<SceneObject>& button : anchor->Children()) {
            items.push_back({button->Name(), button->LocalPosition(), button->LocalScale().x});
        }
    }
    // Must be stored before the broadcast, because the game buttons answer it by reading the
    // preference.
    Preferences::SetString(layoutKey, ToJson(items));
    Events::BroadcastString("UpdateButtonsPosition");
    PropManager::SendGlobalMessage(Texts::Get("0048"), 1);
}

void ButtonsPositionController::ResetPosition() { Events::BroadcastString("DefaultButtonsPosition"); }

void ButtonsPositionController::Describe(Fields& fields)
{
    fields.Add("leftAnchor", leftAnchor);
    fields.Add("rightAnchor", rightAnchor);
    fields.Action("SaveButtons", &ButtonsPositionController::SaveButtons);
    fields.Action("ResetPosition", &ButtonsPositionController::ResetPosition);
}
