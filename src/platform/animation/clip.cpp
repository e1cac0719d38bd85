/*
 * Reads clip XML into ClipData, samples its tracks and sends its events. ClipReader settles the
 * clip's length first, because keys without times and included clips are stretched to it, and then
 * takes the children in order. Clip::Find keeps each result, so a Clip is just a pointer to shared
 * data. While playing, ClipTrack::At gives one track's value at a time, and SendClipEvents finds
 * the events that a step has passed.
 */
#include "platform/animation/clip.h"

#include "platform/animation/rig.h"
#include "platform/base/resources.h"

#include <algorithm>

namespace {

// Must stand in the order of Channel, since ReadTrack casts an index in this list to one.
constexpr std::string_view channelNames[channelCount] = {"position", "rotation", "scale", "active", "alpha"};
// Ends the recursion when clips include each other; a plain chain of includes that goes deeper is
// refused too.
constexpr int maxIncludeDepth = 8;

/// Keys without times get 0..1, to be stretched over the clip.
std::vector<ClipTrack::Key> ParseKeys(std::string_view text)
{
    const std::vector<std::string_view> items = ParseList(text, ';');
    // One colon anywhere makes the whole text timed, and then each key needs its own time.
    const bool timed = text.find(':') != std::string_view::npos;
    std::vector<ClipTrack::Key> keys;
    for (std::string_view item : items) {
        // Three keys get 0, 0.5 and 1. The lower bound of 1 keeps a single key from dividing 0 by
        // 0; it gets 0.
        ClipTrack::Key key{static_cast<float>(keys.size()) / std::max(1.f, items.size() - 1.f), {}};
        const std::vector<std::string_view> halves = ParseList(item, ':');
        if (halves.size() != (timed ? 2u : 1u))
            throw std::invalid_argument("either every key is \"seconds: value\", or none is");
        if (timed)
            ParseValue(halves.front(), key.time);
        ParseValue(halves.back(), key.value);
        // Equal times are allowed and make a jump, as ClipTrack::At goes on from the last key at
        // that time.
        if (!keys.empty() && key.time < keys.back().time)
            throw std::invalid_argument("key times must rise");
        keys.push_back(key);
    }
    if (keys.empty())
        throw std::invalid_argument("no keys");
    return keys;
}

std::vector<ClipTrack::Key> ReadKeys(const XmlElement& track, std::string_view channel)
{
    const std::string text = track.Get(channel);
    try {
        return ParseKeys(text);
    } catch (const std::exception& fault) {
        track.Fail(std::string(channel) + ": " + fault.what());
    }
}

class ClipReader {
public:
    ClipReader(const XmlElement& element, int depth) : depth(depth)
    {
        element.AllowOnly({"name", "length", "loop"});
        clip.loop = element.Get("loop", false);
        // Must come before the children are read: ReadTrack and ReadInclude scale by it.
        clip.length = element.Has("length") ? element.Get<float>("length") : NaturalLength(element);
        // Written this way round so that NaN is refused as well.
        if (!(clip.length > 0))
            element.Fail("the length must be above 0");
        for (const XmlElement& child : element.children) {
            if (child.name == "Track")
                ReadTrack(child);
            else if (child.name == "Event")
                ReadEvent(child);
            else if (child.name == "Include")
                ReadInclude(child);
            else
                child.Fail("expected Track, Event or Include");
        }
    }

    ClipData clip;

private:
    static bool IsTimed(const XmlElement& track, std::string_view channel)
    {
        return track.Get(channel, "").find(':') != std::string::npos;
    }

    // The latest moment that is given in seconds: an event at 0.8 beside a track whose last key is
    // at 1.2 gives 1.2. Keys without times say nothing about length and are passed over. If
    // nothing has a time above 0, the clip lasts 1 second.
    float NaturalLength(const XmlElement& element) const
    {
        float length = 0;
        for (const XmlElement& child : element.children) {
            if (child.name == "Include")
                length = std::max(length, Included(child).length);
            length = std::max(length, child.Get("at", 0.f));
            for (std::string_view channel : channelNames) {
                if (IsTimed(child, channel))
                    length = std::max(length, ReadKeys(child, channel).back().time);
            }
        }
        return length > 0 ? length : 1;
    }

    ClipData Included(const XmlElement& include) const
    {
        include.AllowOnly({"clip"});
        const XmlElement* other = Resources::Find("clips", include.Get("clip"));
        if (!other || depth >= maxIncludeDepth)
            include.Fail(other ? "clips include each other" : "there is no clip " + include.Get("clip"));
        // Read afresh one level deeper and not taken from the cache of Clip::Find, so that the
        // depth is counted along the chain.
        return ClipReader(*other, depth + 1).clip;
    }

    void Put(ClipTrack track, float stretch)
    {
        for (ClipTrack::Key& key : track.keys)
            key.time *= stretch;
        // One track for each bone and channel, and the later one wins. A Track after an Include
        // therefore replaces the included one, and an Include after a Track does the reverse.
        std::erase_if(
            clip.tracks, [&](const ClipTrack& old) { return old.bone == track.bone && old.channel == track.channel; });
        clip.tracks.push_back(std::move(track));
    }

    void ReadTrack(const XmlElement& element)
    {
        element.AllowOnly({"bone", "ease", "absolute", "position", "rotation", "scale", "active", "alpha"});
        const std::string bones = element.Get("bone", ".");
        for (int i = 0; i < channelCount; ++i) {
            if (!element.Has(channelNames[i]))
                continue;
            ClipTrack track{{}, static_cast<Channel>(i), element.Get("ease", ClipTrack::Ease::Smooth),
                element.Get("absolute", false), ReadKeys(element, channelNames[i])};
            // Being active has no values in between, so the written ease does not matter here.
            if (track.channel == Channel::Active)
                track.ease = ClipTrack::Ease::Step;
            for (std::string_view bone : ParseList(bones)) {
                track.bone = bone;
                // Put takes a copy, so each bone's keys are stretched once. Timed keys are in
                // seconds already; the others run 0..1, so in a clip of 2 seconds a key at 0.5
                // moves to 1.
                Put(track, IsTimed(element, channelNames[i]) ? 1 : clip.length);
            }
        }
    }

    void ReadEvent(const XmlElement& element)
    {
        element.AllowOnly({"at", "send", "argument"});
        clip.events.push_back({element.Get<float>("at"), element.Get("send"), element.Get("argument", "")});
    }

    void ReadInclude(const XmlElement& element)
    {
        const ClipData other = Included(element);
        // The included clip fills this one: 2 seconds inside a clip of 3 are stretched by 1.5, and
        // its key or event at 1 moves to 1.5. Events are added to those already there and replace
        // none.
        const float stretch = clip.length / other.length;
        for (const ClipTrack& track : other.tracks)
            Put(track, stretch);
        for (const ClipData::Event& event : other.events)
            clip.events.push_back({event.time * stretch, event.action, event.argument});
    }

    int depth;
};

// A curve that passes through `from` at t = 0 and `to` at t = 1; the outer two points only shape
// the slopes.
Vec3 CatmullRom(Vec3 before, Vec3 from, Vec3 to, Vec3 after, float t)
{
    const Vec3 square = before * 2 - from * 5 + to * 4 - after, cube = (from - to) * 3 + after - before;
    return from + (to - before + (square + cube * t) * t) * (t / 2);
}

} // namespace

Vec3 ClipTrack::At(float time) const
{
    // Finds the first key later than `time`. Before the first key and after the last, the nearest
    // value holds.
    std::size_t next = 0;
    while (next < keys.size() && keys[next].time <= time)
        ++next;
    if (next == 0 || next == keys.size())
        return next == 0 ? keys.front().value : keys.back().value;

    const Vec3 from = keys[next - 1].value, to = keys[next].value;
    // The two times differ here, as the earlier is at most `time` and the later is above it, even
    // where keys share a time.
    const float t = InverseLerp(keys[next - 1].time, keys[next].time, time);
    switch (ease) {
    case Ease::Smooth: return Lerp(from, to, t * t * (3 - 2 * t));
    case Ease::Linear: return Lerp(from, to, t);
    case Ease::In: return Lerp(from, to, t * t);
    case Ease::Out: return Lerp(from, to, t * (2 - t));
    case Ease::Step: return from;
    case Ease::Spline: break;
    }
    // At either end the missing neighbour is replaced by the end key itself.
    return CatmullRom(
        keys[next < 2 ? 0 : next - 2].value, from, to, keys[std::min(next + 1, keys.size() - 1)].value, t);
}

void SendClipEvents(Clip clip, float from, float to, bool loop, Ref<SceneObject> receiver)
{
    if (!clip)
        return;
    const float length = clip.Length();
    for (const ClipData::Event& event : clip.Data().events) {
        // For a loop, the event's first time at or after `from`. With length 1, an event at 0.2
        // and a step from 0.9 to 1.3, it is due at 1.2. It goes out once in a call, however many
        // rounds the step covers.
        const float due = event.time + (loop ? std::max(0.f, std::ceil((from - event.time) / length)) * length : 0);
        // `to` is left out, so an event on the border of two steps is sent by the second alone.
        // The receiver is tested for each event, as the action before it may have run code.
        if (from <= due && due < to && receiver)
            receiver->Send(event.action, event.argument);
    }
}

Clip Clip::Find(std::string_view resource)
{
    // Clip handles point into this map, so entries must stay; growth does not move them. A clip
    // that fails to read is not stored.
    static std::unordered_map<const XmlElement*, ClipData> loaded;
    const XmlElement* element = Resources::Find("clips", resource);
    if (!element)
        return {};
    auto found = loaded.find(element);
    if (found == loaded.end()) {
        found = loaded.emplace(element, ClipReader(*element, 0).clip).first;
        // Without a slash, rfind gives npos, and adding 1 wraps to 0: the whole name is kept.
        found->second.name = resource.substr(resource.rfind('/') + 1);
    }
    Clip clip;
    clip.data = &found->second;
    return clip;
}

Clip Clip::Get(std::string_view resource)
{
    if (const Clip clip = Find(resource))
        return clip;
    throw std::invalid_argument("there is no clip " + std::string(resource));
}

std::string Clip::Name() const { return data ? data->name : std::string(); }
float Clip::Length() const { return data ? data->length : 0; }
bool Clip::Loops() const { return data && data->loop; }

void ParseValue(std::string_view resource, Clip& clip) { clip = resource == "none" ? Clip() : Clip::Get(resource); }
