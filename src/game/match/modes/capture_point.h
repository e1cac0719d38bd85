#pragma once

#include "platform/realtime/network_view.h"

#include <tuple>

class Animator;
class Renderer;
class TweenScale;
struct Material;

/// Marks a spawn or the capture point in a map.
class PointFinder final : public Component {
public:
    enum class Type { Respawn_DM, Respawn_Blue, Respawn_Red, CapturePoint };

    static inline Ref<PointFinder> capturePoint;

    void Describe(Fields& fields) override;
    void OnCreate() override;

    float maxCircleRadius = 1.6f; ///< The scale of the point's ring.
    Type type = Type::Respawn_DM;
};

namespace CapturePointMode {

/// The state of the point. Blue is team 1 and red is team 2, whatever colour the local player sees.
struct SyncData {
    enum class PointState : int { FREE, BLUE, RED };
    using ModeData = std::tuple<int, float, float, bool, bool, float>;

    static constexpr float CAPTURE_SPEED = 0.34f, PROGRESS_SPEED = 0.0125f; ///< Per second.

    void Reset() { *this = {}; }
    ModeData GetModeData() const;
    /// Values out of range are brought into it.
    void SetModeData(const ModeData& values);
    /// Lets `seconds` pass with these teams on the point. True when one of them has won.
    bool Advance(bool blueIsOn, bool redIsOn, float seconds);

    PointState pointState = PointState::FREE;
    float progressBlue = 0, progressRed = 0; ///< 1 wins.
    bool hasBlue = false, hasRed = false;
    float captured = 0; ///< The bar of the team in `pointState`, which holds the point at 1.
};

/// The room's one simulator of the point: the master computes, and the others are told.
class CapturePointSync final : public NetworkComponent {
public:
    static constexpr float SYNC_TIMER_DEFAULT = 0.3f; ///< Seconds between sends.
    static constexpr float CAPTURE_HIGH = 4, CAPTURE_LOW = -0.5f; ///< Relative to the totem.

    static inline Ref<CapturePointSync> instance;
    /// A holder earns this much experience every so many seconds.
    static inline float captureRewardTime = 15;
    static inline int captureRewardCount = 1;

    /// Switching it on resets the point and sends the local character to a spawn.
    void ActivateMode(bool state);
    bool HasEnded() const { return ended; }

    void DescribeCalls(RemoteCalls& calls) override;
    void OnCreate() override;
    void OnUpdate() override;
    void OnFocus(bool focused) override;

    SyncData data;
    bool active = false;

private:
    void CheckPoint();
    void SynchronizeGame(const SyncData::ModeData& values) { data.SetModeData(values); }
    void EndGame();

    float _checkTimer = SYNC_TIMER_DEFAULT;
    bool ended = false;
};

/// The totem and its rings.
class SceneStuff final : public Component {
public:
    enum class TotemState { free, red, blue };

    static constexpr char SYNC_OBJECT_NAME[] = "CapturePointSync";
    static constexpr float DEFAULT_CAPTURE_RADIUS = 6.5f, DEFAULT_CIRCLE_RADIUS = 1.6f;

    static inline Ref<SceneStuff> instance;

    /// With `reverseColors` red is shown as blue, and blue as red.
    void ChangeTotemState(TotemState newState, bool reverseColors);

    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnStart() override;

    float captureRadius = DEFAULT_CAPTURE_RADIUS;
    Ref<SceneObject> totem;

private:
    void Paint(const std::shared_ptr<Material>& material) const;

    Ref<Animator> totemAnim;
    std::shared_ptr<Material> materialFree, materialRed, materialBlue;
    std::vector<Ref<SceneObject>> thingsToOff;
    std::vector<Ref<Renderer>> thingsToSetColoredMaterial;
    Ref<SceneObject> circleStatic;
    Ref<TweenScale> circleAnimated;
    TotemState totemState = TotemState::free;
};

} // namespace CapturePointMode
