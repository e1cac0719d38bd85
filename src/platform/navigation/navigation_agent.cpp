#include "platform/navigation/navigation_agent.h"

#include "platform/navigation/navigation_mesh.h"
#include "platform/physics/body.h"
#include "platform/physics/physics.h"
#include "platform/scene/scenes.h"
#include "platform/scene/world.h"

#include <algorithm>

namespace {

/// How far from the mesh an agent, and a destination, may be.
constexpr Vec3 agentReach{1.5f, 2.f, 1.5f}, nearReach{2.f, 4.f, 2.f}, farReach{20.f, 40.f, 20.f};
/// A path is planned anew at once when the destination has jumped, and after a while when it has crept or the agent
/// may have been pushed aside.
constexpr float destinationJump = 2, creepSeconds = 0.25f, staleSeconds = 1;
constexpr float cornerReach = 0.15f, arrivalReach = 0.02f;

Vec3 Level(Vec3 v) { return {v.x, 0, v.z}; }

} // namespace

/// Keeps the scene's navigation mesh, which is baked when the first agent asks for it, and moves the agents.
class NavigationSystem final : public System {
public:
    NavigationSystem()
    {
        Scenes::OnLoaded().Subscribe(this, [this](const std::string&) {
            mesh.reset();
            ++version;
        });
    }

    void OnPhase(Phase phase) override
    {
        if (phase != Phase::Movement || Time::Delta() <= 0)
            return;
        for (NavigationAgent* agent : agents)
            agent->Advance(Time::Delta());
    }

    const NavigationMesh& Mesh()
    {
        if (!mesh)
            mesh.emplace(Physics::SceneryTriangles());
        return *mesh;
    }

    std::vector<NavigationAgent*> agents;
    int version = 0;

private:
    std::optional<NavigationMesh> mesh;
};

void NavigationAgent::Describe(Fields& fields)
{
    fields.Add("speed", speed);
    fields.Add("acceleration", acceleration);
    fields.Add("turnSpeed", turnSpeed);
    fields.Add("stoppingDistance", stoppingDistance);
    fields.Add("radius", radius);
    fields.Add("baseOffset", baseOffset);
    fields.Add("updatePosition", updatePosition);
    fields.Add("updateRotation", updateRotation);
}

void NavigationAgent::OnEnable() { World::Use<NavigationSystem>().agents.push_back(this); }

void NavigationAgent::OnDisable()
{
    std::erase(World::Use<NavigationSystem>().agents, this);
    CarryBody(false);
    velocity = {};
}

void NavigationAgent::SetDestination(Vec3 point)
{
    if (IsFinite(point))
        destination = point;
}

bool NavigationAgent::IsOnMesh()
{
    FollowObject();
    return polygon != 0;
}

float NavigationAgent::RemainingDistance()
{
    FollowObject();
    Plan();
    float distance = 0;
    Vec3 from = onMesh;
    for (auto corner = corners.rbegin(); corner != corners.rend(); ++corner)
        distance += Distance(std::exchange(from, *corner), *corner);
    return distance;
}

/// Finds the agent's place on the mesh again after something else has moved the object.
void NavigationAgent::FollowObject()
{
    NavigationSystem& system = World::Use<NavigationSystem>();
    const Vec3 position = Object().Position();
    if (meshVersion == system.version && position == placedAt)
        return;
    const auto place = system.Mesh().Locate(position - Axis::up * baseOffset, agentReach);
    polygon = place ? place->polygon : 0;
    onMesh = place ? place->point : position;
    placedAt = position;
    meshVersion = system.version;
    planAge = infinity;
}

void NavigationAgent::Plan()
{
    if (!destination)
        return;
    const float shift = Distance(*destination, plannedFor);
    const bool arrived = corners.empty();
    const bool due = shift > destinationJump || (shift > 0 && (arrived || planAge > creepSeconds))
        || planAge > (arrived ? std::numeric_limits<float>::max() : staleSeconds);
    if (!due)
        return;

    const NavigationMesh& mesh = World::Use<NavigationSystem>().Mesh();
    auto goal = mesh.Locate(*destination, nearReach);
    if (!goal)
        goal = mesh.Locate(*destination, farReach);
    corners = polygon && goal ? mesh.FindPath({polygon, onMesh}, *goal) : std::vector<Vec3>();
    std::reverse(corners.begin(), corners.end());
    plannedFor = *destination;
    planAge = 0;
}

void NavigationAgent::Advance(float seconds)
{
    planAge += seconds;
    const bool steers = updatePosition && IsOnMesh();
    CarryBody(steers);
    if (!steers) {
        velocity = {};
        return;
    }

    velocity = MoveTowards(velocity, WantedVelocity(seconds), acceleration * seconds);
    if (velocity != Vec3()) {
        const auto place = World::Use<NavigationSystem>().Mesh().Slide({polygon, onMesh}, onMesh + velocity * seconds);
        polygon = place.polygon;
        onMesh = place.point;
    }
    PlaceObject(seconds);
}

Vec3 NavigationAgent::WantedVelocity(float seconds)
{
    if (stopped)
        return {};
    Plan();
    const float passed = std::max(cornerReach, Length(velocity) * seconds);
    while (!corners.empty() && Length(Level(corners.back() - onMesh)) < (corners.size() > 1 ? passed : arrivalReach))
        corners.pop_back();
    const float room = RemainingDistance() - stoppingDistance;
    if (corners.empty() || room <= 0)
        return {};

    // It brakes at half its power, which leaves enough to stop on the spot.
    const float pace = std::min({speed, std::sqrt(acceleration * room), room / seconds});
    const Vec3 heading = Normalized(Level(corners.back() - onMesh));
    return Normalized(heading + Avoidance(heading)) * pace;
}

/// A sideways lean away from the agents ahead. It never brakes, so two that meet in a door do not block each other.
Vec3 NavigationAgent::Avoidance(Vec3 heading) const
{
    const Vec3 right = Cross(Axis::up, heading);
    float lean = 0;
    for (const NavigationAgent* other : World::Use<NavigationSystem>().agents) {
        const Vec3 offset = other->Object().Position() - Object().Position();
        const float clearance = radius + other->radius, aside = Dot(offset, right);
        const float nearness = 1 - Length(offset) / (clearance * 3);
        if (other != this && nearness > 0 && Dot(offset, heading) >= 0 && std::abs(aside) < clearance)
            lean += aside > 0.05f ? -nearness : nearness;
    }
    return right * Clamp(lean * 2, -1, 1);
}

void NavigationAgent::PlaceObject(float seconds)
{
    // The mesh only roughly follows steps and ramps, so the feet look for the real ground.
    constexpr float groundSearch = 0.8f;
    const auto ground = Physics::CastRay(
        {onMesh + Axis::up * groundSearch, -Axis::up}, groundSearch * 2, Physics::SceneryLayers(), Triggers::Skip);
    const float groundHeight = ground && !ground->body ? ground->point.y : onMesh.y;

    // Easing hides steps, and the way back to the mesh for an agent that was left beside it.
    const float ease = std::max(speed, 3.f) * 1.3f * seconds;
    const Vec3 from = Object().Position();
    Vec3 position = MoveTowards(Level(from), Level(onMesh), ease);
    position.y = MoveTowards(from.y, groundHeight + baseOffset, ease);
    if (position != from)
        Object().SetPosition(position);
    placedAt = Object().Position();

    if (updateRotation && Length(velocity) > 0.1f)
        Object().SetRotation(RotateTowards(Object().Rotation(), Quat::Look(velocity), turnSpeed * seconds));
}

void NavigationAgent::CarryBody(bool carried)
{
    if (const Ref<Body> body = Get<Body>())
        body->SetCarried(carried);
}
