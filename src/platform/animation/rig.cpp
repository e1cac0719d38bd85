/*
 * Blends clips and writes the result to the objects under a root. For a frame, Add sums weighted
 * samples for each bone and channel, EndLayer folds the sums into the pose of the layers below,
 * and Apply writes the pose out. Each channel remembers the value that it had before its first
 * sample, its rest, on which relative keys build and to which it returns when nothing poses it.
 * Every channel is handled as four floats, so that one piece of code can mix them all.
 */
#include "platform/animation/rig.h"

#include "platform/widgets/widget.h"

namespace {

using Value = std::array<float, 4>;

Value Pack(Vec3 v) { return {v.x, v.y, v.z, 0}; }
Value Pack(Quat q) { return {q.x, q.y, q.z, q.w}; }
Vec3 AsVector(const Value& v) { return {v[0], v[1], v[2]}; }
// Weighted sums of quaternions are not of length 1, so they are normalized here.
Quat AsRotation(const Value& v) { return Normalized(Quat{v[0], v[1], v[2], v[3]}); }

Value Read(const SceneObject& object, Channel channel)
{
    switch (channel) {
    case Channel::Position: return Pack(object.LocalPosition());
    case Channel::Rotation: return Pack(object.LocalRotation());
    case Channel::Scale: return Pack(object.LocalScale());
    case Channel::Active: return {object.IsActiveSelf() ? 1.f : 0.f};
    case Channel::Alpha: break;
    }
    const Ref<WidgetRect> widget = object.Get<WidgetRect>();
    // An object without a widget counts as opaque, and Write ignores alpha for it.
    return {widget ? widget->Alpha() : 1.f};
}

void Write(SceneObject& object, Channel channel, const Value& value)
{
    switch (channel) {
    case Channel::Position: return object.SetLocalPosition(AsVector(value));
    case Channel::Rotation: return object.SetLocalRotation(AsRotation(value));
    case Channel::Scale: return object.SetLocalScale(AsVector(value));
    // A blend cannot switch an object halfway, so it turns at one half.
    case Channel::Active: return object.SetActive(value[0] >= 0.5f);
    case Channel::Alpha: break;
    }
    if (const Ref<WidgetRect> widget = object.Get<WidgetRect>())
        widget->SetAlpha(value[0]);
}

// Keys are relative to rest unless the track is absolute: rotation turns on from it, position adds
// and scale multiplies, so rest scale 2 with key 1.5 gives 3. Active and alpha are taken as they
// are.
Value Sample(const ClipTrack& track, float time, const Value& rest)
{
    const Vec3 key = track.At(time);
    if (track.channel == Channel::Rotation)
        return Pack(track.absolute ? Quat::Euler(key) : AsRotation(rest) * Quat::Euler(key));
    if (track.channel == Channel::Position && !track.absolute)
        return Pack(AsVector(rest) + key);
    if (track.channel == Channel::Scale && !track.absolute)
        return Pack(AsVector(rest) * key);
    return Pack(key);
}

/// A quaternion and its negative are the same turn, so the one nearer to the sum is added.
void Accumulate(Value& sum, const Value& value, float weight, Channel channel)
{
    const float alignment = sum[0] * value[0] + sum[1] * value[1] + sum[2] * value[2] + sum[3] * value[3];
    if (channel == Channel::Rotation && alignment < 0)
        weight = -weight;
    for (std::size_t i = 0; i < sum.size(); ++i)
        sum[i] += value[i] * weight;
}

/// `below`, moved by as much as `layer` differs from `rest`.
Value Layered(const Value& below, const Value& layer, const Value& rest, Channel channel)
{
    // Takes the turn from rest to layer and applies it to `below`. The other channels do the same
    // by sums: below 5, layer 3 and rest 2 give 6.
    if (channel == Channel::Rotation)
        return Pack(AsRotation(below) * AsRotation(rest).Inverse() * AsRotation(layer));
    return Pack(AsVector(below) + AsVector(layer) - AsVector(rest));
}

} // namespace

std::size_t Rig::BoneNamed(const std::string& name)
{
    for (std::size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].name == name)
            return i;
    }
    const bool isPath = name.find('/') != std::string::npos;
    // "." is the root, a name with a slash is a path from it, and a plain name is searched among
    // all descendants. A bone that is not found is stored too, so it is not searched again; Add
    // skips it.
    bones.push_back({name, name == "." ? root : isPath ? root->FindChild(name) : root->FindDescendant(name), {}});
    return bones.size() - 1;
}

const std::vector<std::size_t>& Rig::BonesOf(Clip clip)
{
    // The list runs parallel to the clip's tracks, which Add relies on when it uses one index for
    // both.
    const auto [found, isNew] = bonesOfTracks.try_emplace(&clip.Data());
    if (isNew) {
        for (const ClipTrack& track : clip.Data().tracks)
            found->second.push_back(BoneNamed(track.bone));
    }
    return found->second;
}

void Rig::Add(Clip clip, float time, float weight)
{
    if (!clip || !(weight > 0))
        return;
    const std::vector<std::size_t>& indices = BonesOf(clip);
    for (std::size_t i = 0; i < indices.size(); ++i) {
        const ClipTrack& track = clip.Data().tracks[i];
        Bone& bone = bones[indices[i]];
        if (!bone.object)
            continue;
        Mix& mix = bone.channels[static_cast<std::size_t>(track.channel)];
        // Read once, before this rig first writes the channel. Read later, it would hold an
        // animated value, and relative keys would pile up.
        if (!std::exchange(mix.hasRest, true))
            mix.rest = Read(*bone.object, track.channel);
        Accumulate(mix.sum, Sample(track, time, mix.rest), weight, track.channel);
        mix.weight += weight;
    }
}

void Rig::EndLayer(bool additive)
{
    for (Bone& bone : bones) {
        for (std::size_t i = 0; i < channelCount; ++i) {
            Mix& mix = bone.channels[i];
            if (mix.weight == 0)
                continue;
            const auto channel = static_cast<Channel>(i);
            const Value below = mix.posed ? mix.pose : mix.rest;
            // Weight short of 1 is filled from below: position 4 at weight 0.25 over 8 gives 1 + 6
            // = 7. An additive layer is filled with rest, which adds no movement.
            if (mix.weight < 1)
                Accumulate(mix.sum, additive ? mix.rest : below, 1 - mix.weight, channel);
            mix.pose = additive ? Layered(below, mix.sum, mix.rest, channel) : mix.sum;
            mix.posed = true;
            // Cleared for the next layer; a channel that it does not touch keeps the pose so far.
            mix.sum = {};
            mix.weight = 0;
        }
    }
}

void Rig::Apply()
{
    struct Switch {
        Ref<SceneObject> object;
        Value value;
    };
    // Holds its own references and values, so the last loop needs nothing of the rig.
    std::vector<Switch> switches;
    for (Bone& bone : bones) {
        for (std::size_t i = 0; i < channelCount; ++i) {
            Mix& mix = bone.channels[i];
            const auto channel = static_cast<Channel>(i);
            const Value& value = mix.posed ? mix.pose : mix.rest;
            // A channel that was posed last time but not now is written once more, with its rest
            // value, and then left to other code.
            if (bone.object && (mix.posed || mix.wasPosed)) {
                if (channel == Channel::Active)
                    switches.push_back({bone.object, value});
                else
                    Write(*bone.object, channel, value);
            }
            mix.wasPosed = std::exchange(mix.posed, false);
        }
    }
    // Last, because switching an object runs hooks that may replace this rig.
    for (const Switch& pending : switches) {
        if (pending.object)
            Write(*pending.object, Channel::Active, pending.value);
    }
}
