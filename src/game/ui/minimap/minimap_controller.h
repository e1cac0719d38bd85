#pragma once

#include "platform/scene/component.h"

#include <map>

class MinimapPOILabel;
class Panel;
class Sprite;
class TargetableObject;
class Texture;
class TextureWidget;
class Widget;

namespace BattleRoyale {
struct ZoneCycles;
}

/// The map in the HUD's corner, on a clipping `Panel`. In battle royale it shows the storm, and can fill the screen.
class MinimapController final : public Component {
public:
    static inline Ref<MinimapController> instance;

    /// Of the active scene, in the world; zero when the game data has none.
    static Vec2 GetMapSize();
    /// A ring as wide as the picture, made of stamps of the brush.
    static std::shared_ptr<Texture> GenerateRing(int side, const Texture& brush);

    /// Shows the storm `percent` (0..1) of its way between two circles, once it waits to shrink; before that no circle.
    /// A `from` without a radius gets one. The arrow is for a player outside the next circle.
    void UpdateStormCircles(BattleRoyale::ZoneCycles& from, const BattleRoyale::ZoneCycles& to, float percent);
    /// Once a storm cycle, when the circles have their size.
    void PaintRings();

    /// Only in battle royale.
    void SwichSizeMap();
    void ShowFullMap();
    void HideFullMap();

    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnUpdate() override;

    std::vector<Ref<MinimapPOILabel>> minimapPOILabels;
    bool NeedUpdateLabels = false;

private:
    void Init(std::shared_ptr<Texture> picture);
    /// A player-built map's picture is taken from above by the scene's minimap camera.
    Routine InitBuiltMap();
    Vec3 ToMap(Vec3 world) const { return {(Vec2(world.x, world.z) + offset) * mapScale, 0}; }
    void FollowPlayer(const SceneObject& player);
    void PlaceMarkers();
    void HideStormCircles();
    void ShowCircle(TextureWidget& widget, Vec2 center, float radius) const;
    void MoveTo(Ref<SceneObject> anchor, Vec3 position, Vec2 size);

    Ref<TextureWidget> mapTexture;
    Ref<SceneObject> mapPoint; ///< Holds the picture, and turns with the player.
    Ref<SceneObject> playerPoint, myPlayerPoint, centerAnchor, sideAnchor, stormCircleSample, directionMoveLookAt;
    Ref<Widget> directionMove;
    std::shared_ptr<Texture> brushForCircles;
    std::map<Ref<TargetableObject>, Ref<SceneObject>> listPoints;
    Ref<Panel> ringsPanel; ///< Clips the storm's circles to the picture.
    Ref<TextureWidget> stormCircles[2]; ///< The storm's edge and the next circle.
    float mapScale = 0; ///< Interface units a metre.
    Vec2 offset, savedSize;
    Vec3 standartMyPointPos, savedPos;
    bool bigSizeOfMap = false, mapRotate = false;
};

/// Marks another participant: a team mate always, an enemy for a while after firing.
class MinimapPoint final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnStart() override;
    void OnUpdate() override;

    Ref<TargetableObject> playerTO;

private:
    static constexpr float timeToTransparant = 3; ///< Seconds.

    bool IsEnemy() const;
    float NextAlpha(float alpha, bool isEnemy);

    Color redTeam, blueTeam;
    float timer = 0; ///< From 1 down to 0.
};

/// Names a place of the map.
class MinimapPOILabel final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnStart() override;

    std::string POINameLocalizeID;
};
