/*
 * Converts a player-built map to and from JSON, and the ids of its parts to and from template
 * names. One Describe serves both directions, and after reading it also filters the special
 * points.
 */
#include "game/data_layer/legacy/builded_map_data.h"

#include "platform/base/enum_names.h"
#include "platform/base/record.h"
#include "platform/base/text.h"

namespace Tessarin::Gorvash::Legacy {

void MapPosition::Place(Vec3 position, Vec3 eulerAngles)
{
    pX = position.x, pY = position.y, pZ = position.z;
    rX = eulerAngles.x, rY = eulerAngles.y, rZ = eulerAngles.z;
}

void MapPosition::Describe(RecordFields& fields)
{
    fields.Add("id", id).Add("pX", pX).Add("pY", pY).Add("pZ", pZ).Add("rX", rX).Add("rY", rY).Add("rZ", rZ);
}

std::string ProductPosition::Name() const { return "BuildElement_" + ToText(id); }
// Only the part after the last underscore counts: "BuildElement_12" gives id 12.
void ProductPosition::SetName(std::string_view name) { id = ParseInt(Split(name, '_').back()); }

std::string SpecialPosition::Name() const { return EnumName(Point()); }

// The check comes before the assignment, so an unknown name throws and leaves `id` as it was.
void SpecialPosition::SetName(std::string_view name)
{
    const auto point = EnumFromName<SpecialPoint>(name);
    if (!point)
        throw FormatError(FormatText("\"{0}\" is not a special point", name));
    id = static_cast<int>(*point);
}

bool SpecialPosition::IsRespawn() const
{
    // Relies on the respawn kinds being neighbours, 2 to 4; a new one must be placed between these
    // bounds.
    return Point() >= SpecialPoint::Respawn_Blue && Point() <= SpecialPoint::Respawn_Deathmatch;
}

std::optional<BuildedMapData> BuildedMapData::TryParse(std::string_view json)
{
    return TryFromJson<BuildedMapData>(json);
}

std::string BuildedMapData::ToString() const { return ToJson(*this); }

void BuildedMapData::Describe(RecordFields& fields)
{
    fields.Add("products", products).Add("spec", spec).Add("idMap", idMap);
    fields.Add("terrain", terrain).Add("envir", envir).Add("sky", sky).Add("material", material);
    fields.Add("finish", finish).Add("mapName", mapName);
    // Runs after the Add calls, since `spec` is filled only by then, and only on reading, so that
    // saving never alters the map. Ids 1 to 5 stay; 0 or 6 is removed.
    if (fields.IsReading()) {
        std::erase_if(spec, [](const SpecialPosition& special) {
            return special.Point() < SpecialPoint::BonusPoint || special.Point() > SpecialPoint::CapturePoint;
        });
    }
}

} // namespace Tessarin::Gorvash::Legacy
