/*
 * Simulates emitters and turns their particles into quads or cubes. The late update drives it:
 * Advance ages the particles and removes the expired ones, works out from the clock how many new
 * ones are due, and has Launch store each with its birth values. Nothing moves a stored particle
 * afterwards; AddParticle computes its place, velocity and angle from its age whenever Collect
 * runs. Play, Stop and Clear act on a whole family of emitters, while Emit acts on one.
 */
#include "platform/render/particles.h"

#include "platform/render/draw_list.h"

#include <algorithm>
#include <utility>

namespace {

/// 0..1. Particles have their own numbers, so that effects never change what the game's dice give.
float Chance()
{
    // Shared by all emitters and started from a constant, so the sequence is the same in every
    // run.
    static std::uint32_t state = 1;
    state = state * 1664525u + 1013904223u;
    // The top 24 bits fit a float exactly, so the result stays below 1.
    return static_cast<float>(state >> 8) / (1 << 24);
}

float Pick(Spread spread) { return Lerp(spread.low, spread.high, Chance()); }

Vec3 DirectionInCone(float degrees)
{
    // Picking the cosine evenly, not the angle, spreads directions evenly over the sphere instead
    // of crowding them round the axis. 90 degrees gives 0..1, a half sphere; 180 gives -1..1, all
    // of it.
    const float forward = Lerp(1, std::cos(Radians(degrees)), Chance());
    // The max keeps a rounding error from putting a negative number under the root.
    const float outward = std::sqrt(std::max(1 - forward * forward, 0.f)), turn = Chance() * 2 * pi;
    return {outward * std::cos(turn), outward * std::sin(turn), forward};
}

void AddQuad(DrawList& list, Vec3 center, Vec3 right, Vec3 up, Pixel color)
{
    list.corners.insert(list.corners.end(),
        {{center - right - up, Axis::up, {0, 0}, color}, {center - right + up, Axis::up, {0, 1}, color},
            {center + right + up, Axis::up, {1, 1}, color}, {center + right - up, Axis::up, {1, 0}, color}});
}

/// Only the faces that the camera can see.
void AddCube(DrawList& list, Vec3 center, Quat turn, float size, Pixel color)
{
    static const std::shared_ptr<Mesh> cube = Mesh::Shape("cube");
    for (std::size_t first = 0; first < cube->Vertices().size(); first += 4) {
        const Vec3 normal = turn * cube->Vertices()[first].normal;
        // Measured from the cube's centre, so it may keep a face seen from just behind its plane
        // but never drops a visible one.
        if (Dot(normal, list.eye - center) <= 0)
            continue;
        for (const Vertex& corner : std::span(cube->Vertices()).subspan(first, 4))
            list.corners.push_back({center + turn * corner.position * size, normal, corner.uv, color});
    }
}

std::vector<Ref<ParticleEmitter>> Family(const SceneObject& object)
{
    return object.GetAllInChildren<ParticleEmitter>(Inactive::Include);
}

} // namespace

void ParseValue(std::string_view text, Spread& spread)
{
    // "0.5..2" splits into 0.5 and 2. Without dots the first substr takes the whole text, so "1"
    // sets both ends to 1.
    const std::size_t dots = text.find("..");
    ParseValue(text.substr(0, dots), spread.low);
    ParseValue(dots == text.npos ? text : text.substr(dots + 2), spread.high);
}

void ParticleEmitter::Describe(Fields& fields)
{
    Renderer::Describe(fields);
    fields.Add("playOnEnable", playOnEnable);
    fields.Add("emitting", emitting);
    fields.Add("burst", burst);
    fields.Add("rate", rate);
    fields.Add("duration", duration);
    fields.Add("loop", loop);
    fields.Add("delay", delay);
    fields.Add("prewarm", prewarm);
    fields.Add("maxParticles", maxParticles);
    fields.Add("realTime", realTime);
    fields.Add("whenDone", whenDone);
    fields.Add("shape", shape);
    fields.Add("worldSpace", worldSpace);
    fields.Add("box", box);
    fields.Add("radius", radius);
    fields.Add("cone", cone);
    fields.Add("life", life);
    fields.Add("speed", speed);
    fields.Add("size", size);
    fields.Add("spin", spin);
    fields.Add("gravity", gravity);
    fields.Add("drag", drag);
    fields.Add("stretch", stretch);
    fields.Add("color", color);
    fields.Add("colorOverLife", colorOverLife);
    fields.Add("sizeOverLife", sizeOverLife);
    fields.Action("Play", &ParticleEmitter::Play);
    fields.Action("Stop", &ParticleEmitter::Stop);
}

void ParticleEmitter::OnEnable()
{
    Renderer::OnEnable();
    if (playOnEnable)
        Begin();
}

void ParticleEmitter::OnDisable()
{
    Renderer::OnDisable();
    playing = false;
    // Begin does not clear, so without this an emitter enabled again would show its old particles.
    particles.clear();
}

void ParticleEmitter::Play()
{
    for (const Ref<ParticleEmitter>& emitter : Family(Object())) {
        if (!emitter->playing)
            emitter->Begin();
    }
}

void ParticleEmitter::Stop()
{
    for (const Ref<ParticleEmitter>& emitter : Family(Object()))
        emitter->playing = false;
}

void ParticleEmitter::Clear()
{
    for (const Ref<ParticleEmitter>& emitter : Family(Object()))
        emitter->particles.clear();
}

void ParticleEmitter::Emit(int count)
{
    // Launch refuses particles beyond maxParticles anyway; the min just bounds the loop for a huge
    // count.
    for (int i = 0; i < std::min(count, maxParticles); ++i)
        Launch(Object().Position(), 0);
}

// Nothing is thrown before the late update, so an effect may be enabled first and placed afterwards.
void ParticleEmitter::Begin()
{
    playing = true;
    advanced = false;
    // The clock runs up from below zero: with a delay of 2 it starts at -2, and Advance throws
    // nothing until it reaches 0.
    clock = -delay;
    owed = 0;
    rounds = 0;
}

void ParticleEmitter::OnLateUpdate()
{
    if (!IsAlive())
        return;
    // True once per Begin. The starting position is taken here, so the first frame draws no trail
    // from wherever the object stood before.
    const bool first = playing && !std::exchange(advanced, true);
    if (first)
        lastPosition = Object().Position();
    // Prewarming makes the first step as long as the longest life, and Advance fills it with
    // particles of every age.
    Advance(first && prewarm ? life.high : realTime ? Time::RealDelta() : Time::Delta());
    lastPosition = Object().Position();

    // Only an emitter that was alive at the top gets here, so the ending runs in the update where
    // the last particle goes and not again in later ones.
    if (!IsAlive() && whenDone == Ending::Deactivate)
        Object().SetActive(false);
    else if (!IsAlive() && whenDone == Ending::Destroy)
        Object().Destroy();
}

void ParticleEmitter::Advance(float seconds)
{
    // Ageing comes before launching, because new particles already get their share of this step as
    // their starting age.
    for (Particle& particle : particles)
        particle.age += seconds;
    std::erase_if(particles, [](const Particle& particle) { return particle.age >= particle.life; });
    if (!playing)
        return;

    // Time spent in the delay must not count towards the rate: a step from -0.1 to 0.2 owes
    // particles for 0.2 seconds.
    const float before = std::max(clock, 0.f);
    clock += seconds;
    if (clock < 0)
        return;
    // With a duration of 1, a clock of 2.5 means 3 rounds are due. If one long step begins several
    // rounds, the burst is still thrown once. Without looping the number stays 1, so only the
    // first step past the delay bursts.
    const int dueRounds = loop && duration > 0 ? FloorToInt(clock / duration + 1) : 1;
    if (std::exchange(rounds, dueRounds) < dueRounds && emitting)
        Emit(burst);

    // Spread over the frame's time and way, so that a fast emitter leaves an even trail.
    owed += emitting ? rate * std::max((loop ? clock : std::min(clock, duration)) - before, 0.f) : 0;
    // At a rate of 50, a step of 0.05 seconds owes 2.5: two are launched and 0.5 waits for the
    // next step. Whole particles above maxParticles are forgotten, not carried over.
    const int count = std::min(FloorToInt(owed), maxParticles);
    owed -= std::floor(owed);
    for (int i = 1; i <= count; ++i) {
        // With two particles the shares are 0.5 and 1: one starts halfway along the object's way
        // and is already half a step old, the other starts at its present place with age 0.
        const float share = static_cast<float>(i) / count;
        Launch(Lerp(lastPosition, Object().Position(), share), (clock - before) * (1 - share));
    }
    // A burst without rate or loop ends here in its first step; its particles keep the emitter
    // alive until they expire.
    playing = loop || (rate > 0 && clock < duration);
}

void ParticleEmitter::Launch(Vec3 from, float age)
{
    if (ParticleCount() >= maxParticles)
        return;
    const Vec3 direction = DirectionInCone(cone);
    Particle particle{(Vec3(Chance(), Chance(), Chance()) - 0.5f) * box + direction * radius, direction * Pick(speed),
        color.At(Chance()), age, Pick(life), Pick(size), 0, Pick(spin)};
    // Other shapes without spin keep angle 0 and so stand upright.
    if (particle.spin != 0 || shape == Shape::Cube)
        particle.angle = Chance() * 360;
    // Fixed in the world at birth, so later movement of the object has no effect. Otherwise `from`
    // is unused and AddParticle applies the object's transform at each draw.
    if (worldSpace) {
        particle.origin = from + Object().Rotation() * (particle.origin * Object().Scale());
        particle.velocity = Object().Rotation() * (particle.velocity * Object().Scale());
    }
    // In a long step, such as a prewarmed one, a particle may have outlived its life before it is
    // stored.
    if (particle.age < particle.life)
        particles.push_back(particle);
}

const Material& ParticleEmitter::UsualMaterial() const
{
    return shape == Shape::Cube ? Renderer::UsualMaterial() : UnlitBlended();
}

void ParticleEmitter::Collect(DrawList& list)
{
    // Marks where this emitter's corners begin, since the list may already hold those of others.
    const std::size_t first = list.corners.size();
    for (const Particle& particle : particles)
        AddParticle(list, particle);
    list.AddQuads(*this, CurrentMaterial(), first);
}

void ParticleEmitter::AddParticle(DrawList& list, const Particle& particle) const
{
    // Stored particles are younger than their life, so `lived` stays below 1.
    const float age = particle.age, lived = age / particle.life, scale = std::abs(Object().Scale().x);
    const float speedLeft = drag > 0 ? std::exp(-drag * age) : 1;
    // The integral of the decaying speed. With a drag of 2 at age 0.5, 0.37 of the speed is left
    // and the way is 0.32 times the launch velocity. Without drag the formula would divide by
    // zero, so the age serves directly.
    Vec3 center = particle.origin + particle.velocity * (drag > 0 ? (1 - speedLeft) / drag : age);
    Vec3 velocity = particle.velocity * speedLeft;
    if (!worldSpace) {
        center = Object().ToWorld(center);
        velocity = Object().Rotation() * velocity * scale;
    }
    // Applied after the change to world space, so that particles fall straight down however the
    // object is turned.
    center.y -= gravity * scale * age * age / 2;
    velocity.y -= gravity * scale * age;

    const float half = particle.size * sizeOverLife.At(lived) * scale / 2, angle = particle.angle + particle.spin * age;
    const Pixel tint = ToPixel(particle.color * colorOverLife.At(lived));
    if (shape == Shape::Cube)
        return AddCube(list, center, Quat::Euler(angle, particle.angle * 7, 0), half * 2, tint);
    if (shape == Shape::Streak) {
        // Half the length: at size 0.1, speed 10 and stretch 0.05 this is 0.05 + 0.25, a streak
        // 0.6 long.
        const Vec3 along = Normalized(velocity) * half + velocity * (stretch / 2);
        return AddQuad(list, center, along, Normalized(Cross(list.eye - center, velocity)) * -half, tint);
    }
    const Vec3 right = shape == Shape::Flat ? Axis::right : list.right;
    const Vec3 up = shape == Shape::Flat ? Axis::forward : list.up;
    // Turns the two sides within their plane: at 90 degrees, right becomes up and up becomes minus
    // right.
    const float cosine = std::cos(Radians(angle)) * half, sine = std::sin(Radians(angle)) * half;
    AddQuad(list, center, right * cosine + up * sine, up * cosine - right * sine, tint);
}
