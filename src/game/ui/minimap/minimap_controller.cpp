/*
 * Shows the map by moving its picture under a resting player marker or, at full size, by moving
 * the marker over a resting picture; `ToMap` supplies the place for both. `OnCreate` leads to
 * `Init`, at once for a stored picture or after the first frame for a built map, and `OnUpdate`
 * waits until there is a texture and a current player. The storm's circles are made only in battle
 * royale, and callers drive them through `UpdateStormCircles` and `PaintRings`. Markers of other
 * targets are objects of their own, which the controller places while each picks its colour and
 * visibility.
 */
#include "game/ui/minimap/minimap_controller.h"

#include "game/battle_royale/match/battle_royale_controller.h"
#include "game/battle_royale/storm/planned_zone_reducing.h"
#include "game/battle_royale/storm/storm_controller.h"
#include "game/builder/editor/terrain_controller.h"
#include "game/character/bots/bot_controller.h"
#include "game/character/player_manager_2.h"
#include "game/combat/aim/targetable_object.h"
#include "game/core/config/game_data_readers.h"
#include "game/core/events.h"
#include "game/core/global_variables.h"
#include "game/core/mode_controller.h"
#include "game/core/util/extenders.h"
#include "game/core/util/scene_helpers.h"
#include "game/player_data/maps.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"
#include "platform/realtime/network_view.h"
#include "platform/render/content/picture.h"
#include "platform/render/texture.h"
#include "platform/scene/scenes.h"
#include "platform/widgets/panel.h"
#include "platform/widgets/root.h"
#include "platform/widgets/sprite.h"

namespace {

struct Activity {
    bool dead = false, firing = false;
};

// Looks among the target's parents for a player first and then for a bot; a target under neither
// counts as alive and not firing. The local player's own shots are left out.
Activity ActivityOf(const SceneObject& target)
{
    if (const Ref<PlayerManager_2> player = target.GetInParents<PlayerManager_2>())
        return {player->dead, player->isShoot && !player->isMine()};
    if (const Ref<BotController> bot = target.GetInParents<BotController>())
        return {bot->state == BotController::BotState::DEAD, bot->IsShooting()};
    return {};
}

// Lays the brush over the picture, treating the brush's colour as already multiplied by its alpha:
// `paint` is added whole and only the old pixel is scaled. A brush alpha of 0.25 over an old alpha
// of 0.8 gives 0.25 + 0.8 * 0.75 = 0.85.
void Stamp(Texture& picture, const Texture& brush, Vec2 corner)
{
    for (int j = 0; j < brush.Height(); ++j) {
        for (int i = 0; i < brush.Width(); ++i) {
            const int x = TruncateToInt(corner.x) + i, y = TruncateToInt(corner.y) + j;
            const Color paint = brush.GetPixel(i, j), old = picture.GetPixel(x, y);
            const float kept = 1 - paint.a;
            picture.SetPixel(
                x, y, {paint.r + old.r * kept, paint.g + old.g * kept, paint.b + old.b * kept, paint.a + old.a * kept});
        }
    }
}

} // namespace

Vec2 MinimapController::GetMapSize()
{
    const std::string& scene = Scenes::ActiveName();
    return {PropManager::GDEGetFloat(scene, "SizeX"), PropManager::GDEGetFloat(scene, "SizeY")};
}

std::shared_ptr<Texture> MinimapController::GenerateRing(int side, const Texture& brush)
{
    // The lower bound also keeps `step` finite, as a side of 0 would divide by zero.
    side = Clamp(side, 1, Texture::maxSide);
    auto ring = std::make_shared<Texture>(side, side);
    ring->filter = Texture::Filter::Linear;
    const float half = static_cast<float>(side) / 2;
    const Vec2 halfBrush = Vec2(brush.Width(), brush.Height()) / 2;
    // One stamp a degree step of 360 / side, so that a larger ring gets as many more stamps as it has pixels.
    const float step = 360.f / static_cast<float>(side);
    for (float degrees = 0; degrees < 360; degrees += step) {
        const float angle = degrees * 3.14159f / 180;
        // The radius is shortened by half a brush so that whole stamps fit in the picture: with a
        // side of 200 and a brush 10 wide, the centres lie 95 from the middle and the outer edge
        // reaches 100. The last subtraction turns a stamp's centre into its corner.
        Stamp(*ring, brush, half + Vec2(std::cos(angle), std::sin(angle)) * (half - halfBrush.x) - halfBrush);
    }
    return ring;
}

void MinimapController::UpdateStormCircles(
    BattleRoyale::ZoneCycles& from, const BattleRoyale::ZoneCycles& to, float percent)
{
    using BattleRoyale::PlayerState;
    // `Init` makes the circles, so a call before that, or in a mode without a storm, does nothing.
    if (!stormCircles[0])
        return;
    // Relies on the order of the enum: each state before `WAITREDUCE` hides the circles.
    if (BattleRoyale::StormController::stormState < BattleRoyale::StormState::WAITREDUCE)
        return HideStormCircles();
    // Written into the caller's cycle, so later calls with the same one find 75 as well.
    if (from.radius == 0)
        from.radius = 75;
    // At 0.25 of the way, a centre going from x = 100 to 200 is at 125, and a radius going from
    // 300 to 100 is 250.
    const Vec2 centre = Lerp(Vec2(from.plannedPosX, from.plannedPosZ), Vec2(to.plannedPosX, to.plannedPosZ), percent);
    ShowCircle(*stormCircles[0], centre, Lerp(from.radius, to.radius, percent));
    ShowCircle(*stormCircles[1], {to.plannedPosX, to.plannedPosZ}, to.radius);
    const PlayerState player = BattleRoyale::BattleRoyaleController::playerState;
    const bool showArrow =
        player == PlayerState::GAME_BETWEEN_CIRCLES || player == PlayerState::GAME_OUTSIDE_BIG_CIRCLE;
    directionMoveLookAt->SetActive(showArrow);
    if (!showArrow)
        return;
    // The arrow's goal is the next circle's widget, so `ShowCircle` has to place that first. The
    // point is brought into the space of the arrow's parent, in which the angle below is set.
    const Vec3 goal = directionMoveLookAt->Parent()->ToLocal(stormCircles[1]->Object().Position());
    const Vec2 way(goal - directionMoveLookAt->LocalPosition());
    directionMoveLookAt->SetLocalEuler({0, 0, Degrees(std::atan2(way.y, way.x))});
    // The line ends at the circle's edge, not its centre: a way of 80 units to a circle of 50
    // metres at a scale of 1.2 leaves 80 - 60 = 20. Where the edge is already passed the
    // difference is negative, hence the 0.
    directionMove->SetWidth(std::max(Length(way) - to.radius * mapScale, 0.f));
}

void MinimapController::HideStormCircles()
{
    for (const Ref<TextureWidget>& circle : stormCircles) {
        if (circle)
            circle->Object().SetActive(false);
    }
}

// Takes each ring's side from the width that `ShowCircle` gave the widget, doubled for a finer
// picture: a circle 120 units wide asks for 240 pixels, and `GenerateRing` caps that at the
// largest texture.
void MinimapController::PaintRings()
{
    if (!stormCircles[0])
        return;
    // Each circle has a ring of its own size: the next circle's would be too fine to see, drawn from the larger one.
    for (const Ref<TextureWidget>& circle : stormCircles)
        circle->SetTexture(GenerateRing(2 * TruncateToInt(circle->Width()), *brushForCircles));
}

void MinimapController::SwichSizeMap()
{
    if (ModeController::isBattleRoyale)
        bigSizeOfMap ? HideFullMap() : ShowFullMap();
}

void MinimapController::ShowFullMap()
{
    // `HideFullMap` restores this pose and size, so they are read before `MoveTo` changes both.
    savedPos = Object().LocalPosition();
    savedSize = Get<Panel>()->Size();
    MoveTo(centerAnchor, Vec3(0), Get<Panel>()->WindowSize());
    // The corner's frame would stay behind, empty.
    sideAnchor->SetActive(false);
}

void MinimapController::HideFullMap()
{
    sideAnchor->SetActive(true);
    MoveTo(sideAnchor, savedPos, savedSize);
}

void MinimapController::Describe(Fields& fields)
{
    fields.Add("mapTexture", mapTexture);
    fields.Add("mapPoint", mapPoint);
    fields.Add("playerPoint", playerPoint);
    fields.Add("myPlayerPoint", myPlayerPoint);
    fields.Add("centerAnchor", centerAnchor);
    fields.Add("sideAnchor", sideAnchor);
    fields.Add("mapRotate", mapRotate);
    fields.Add("stormCircleSample", stormCircleSample);
    fields.Add("ringsPanel", ringsPanel);
    fields.Add("brushForCircles", brushForCircles);
    fields.Add("directionMove", directionMove);
    fields.Add("directionMoveLookAt", directionMoveLookAt);
    fields.Action("SwichSizeMap", &MinimapController::SwichSizeMap);
    fields.Action("ShowFullMap", &MinimapController::ShowFullMap);
    fields.Action("HideFullMap", &MinimapController::HideFullMap);
}

void MinimapController::OnCreate()
{
    instance = this;
    // `FollowPlayer` adds the map place to this position, so it is taken before the marker first
    // moves.
    standartMyPointPos = myPlayerPoint->LocalPosition();
    // Leaving here also keeps `Init` from looking up the data of a map that has none.
    if (!DataTransfer::Maps::MapExistInGDE(Scenes::ActiveName()))
        return sideAnchor->SetActive(false);
    if (Scenes::ActiveName() == "Builder")
        Run(InitBuiltMap());
    else
        Init(FindPicture("Minimaps/" + Scenes::ActiveName()));
}

void MinimapController::OnUpdate()
{
    // A player-built map has its picture only at the end of the first frame.
    if (!mapTexture->GetTexture() || !GlobalVariables::currentPlayer)
        return;
    // The full map covers the screen, also after the window changes its shape.
    if (const Ref<Panel> panel = Get<Panel>(); bigSizeOfMap && panel->Size() != panel->WindowSize())
        panel->SetClipRect({0, 0}, panel->WindowSize());
    FollowPlayer(*GlobalVariables::currentPlayer);
    // In other modes no markers are made here, and the map shows only the local player.
    if (ModeController::isTeamMode || ModeController::showMinimapPointAfterFire)
        PlaceMarkers();
}

void MinimapController::Init(std::shared_ptr<Texture> picture)
{
    if (!picture)
        return sideAnchor->SetActive(false);
    const DataTransfer::Maps::MapData& map = DataTransfer::Maps::Get(Scenes::ActiveName());
    mapTexture->SetTexture(std::move(picture));
    mapScale = map.MinimapScale;
    // "12.5:-40" gives an offset of 12.5 and -40. Text that cannot be read ends the setup here,
    // with the picture and scale set but the size, the arrow and the circles left alone.
    const std::vector<std::string> parts = Split(map.MinimapOffset, ':');
    if (parts.size() < 2 || !TryParseFloat(parts[0]) || !TryParseFloat(parts[1]))
        return;
    offset = {ParseFloat(parts[0]), ParseFloat(parts[1])};
    mapTexture->SetSize(Vec2(static_cast<float>(map.MinimapSize)));
    directionMoveLookAt->SetActive(false);
    if (!ModeController::isBattleRoyale)
        return;
    // With a rings panel the circles become its children and are clipped to the map's size;
    // without one they hang on the picture itself.
    SceneObject* ringsParent = &mapTexture->Object();
    if (ringsPanel) {
        ringsPanel->SetClipRect({0, 0}, mapTexture->Size());
        ringsParent = &ringsPanel->Object();
    }
    for (Ref<TextureWidget>& circle : stormCircles) {
        circle = PropManager::InstantiateGO(stormCircleSample, ringsParent)->Get<TextureWidget>();
        circle->Object().SetLocalScale(Vec3(1.03f));
    }
    stormCircles[0]->SetColor(Color::Bytes(224, 165, 255));
    HideStormCircles();
}

Routine MinimapController::InitBuiltMap()
{
    // Without a `RenderPreviewMap` after this wait, `Init` is not called and no picture is set.
    co_await EndOfFrame();
    if (RenderPreviewMap::instance)
        Init(RenderPreviewMap::instance->RenderTextureMinimap());
}

void MinimapController::FollowPlayer(const SceneObject& player)
{
    const float yaw = player.Euler().y;
    // Either the map turns or the marker does, never both. The marker takes `-yaw` because the yaw
    // and the interface's z angle run in opposite directions.
    mapPoint->SetLocalEuler({0, 0, mapRotate ? yaw : 0});
    myPlayerPoint->SetLocalEuler({0, 0, mapRotate ? 0 : -yaw});
    const Vec3 place = ToMap(player.Position());
    // For a player at map place (40, -25), the corner map shifts the picture to (-40, 25) and
    // leaves the marker at its usual position; the full map keeps the picture at 0 and shifts the
    // marker by (40, -25).
    mapTexture->Object().SetLocalPosition(bigSizeOfMap ? Vec3(0) : -place);
    myPlayerPoint->SetLocalPosition(standartMyPointPos + (bigSizeOfMap ? place : Vec3(0)));
    // The arrow starts at the marker, and `UpdateStormCircles` measures its way from here.
    directionMoveLookAt->SetLocalPosition(myPlayerPoint->LocalPosition());
}

void MinimapController::PlaceMarkers()
{
    // A marker destroys itself once its target is gone; its empty entry is dropped here so that
    // the list does not grow.
    std::erase_if(listPoints, [](const auto& entry) { return !entry.second; });
    for (const Ref<TargetableObject>& target : TeamController::allTargets()) {
        if (!target || &target->Object() == GlobalVariables::currentPlayer.Pointer())
            continue;
        // Refers to the list's own slot: a new target gets an empty one, which is filled once, and
        // later frames only move the marker.
        Ref<SceneObject>& marker = listPoints[target];
        if (!marker) {
            marker = PropManager::InstantiateGO(playerPoint, &mapTexture->Object());
            marker->SetName(target->Name() + "Marker");
            // Has to be set before the marker's first update, which destroys a marker without a
            // target.
            marker->Get<MinimapPoint>()->playerTO = target;
            marker->SetActive(true);
        }
        // Markers are children of the picture, so their map places hold however the picture is
        // shifted.
        marker->SetLocalPosition(ToMap(target->Object().Position()));
        marker->SetLocalEuler({0, 0, -target->Object().Euler().y});
    }
}

// Takes the world's x and z as `center`. The size comes out whole and even: a radius of 33.4 at a
// scale of 2 is 66.8, cut to 66, which makes the widget 132 wide.
void MinimapController::ShowCircle(TextureWidget& widget, Vec2 center, float radius) const
{
    widget.SetSize(Vec2(2 * std::trunc(radius * mapScale)));
    widget.Object().SetLocalPosition(ToMap({center.x, 0, center.y}));
    widget.Object().SetActive(true);
}

void MinimapController::MoveTo(Ref<SceneObject> anchor, Vec3 position, Vec2 size)
{
    Object().SetParent(anchor, Keep::LocalPose);
    // Follows the change of parent, as the position is local to the new anchor.
    Object().SetLocalPosition(position);
    Get<Panel>()->SetClipRect({0, 0}, size);
    bigSizeOfMap = anchor == centerAnchor;
    mapRotate = false;
}

void MinimapPoint::Describe(Fields& fields)
{
    fields.Add("redTeam", redTeam);
    fields.Add("blueTeam", blueTeam);
}

void MinimapPoint::OnStart()
{
    // A bot's marker follows its controller; without one there is nothing to show.
    if (playerTO && playerTO->type == TargetableObject::Type::BOT_MAN
        && !playerTO->Object().GetInParents<BotController>())
        return Object().Destroy();
    // Starts unseen: the first update raises a living team mate to 1, while an enemy stays at 0
    // until it fires.
    Get<Sprite>()->SetAlpha(0);
}

void MinimapPoint::OnUpdate()
{
    if (!playerTO)
        return Object().Destroy();
    // Team colours need an owner's team: in a death mode, and for a target that nobody owns, every marker is red.
    const bool byTeam = !ModeController::isDeathMode && playerTO->Object().GetInParents<NetworkView>();
    const Color color = byTeam && !playerTO->isEnemy() ? blueTeam : redTeam;
    const Ref<Sprite> mySprite = Get<Sprite>();
    // The sprite's own alpha carries the state from frame to frame: `NextAlpha` gets the current
    // one and returns the next.
    mySprite->SetColor(color.WithAlpha(NextAlpha(mySprite->Alpha(), IsEnemy())));
    Object().Child(0)->Get<Sprite>()->SetColor(byTeam ? color.WithAlpha(0.7f) : color);
}

// Decides visibility, not colour. Outside an online team game everyone counts as an enemy; within
// one, a target without a `NetworkView` does not, so its marker stays visible while it lives.
bool MinimapPoint::IsEnemy() const
{
    if (!ModeController::isOnline || !ModeController::isTeamMode)
        return true;
    return playerTO->Object().GetInParents<NetworkView>()
        && ListExtender::Contains(TeamController::enemyTargets(), playerTO);
}

float MinimapPoint::NextAlpha(float alpha, bool isEnemy)
{
    const Activity activity = ActivityOf(playerTO->Object());
    if (activity.dead)
        return 0;
    if (!isEnemy)
        return 1;
    if (activity.firing && ModeController::showMinimapPointAfterFire) {
        if (alpha != 1)
            timer = 1;
        return 1;
    }
    if (timer <= 0)
        return 0;
    timer -= Time::Delta() / timeToTransparant;
    return alpha;
}

void MinimapPOILabel::Describe(Fields& fields) { fields.Add("POINameLocalizeID", POINameLocalizeID); }

void MinimapPOILabel::OnStart()
{
    // The controller sets `instance` in its `OnCreate`; a label that starts while there is none is
    // not registered.
    if (const Ref<MinimapController> minimap = MinimapController::instance) {
        minimap->minimapPOILabels.push_back(this);
        minimap->NeedUpdateLabels = true;
    }
}
