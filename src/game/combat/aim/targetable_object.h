#pragma once

#include "platform/scene/component.h"

#include <array>
#include <memory>

class CapsuleCollider;
struct RoomPlayer;
using RoomPlayerPtr = std::shared_ptr<const RoomPlayer>;

/// Marks a character that can be aimed at. Screen rectangles are pixels from the top left corner.
class TargetableObject final : public Component {
public:
    enum class Type { CAR, MAN, BOT_CAR, BOT_MAN };

    void Describe(Fields& fields) override;
    void OnStart() override;
    void OnDestroy() override;

    /// The player after whom the character is named; null for a bot.
    RoomPlayerPtr photonPlayer();
    bool isValid();
    bool isEnemy();

    /// The middle of the box that is aimed at.
    Vec3 Center() const { return Object().Position() + Axis::up * offset; }
    /// Empty for a vehicle.
    Rect GetScreenRect(float distanceToTarget) const;
    Rect GetScreenRectMan() const;
    Rect GetScreenRectCar(float distanceToTarget) const;
    static std::array<Vec3, 8> GetBoundsPoints(const Bounds& box);

    Type type = Type::MAN;
    int team = 0; ///< In team modes.
    bool isMine = false;

private:
    void SetPhotonPlayer();
    void ReadTeam();
    void MeasureBox();

    static constexpr Vec2 maxSizeRectCar{50, 50}; ///< Pixels, when the vehicle is near.

    RoomPlayerPtr _photonPlayer;
    Vec3 colliderParams{0}; ///< The size of the box.
    float offset = 0;
    Ref<CapsuleCollider> colliderTarget; ///< What gave the box its size.
};

/// Lists the battle's targets. Entries may be absent.
class TeamController final : public Component {
public:
    using Targets = std::vector<Ref<TargetableObject>>;

    static const Targets& allTargets();
    /// As of the last refresh: every 2 seconds, and when a target comes or goes.
    static const Targets& enemyTargets();
    /// Dropped until some scene has had a controller.
    static void AddTarget(Ref<TargetableObject> target);
    static void RemoveTarget(Ref<TargetableObject> target);
    static void RefreshEnemies();

    void OnCreate() override;
    void OnUpdate() override;

private:
    /// The garage has no targets.
    static void OnLevelFinishedLoading(const std::string& scene);

    static constexpr float timeToEnemyUpdate = 2;
    float timeScinceLastEnemyUpdate = timeToEnemyUpdate;
};
