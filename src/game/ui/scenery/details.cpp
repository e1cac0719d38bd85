/*
 * Places grass and other details by casting rays down onto the ground, and groups trees into
 * clusters with simpler twins. GrassCreator fills a map in one pass, while RuntimeDetailGenerator
 * works round the player: it fills the surroundings after landing, then scatters ahead as the
 * player moves, and a routine returns distant details to a pool that placement draws from. Both
 * rely on the base class for the colour test and for standing a detail on a slope. PlantLods works
 * in two stages, SortTrees and then GreateLODS, which reads the clusters the first has made.
 */
#include "game/ui/scenery/details.h"

#include "game/builder/sectors/sector_controller.h"
#include "game/core/global_variables.h"
#include "platform/base/numbers.h"
#include "platform/base/random.h"
#include "platform/physics/physics.h"
#include "platform/render/texture.h"

namespace {

// Drops the height, so that lengths taken from the result are distances on the map.
Vec3 Level(Vec3 vector) { return {vector.x, 0, vector.z}; }
Quat RandomYaw(int least, int end) { return Quat::Euler(0, static_cast<float>(Random::Range(least, end)), 0); }

std::optional<RayHit> CastDown(Vec3 from, float length, LayerMask layers)
{
    return Physics::CastRay({from, -Axis::up}, length, layers, Triggers::Skip);
}

} // namespace

void DetailScatterer::Describe(Fields& fields)
{
    fields.Add("texture", texture);
    fields.Add("layers", layers);
    fields.Add("placeColor", placeColor);
}

bool DetailScatterer::IsClearing(Vec2 uv) const
{
    // Turns a share of the image into a pixel index. In a width of 256, 0.5 gives 128, while 1
    // gives 256 and is clamped to 255, the last column.
    const auto cell = [](float share, int count) {
        return Clamp(TruncateToInt(share * static_cast<float>(count)), 0, count - 1);
    };
    const Color sample = texture->GetPixel(cell(uv.x, texture->Width()), cell(uv.y, texture->Height())) * (255 / 256.f);
    const Vec3 difference(sample.r - placeColor.r, sample.g - placeColor.g, sample.b - placeColor.b);
    // All three channels have to lie within 0.1 of placeColor; alpha is not compared.
    return std::abs(difference.x) < 0.1f && std::abs(difference.y) < 0.1f && std::abs(difference.z) < 0.1f;
}

void DetailScatterer::Stand(SceneObject& detail, const RayHit& ground, float lift)
{
    detail.SetPosition(ground.point + ground.normal * lift);
    // The yaw is applied first, about the detail's own upright axis, and the tilt to the slope
    // after it. The other way round, the yaw would swing the tilted detail away from the normal.
    detail.SetRotation(Quat::FromTo(Axis::up, ground.normal) * RandomYaw(0, 360));
    detail.SetActive(true);
}

// With the default sizes of 1100 and a cell of 100 this casts 11 by 11 rays, so at most 121
// details. The rays start at the height of this object, which therefore has to stand above the
// ground.
void GrassCreator::StartRaycast()
{
    // At least 1, because the map sizes are divided by it and a cell size of 0.5 would truncate to
    // 0.
    const int cell = std::max(TruncateToInt(cellSize), 1);
    const auto along = [this](int index) {
        // The random shift covers only the first half of a cell, so neighbouring details stay at
        // least half a cell apart along the axis: with 100, the first lies in 0 to 50 and the next
        // in 100 to 150.
        return cellSize * static_cast<float>(index) + Random::Range(0.f, cellSize / 2);
    };
    int count = 0;
    for (int column = 0; column < TruncateToInt(mapWidth) / cell; ++column) {
        for (int row = 0; row < TruncateToInt(mapLengh) / cell; ++row) {
            const auto hit = CastDown(Object().Position() + Vec3(along(column), 0, along(row)), infinity, layers);
            if (!hit || !IsClearing(hit->uv))
                continue;
            Stand(*Instantiate(Random::Element(go), parentGO), *hit, -0.1f);
            ++count;
        }
    }
    Log::Info("Count go = {}", count);
}

void GrassCreator::Delete()
{
    for (const Ref<SceneObject>& detail : parentGO->Children())
        detail->DestroyNow();
}

void GrassCreator::Describe(Fields& fields)
{
    DetailScatterer::Describe(fields);
    fields.Add("cellSize", cellSize);
    fields.Add("mapWidth", mapWidth);
    fields.Add("mapLengh", mapLengh);
    fields.Add("go", go);
    fields.Add("parentGO", parentGO);
    fields.Action("StartRaycast", &GrassCreator::StartRaycast);
    fields.Action("Delete", &GrassCreator::Delete);
    fields.Action("DeleteAll", &GrassCreator::DeleteAll);
}

Routine GrassCreator::DeleteInBatches()
{
    int count = 0;
    for (const Ref<SceneObject>& detail : parentGO->Children()) {
        // Other code may destroy a child while this routine waits between batches, so each
        // reference is tested before use.
        if (detail)
            detail->DestroyNow();
        if (++count % 100 == 0) {
            co_await EndOfFrame();
            Log::Info("a");
        }
    }
}

void RuntimeDetailGenerator::Describe(Fields& fields)
{
    DetailScatterer::Describe(fields);
    fields.Add("sourceDetails", sourceDetails);
    fields.Add("radius", radius);
    fields.Add("density", density);
    fields.Add("startCount", startCount);
    fields.Add("offsetY", offsetY);
    fields.Add("typeOjects", typeOjects);
    fields.Add("objectsName", objectsName);
}

void RuntimeDetailGenerator::OnStart()
{
    parentGO = SceneObject::Create("Detail_Container");
    for (const std::string& name : objectsName)
        objects.push_back(SceneObject::Find(name));
    Run(RecycleDistant());
}

void RuntimeDetailGenerator::OnUpdate()
{
    timer -= Time::Delta();
    if (!GlobalVariables::myPlayer)
        return;
    // The player starts out as being in the air. Until FillAround has finished and cleared that
    // flag, nothing is scattered ahead, and the handle keeps a second fill from starting alongside
    // the first.
    if (!playerInAir)
        ScatterAhead(GlobalVariables::myPlayer->Position());
    else if (!setupStartObjects && IsNearGround())
        setupStartObjects = Run(FillAround());
}

bool RuntimeDetailGenerator::IsNearGround() const
{
    return CastDown(
        GlobalVariables::myPlayer->Position() + Axis::up * 0.5f, radius, LayerMask::Of("Default", "Terrain"))
        .has_value();
}

Routine RuntimeDetailGenerator::FillAround()
{
    // One try per frame spreads the cost, so the default 100 tries take 100 frames. The distance
    // is drawn evenly, not the area, so details lie denser near the player. If the player
    // disappears, the routine ends with playerInAir still set.
    for (int i = 0; i < startCount; ++i) {
        if (!GlobalVariables::myPlayer)
            co_return;
        PlaceBelow(
            GlobalVariables::myPlayer->Position() + RandomYaw(0, 360) * Axis::forward * Random::Range(0.f, radius));
        co_await NextFrame();
    }
    playerInAir = false;
    timer = timeStart;
}

void RuntimeDetailGenerator::ScatterAhead(Vec3 player)
{
    if (timer < 0) {
        timer = timeStart;
        playerInAir = !IsNearGround();
    }
    const Vec3 moved = Level(player - lastPos);
    lastPos = player;
    // With a density of 10, a move of 0.05 metres gives a chance of one half. Standing still gives
    // a chance of 0, so a zero vector is never normalized here.
    if (Random::Value() < Length(moved) * density)
        PlaceBelow(player + RandomYaw(-70, 70) * Normalized(moved) * radius);
}

void RuntimeDetailGenerator::PlaceBelow(Vec3 point)
{
    // The ray starts 30 above the point and is 100 long, so it finds ground down to 70 below it.
    const auto hit = CastDown(point + Axis::up * 30, 100, layers);
    if (!hit || (typeOjects == 0 && hit->object->Layer() != groundLayer))
        return;
    // Suitable ground counts as a sign that the player is not in the air and puts off the next
    // test, even if no detail is placed.
    timer = timeStart;
    // An object named twice gets two details.
    const auto count = typeOjects == 0 ? static_cast<std::ptrdiff_t>(IsClearing(hit->uv))
                                       : std::count(objects.begin(), objects.end(), hit->object);
    for (std::ptrdiff_t placed = 0; placed < count; ++placed) {
        // A new object is made only when the pool is empty. A reused detail keeps the template it
        // was first made from.
        if (arrayObjectsDisactive.empty())
            arrayObjectsDisactive.push_back(Instantiate(Random::Element(sourceDetails), parentGO));
        arrayObjectsActive.push_back(arrayObjectsDisactive.back());
        arrayObjectsDisactive.pop_back();
        Stand(*arrayObjectsActive.back(), *hit, offsetY);
    }
}

Routine RuntimeDetailGenerator::RecycleDistant()
{
    for (;; co_await Seconds(1)) {
        // Only this routine removes active details, and placement appends at the end, so the index
        // stays valid across the waits. Tests are counted apart from the index, because a removal
        // leaves the index where it is.
        for (std::size_t i = 0, tested = 0; i < arrayObjectsActive.size(); ++tested) {
            while (!GlobalVariables::myPlayer)
                co_await NextFrame();
            // A copy, not a reference: std::erase below compares against it while it shifts the
            // elements of the same vector.
            const Ref<SceneObject> detail = arrayObjectsActive[i];
            // The margin of 2 keeps a detail just placed at the full radius from being taken back
            // at once. With a radius of 30, it goes beyond 32.
            if (Length(Level(detail->Position() - GlobalVariables::myPlayer->Position())) > radius + 2) {
                detail->SetActive(false);
                arrayObjectsDisactive.push_back(detail);
                std::erase(arrayObjectsActive, detail);
            } else {
                ++i;
            }
            if (tested % 10 == 9)
                co_await NextFrame();
        }
    }
}

// Each round moves the first loose tree into a new cluster, so the loop ends when none are left.
// Distances are measured from that first tree: with a radius of 30 and trees at 0, 20 and 40 in a
// row, the first two share a cluster and the third gets its own. The result therefore depends on
// the order of the children.
void PlantLods::SortTrees()
{
    for (int number = 0; parentTrees->ChildCount() > 0; ++number) {
        const Ref<SceneObject> cluster = SceneObject::Create("Trees" + ToText(number), newParentTrees);
        cluster->SetPosition(parentTrees->Child(0)->Position());
        parentTrees->Child(0)->SetParent(cluster);
        const auto loose = parentTrees->Children();
        for (std::size_t j = 0; j < loose.size(); ++j) {
            Log::Info("j = {}", j);
            if (Distance(loose[j]->Position(), cluster->Position()) < distantionSort)
                loose[j]->SetParent(cluster);
        }
    }
}

void PlantLods::GreateLODS()
{
    for (const Ref<SceneObject>& cluster : newParentTrees->Children()) {
        for (const Ref<SceneObject>& tree : cluster->Children())
            AddTwin(*tree);
    }
    // Has to come after the twins, since it looks up their parents by cluster name.
    AddSectorObject();
}

void PlantLods::AddSectorObject()
{
    for (const Ref<SceneObject>& cluster : newParentTrees->Children()) {
        const Ref<SectorObject> sector = cluster->GetOrAdd<SectorObject>();
        sector->distanceVision = lodLevel;
        sector->lodeObj = parentLods->FindChild(cluster->Name());
    }
}

void PlantLods::Describe(Fields& fields)
{
    fields.Add("trees", trees);
    fields.Add("pathLods", pathLods);
    fields.Add("parentTrees", parentTrees);
    fields.Add("newParentTrees", newParentTrees);
    fields.Add("parentLods", parentLods);
    fields.Add("distantionSort", distantionSort);
    fields.Add("lodLevel", lodLevel);
    fields.Action("SortTrees", &PlantLods::SortTrees);
    fields.Action("GreateLODS", &PlantLods::GreateLODS);
}

void PlantLods::AddTwin(const SceneObject& tree)
{
    constexpr std::size_t suffixLength = 5;
    // A template called Oak_LOD1 is cut to Oak and matches any tree whose name contains that, such
    // as Oak (3). The search does not stop at the first match, so a tree named OakBig would get
    // twins from both Oak_LOD1 and OakBig_LOD1.
    for (const Ref<SceneObject>& simple : trees) {
        const std::string& name = simple->Name();
        if (tree.Name().find(name.substr(0, name.size() - suffixLength)) == std::string::npos)
            continue;
        Log::Info("{}{}_LOD1", pathLods, name);
        Instantiate(simple, tree.Position(), tree.Rotation(), GetParentOrCreate(*tree.Parent()))
            ->SetLocalScale(tree.LocalScale());
    }
}

// The shared name is the only link between a cluster and its twin, so cluster names have to be
// unique and must not change between the two stages.
Ref<SceneObject> PlantLods::GetParentOrCreate(const SceneObject& cluster)
{
    Ref<SceneObject> twin = parentLods->FindChild(cluster.Name());
    if (!twin) {
        twin = SceneObject::Create(cluster.Name(), parentLods);
        twin->SetPosition(cluster.Position());
    }
    return twin;
}
