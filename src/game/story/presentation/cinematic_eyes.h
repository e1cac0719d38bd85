#pragma once

#include "game/core/util/veko.h"

class Label;

/// The box in which story and training characters speak. It lies inside the letterbox overlay.
class StoryMessage final : public Component {
public:
    static constexpr int noPortrait = -1, sergeant = 0, fairy = 1, soldier = 2, boss = 3;

    /// Set half a second after a message has timed out or was skipped. A replaced message never sets it.
    static inline bool messageSkipped = false;

    /// Shows the text of that key in the overlay's box. Away from a touch screen the text of "KEY_Desktop", which names
    /// keys instead of buttons, takes its place where there is one.
    static void Say(std::string_view key, float seconds, int portrait = noPortrait);
    /// Ends once the message that was shown last has.
    static Wait UntilEnded();

    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnDestroy() override;

    /// Replaces the current message.
    void ShowMessage(std::string text, float seconds, int portrait);
    /// From now on the box stands lower, clear of the line that a battle HUD shows under its top row.
    void PlaceBelowHud();
    void SkipMessage() { messageSkipped = true; }
    void SetOff();
    /// Silences the box for good.
    void Deactivate();

private:
    Routine Display(float seconds);
    void Hide() const;

    Ref<SceneObject> message, belowHud;
    Ref<Label> messageText;
    std::vector<Ref<SceneObject>> portraits;
    bool _hideAllMessages = false;
};

/// Puts the inner edges of two screen-wide bars so far above the middle of the screen; the lower one's is negative.
void PlaceBars(const Veko& upper, float anchorUp, const Veko& lower, float anchorDown);

/// The letterbox of cut-scenes: two bars that slide in and out, and can close like eyelids.
class CinematicEyes final : public Component {
public:
    struct Veko : ::Veko {};

    /// Made on first use. Absent in a scene without an interface.
    static Ref<CinematicEyes> Instance();

    void Describe(Fields& fields) override;

    void OnUpdate() override;
    void SetState(bool on);
    /// These two take 2 seconds.
    void CloseEyes();
    void OpenEyes();

    Ref<StoryMessage> storyMessage;

private:
    /// Places are the upper and the lower bar's offsets.
    Routine Slide(Vec2 from, Vec2 to, float rate, bool hideAtEnd = false);
    void ShowBars(bool shown) const;
    Vec2 Opened() const { return {veko_up.fullOpened, veko_down.fullOpened}; }
    Vec2 Letterbox() const { return {veko_up.cinematic, veko_down.cinematic}; }
    /// They overlap a little, so that no line of light stays between them.
    Vec2 Closed() const { return {veko_up.fullClosed - 2, veko_down.fullClosed + 2}; }

    static inline Ref<CinematicEyes> _instance;

    Veko veko_up, veko_down;
    float timer = 0;
};

/// Shows its object only where the game is played by touch, or only where it is not.
class ControlHint final : public Component {
public:
    void Describe(Fields& fields) override { fields.Add("mobile", mobile); }
    void OnEnable() override;

private:
    bool mobile = false;
};
