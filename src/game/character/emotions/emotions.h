#pragma once

#include "platform/realtime/network_view.h"
#include "platform/scene/event.h"

class PlayerManager_2;

/// Plays an emotion on its character, for everybody to see, and puts things back afterwards.
class PlayerEmotionController final : public NetworkComponent {
public:
    static constexpr int ANIMATOR_LAYER = 3;

    /// Raised on the owner's client. An emotion that a death cuts short has no end.
    static inline Event<> onEmotionStart, onEmotionEnd;

    void DescribeCalls(RemoteCalls& calls) override;
    void OnStart() override;

    /// A name that is no emotion is ignored.
    void StartAnimation(const std::string& nameAnimation);

    int lastCamState = 0; ///< The camera mode in which the emotion began.

private:
    Routine WaitForEnd(Ref<SceneObject> prop);
    void Restore();

    Ref<PlayerManager_2> playerManager;
    bool gameFinished = false;
};

/// The HUD's list of the emotions that the player owns.
class EmotionController final : public Component {
public:
    static inline Ref<EmotionController> instance;

    void Describe(Fields& fields) override;
    void OnStart() override;
    void OnDisable() override { CloseList(); }

    void LoadEmotions();
    /// Rebuilds the entries and opens the list.
    void UpdateEmotions();
    /// Closes it when it is open.
    void OpenList();
    void CloseList();
    /// The entry is named after its emotion.
    void RunAnimation(Ref<SceneObject> entry);
    void BuyEmotion();

    std::string currentAnimation;
    bool listOpened = false;

private:
    Ref<SceneObject> list, grid, slot;
    Ref<SceneObject> emptyHint; ///< Shown while the player owns none.
};
