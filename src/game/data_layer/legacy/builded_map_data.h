#pragma once

#include "platform/base/math.h"

#include <optional>
#include <string>
#include <vector>

class RecordFields;

namespace Tessarin::Gorvash::Legacy {

enum class SpecialPoint { BonusPoint = 1, Respawn_Blue = 2, Respawn_Red = 3, Respawn_Deathmatch = 4, CapturePoint = 5 };

/// Something placed on a player's map, in world space.
struct MapPosition {
    int id = 0;
    float pX = 0, pY = 0, pZ = 0;
    float rX = 0, rY = 0, rZ = 0; ///< Euler angles.

    virtual ~MapPosition() = default;
    /// The name of its template, which follows from `id`. Setting one that fits no id throws FormatError.
    virtual std::string Name() const = 0;
    virtual void SetName(std::string_view name) = 0;

    Vec3 Position() const { return {pX, pY, pZ}; }
    Vec3 EulerAngles() const { return {rX, rY, rZ}; }
    void Place(Vec3 position, Vec3 eulerAngles);

    void Describe(RecordFields& fields);
};

/// A building element, named "BuildElement_" and its id.
struct ProductPosition final : MapPosition {
    std::string Name() const override;
    void SetName(std::string_view name) override;
};

/// Its `id` is a `SpecialPoint`.
struct SpecialPosition final : MapPosition {
    std::string Name() const override;
    void SetName(std::string_view name) override;

    SpecialPoint Point() const { return static_cast<SpecialPoint>(id); }
    bool IsRespawn() const;
};

/// A map that a player has built. Maps arrive from other players, so reading drops special points of unknown kinds.
struct BuildedMapData {
    std::vector<ProductPosition> products;
    std::vector<SpecialPosition> spec;
    int idMap = 0; ///< Given by the server.
    int terrain = 0, envir = 0, sky = 0, material = 0;
    int finish = 0;
    std::optional<std::string> mapName; ///< Nothing until a name is given.

    bool IsFinished() const { return finish == 1; }
    void SetIsFinished(bool finished) { finish = finished ? 1 : 0; }

    /// Nothing for an empty or malformed text.
    static std::optional<BuildedMapData> TryParse(std::string_view json);
    std::string ToString() const;

    void Describe(RecordFields& fields);
};

} // namespace Tessarin::Gorvash::Legacy
