#pragma once

#include "platform/widgets/pointer.h"
#include "platform/widgets/widget.h"

class Label;

/// The overlay of a garage tutorial: a shade that swallows clicks, an arrow and a message box.
class PanelGarageTraining final : public Component {
public:
    static inline Ref<PanelGarageTraining> instance;

    void Describe(Fields& fields) override;
    void OnCreate() override;

    void ShowMessage(std::string key, bool onUp) const;
    void HideMessage() const { messagePanel->SetActive(false); }
    void OnBackgroundClick() { nextStep = true; }

    Ref<SceneObject> arrow;
    Ref<Widget> shade;
    Ref<SceneObject> continueHint; ///< Says that a click anywhere goes on.
    bool nextStep = false;

private:
    Ref<SceneObject> messagePanel, messageUp, messageDown;
    Ref<Label> messageLabel;
};

/// Goes on the object of a garage button that the tutorial may lift over its shade and point at, once in its life:
/// `<ButtonForTraining type="TO_FIGHT"/>`.
class ButtonForTraining final : public Component, public PointerListener {
public:
    enum class Type {
        NONE,
        TO_FIGHT,
        START_DEATHMATCH,
        TO_SHOP,
        UPGRADE_SHOP_ITEM,
        SPEED_UP_UPGRADE,
        START_ITEM_UPGRADE,
        TO_ENERGY_SHOP,
        CRAFT_MODELS_UI,
        CRAFT_START_ELEMENTS,
        CRAFT_SECOND_TAB,
        CRAFT_TO_BANK,
    };
    enum class State { APPEARS, PLACED_OVER_SHADE, CLICKED, RETURNED };

    static inline std::vector<Ref<ButtonForTraining>> all;

    /// The first of that type, or absent.
    static Ref<ButtonForTraining> Find(Type ofType);
    /// The same, lifted if it has not been lifted or clicked before.
    static Ref<ButtonForTraining> GetButton(Type ofType);

    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnDestroy() override;
    void OnClick() override;

    bool clicked() const { return _state == State::CLICKED; }
    void PlaceOverShade();
    void ReturnToStartPosition();
    void PlaceArrow() const;
    /// Offsets are in halves of the screen's height; at a rotation of 0 the arrow points right.
    void SetArrowPos(float offsetX, float offsetY, float rot) const;

    Type type = Type::NONE;

private:
    Routine FollowPlaceholder();

    Ref<SceneObject> buttonContainer; ///< What is lifted; the object itself unless given.
    /// Keeps the lifted container's place in its grid or at its anchor.
    Ref<SceneObject> _placeholder;
    Anchor _startAnchor;
    Vec3 _startScale{1.f};
    int _startLayer = 0;
    State _state = State::APPEARS;
    RoutineHandle _following;
};

/// Keeps its object hidden until the basic training is over.
class TutorialHider final : public Component {
public:
    void OnEnable() override;
};
