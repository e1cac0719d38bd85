#pragma once

#include "platform/scene/component.h"
#include "platform/scene/event.h"

#include <cstddef>

namespace Tessarin::Gorvash::Legacy {
struct BuildedMapData;
} // namespace Tessarin::Gorvash::Legacy

/// Turns the editor's scene into the match of a player-built map in a room: it hides the editor, waits until the map
/// stands, and then brings in the match (camera, character, HUD). Offline, in the editor itself, it does nothing.
class NetworkBuilderController final : public Component {
public:
    /// Downloads the room's map. In a room with a regular map `action` gets the empty text at once. A map that the
    /// editor could not have made, beyond `MaxMapText` or its counts or without spawns of both sides, goes to `onFail`
    /// as one that did not download.
    static void GetJSonMap(Callback<const std::string&> action, Callback<> onFail = {});

    /// The most blocks that the triangle budget lets stand: as many as it has room for of the lightest block.
    static std::size_t MaxBlocks();
    /// The most special points that the editor lets stand, all kinds together.
    static std::size_t MaxSpecialPoints();
    /// The longest text of a map within those counts, as the game writes it. A room's map is unpacked only this far.
    static std::size_t MaxMapText();
    static bool IsWithinEditorLimits(const Tessarin::Gorvash::Legacy::BuildedMapData& map);
    /// Whether both sides have somewhere to start: a map cannot be finished, nor a room made on it, without.
    static bool HasSpawnsOfBothSides(const Tessarin::Gorvash::Legacy::BuildedMapData& map);

    void Describe(Fields& fields) override;
    void OnCreate() override;

    /// Set by the editor's controller once the map is built.
    bool mapLoaded = false;
    Ref<SceneObject> cameraFollow; ///< The match: camera, character and HUD.
    Ref<SceneObject> _builderInterface; ///< The editor's interface.
    Ref<SceneObject> mainCamera; ///< The editor's camera.
    /// What the editor's placement ray meets beyond the build area. A player who walked off the area would stand on it
    /// for ever, so in a match it goes, and he falls to the height where he is lost and born again.
    Ref<SceneObject> background;
    /// The editor's element and ground containers, whose still meshes are merged once the map stands.
    Ref<SceneObject> elementsParent, terrainParent;

private:
    Routine WaitForMap();
    void StartMatch();
    void LeaveForGarage();
};
