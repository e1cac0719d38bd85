#pragma once

#include "platform/render/ramp.h"
#include "platform/render/renderer.h"

/// Each use picks a number between the two.
struct Spread {
    float low = 0, high = low;
};

/// "1" or "0.5..2".
void ParseValue(std::string_view text, Spread& spread);

/// Throws out particles along its object's z axis. Lengths grow with the object's scale. All emitters of one material
/// share a draw call. Without a material, cubes are solid and lit and the other shapes blended and unlit.
class ParticleEmitter final : public Renderer {
public:
    enum class Shape {
        Square, ///< Faces the camera.
        Cube,
        Streak, ///< Faces the camera and is stretched along its flight.
        Flat, ///< Lies level: rings on the ground.
    };
    enum class Ending { Stay, Deactivate, Destroy };

    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;
    void Collect(DrawList& list) override;

    // These three also reach the emitters of the object's descendants.
    /// Starts from the beginning, unless it is playing. Particles in flight stay.
    void Play();
    /// Ends the emission; particles in flight live out their time.
    void Stop();
    void Clear();

    void Emit(int count);
    bool IsPlaying() const { return playing; }
    /// Playing, or with particles in flight.
    bool IsAlive() const { return playing || !particles.empty(); }
    int ParticleCount() const { return static_cast<int>(particles.size()); }

    bool playOnEnable = true;
    bool emitting = true; ///< While false it plays on but throws nothing.
    int burst = 0; ///< Particles at the start of each round.
    float rate = 0; ///< Particles a second.
    float duration = 1; ///< Of a round. A lone burst is over at once.
    bool loop = false;
    float delay = 0;
    bool prewarm = false; ///< Starts as if it had been playing for a particle's life.
    int maxParticles = 500;
    bool realTime = false; ///< Goes on while the game is paused.
    Ending whenDone = Ending::Stay; ///< What becomes of the object once the last particle is gone.

    Shape shape = Shape::Square;
    bool worldSpace = true; ///< Otherwise particles move with the object.
    Vec3 box{0}; ///< The size of the box in which they start.
    float radius = 0; ///< They start this far along their direction.
    float cone = 180; ///< The most degrees between their direction and the z axis.
    Spread life{1};
    Spread speed{1};
    Spread size{0.1f};
    Spread spin{0}; ///< Degrees a second. A particle that spins starts at any angle.
    float gravity = 0; ///< Metres a second squared, downwards.
    float drag = 0; ///< The share of the launch speed lost, a second.
    float stretch = 0.05f; ///< A streak is as long as this many seconds of its flight.
    Ramp<Color> color; ///< Each particle picks one place of it.
    Ramp<Color> colorOverLife;
    Ramp<float> sizeOverLife{1};

protected:
    const Material& UsualMaterial() const override;

private:
    /// Only what it was born with: its place at any age follows from that, so an undrawn frame costs next to nothing.
    struct Particle {
        Vec3 origin, velocity;
        Color color;
        float age, life, size, angle, spin;
    };

    void Begin();
    void Advance(float seconds);
    void Launch(Vec3 from, float age);
    void AddParticle(DrawList& list, const Particle& particle) const;

    std::vector<Particle> particles;
    Vec3 lastPosition{0};
    float clock = 0; ///< Seconds since `Play`, less the delay.
    float owed = 0; ///< The part of a particle that the rate has gathered.
    int rounds = 0; ///< Begun so far.
    bool playing = false;
    bool advanced = false; ///< Since `Play`.
};
