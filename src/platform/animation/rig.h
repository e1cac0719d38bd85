#pragma once

#include "platform/animation/clip.h"
#include "platform/scene/component.h"

#include <array>
#include <unordered_map>

enum class Channel { Position, Rotation, Scale, Active, Alpha };
inline constexpr int channelCount = 5;

/// The keys of one channel of one bone.
struct ClipTrack {
    enum class Ease { Smooth, Linear, In, Out, Step, Spline };

    struct Key {
        float time;
        Vec3 value;
    };

    std::string bone;
    Channel channel = Channel::Position;
    Ease ease = Ease::Smooth;
    bool absolute = false;
    std::vector<Key> keys; ///< At least one, by rising time.

    Vec3 At(float time) const;
};

struct ClipData {
    struct Event {
        float time;
        std::string action, argument;
    };

    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<ClipTrack> tracks;
    std::vector<Event> events;
};

/// Sends the clip's events from `from` up to `to`. Both are seconds since it started, not wrapped.
void SendClipEvents(Clip clip, float from, float to, bool loop, Ref<SceneObject> receiver);

/// Mixes clips into a pose for the objects below a root. A frame is: `Add` for each clip of a layer, `EndLayer`, the
/// same for the higher layers, and `Apply`.
class Rig {
public:
    explicit Rig(Ref<SceneObject> root) : root(root) {}

    /// Where a layer's weights add up to less than 1, the layers below show through.
    void Add(Clip clip, float time, float weight);
    void EndLayer(bool additive = false);
    /// What was moved by the last pose and is not by this one goes back to rest.
    void Apply();

private:
    /// A channel's value: a quaternion, or a vector or number in the first components.
    using Value = std::array<float, 4>;

    struct Mix {
        Value rest{}, sum{}, pose{};
        float weight = 0;
        bool hasRest = false, posed = false, wasPosed = false;
    };

    struct Bone {
        std::string name;
        Ref<SceneObject> object;
        std::array<Mix, channelCount> channels;
    };

    const std::vector<std::size_t>& BonesOf(Clip clip);
    std::size_t BoneNamed(const std::string& name);

    Ref<SceneObject> root;
    std::vector<Bone> bones;
    std::unordered_map<const ClipData*, std::vector<std::size_t>> bonesOfTracks;
};
