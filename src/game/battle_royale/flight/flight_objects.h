#pragma once

#include "platform/base/math.h"
#include "platform/realtime/network_view.h"

#include <string>
#include <vector>

class Animator;

namespace BattleRoyale {

/// The flier over a falling player, created by its owner on every client; also a local preview in the shop.
class Parashute final : public NetworkComponent {
public:
    /// Where the shop's preview character shows it.
    struct SetupForShop {
        Vec3 position;
        float scaleSquareScreen = 1, scaleWidthScreen = 1;

        /// `scaleWidthScreen` on a screen more than 1.5 times as wide as high.
        float Scale() const;
        float ScaleFor(float aspect) const { return aspect > 1.5f ? scaleWidthScreen : scaleSquareScreen; }
        void Describe(Fields& fields);
    };

    static constexpr char PATH[] = "BattleRoyale/";

    /// The local player's flier over the network; none without a catalogue entry or outside a room.
    static Ref<Parashute> InstantiateOnline(const std::string& playerName, Ref<SceneObject> onParent);
    static Ref<Parashute> InstantiateOffline(const std::string& parashuteId, Ref<SceneObject> parentTo);

    void Describe(Fields& fields) override;
    void DescribeCalls(RemoteCalls& calls) override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    /// Removes it on every client. Only its owner or the master may; anyone else asks the master.
    void NetworkDestroy();
    void DoSmokePuff();

    float cameraDistance = -15; ///< The third-person camera's extra z offset while it is open.
    SetupForShop setupForShop;
    std::string ItemId; ///< The "EquipSkins" key.
    int id = 0;

private:
    Routine SetUp();

    Ref<Animator> modelAnimator;
    float currentDirection = 0.5f;
    Ref<SceneObject> carrier;
};

/// Carries the fall trails on a player's hands and legs; networked, while the effects are local on each client.
class TrailPlayer final : public NetworkComponent {
public:
    static constexpr char CONTROLLER_PATH[] = "BattleRoyale/PrefabsTrails/TrailController";
    static constexpr char TRAIL_PATH[] = "BattleRoyale/PrefabsTrails/FallTrails/";
    static constexpr char SHOP_TRAIL_PATH[] = "BattleRoyale/PrefabsTrails/FallTrailsShop/";

    static Ref<TrailPlayer> InstantiateOnline(const std::string& playerName, Ref<SceneObject> onParent);
    static Ref<SceneObject> InstantiateOfflineInGame(const std::string& trailId, Ref<SceneObject> parentTo);
    static Ref<SceneObject> InstantiateOffline(const std::string& trailId, Ref<SceneObject> parentTo);
    /// A key that a peer may name: an "EquipSkins" record of "Slot" "Lines".
    static bool IsTrailKey(const std::string& key);
    /// The body points that carry a trail: the hands only when the record's "OnlyArms" is 1.
    static std::vector<std::string> PointNames(const std::string& trailId);

    void Describe(Fields& fields) override;
    void DescribeCalls(RemoteCalls& calls) override;
    void OnStart() override;
    void OnDestroy() override;

    void SpawnTrails(Ref<SceneObject> whereFind);
    void NetworkDestroy();

    std::string TrailId;
    const std::vector<Ref<SceneObject>>& TrailPoints() const { return trailPoints; }

private:
    Routine SetUp();

    std::vector<Ref<SceneObject>> trailPoints;
};

/// The local player's flier and trail: their "EquipSkins" keys, empty when the catalogue lacks the chosen one.
std::string CurrentFlierKey();
std::string CurrentTrailKey();

} // namespace BattleRoyale
