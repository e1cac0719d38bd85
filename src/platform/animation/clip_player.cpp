/*
 * Advances the enabled Animated components once in each animation phase, and implements
 * ClipPlayer, which poses bones from a list of named clips. Enabling a component puts it on the
 * system's list and disabling takes it off. Play, CrossFade and the queue only choose an index
 * into the clip list; Advance moves the time, blends the old clip with the new, applies the pose
 * and sends events. Playbacks and the queue hold such indices, so entries must not be removed or
 * reordered while they are in use.
 */
#include "platform/animation/clip_player.h"

#include "platform/animation/rig.h"
#include "platform/base/resources.h"
#include "platform/scene/world.h"

#include <algorithm>

namespace {

class AnimationSystem final : public System {
public:
    void OnPhase(Phase phase) override
    {
        if (phase != Phase::Animation)
            return;
        // Works on a copy, because Advance can run code that enables or disables players and so
        // changes the list. The test below passes over those that stopped being live meanwhile.
        for (const Ref<Animated>& player : std::vector(players)) {
            if (player && player->IsLive())
                RunGuarded(player.Pointer(), "animation",
                    [&] { player->Advance(player->realTime ? Time::RealDelta() : Time::Delta()); });
        }
    }

    std::vector<Ref<Animated>> players;
};

} // namespace

Animated::Animated() = default;
Animated::~Animated() = default;

void Animated::OnEnable() { World::Use<AnimationSystem>().players.emplace_back(this); }
void Animated::OnDisable() { std::erase(World::Use<AnimationSystem>().players, Ref<Animated>(this)); }

Rig& Animated::Bones()
{
    // Made at the first use and then kept, as it remembers the bones' rest values between frames.
    if (!rig)
        rig = std::make_unique<Rig>(&Object());
    return *rig;
}

void ParseValue(std::string_view text, ClipPlayer::Entries& entries)
{
    // A spare player applies the rules of AddClip, so a repeated name replaces the earlier entry.
    // `entries` changes only once the whole text has been read.
    ClipPlayer collector;
    for (std::string_view item : ParseList(text)) {
        // "fire=guns/rifle/shot" is listed as "fire"; without the "fire=" it goes by the clip's
        // own name, "shot".
        const std::vector<std::string_view> halves = ParseList(item, '=');
        if (item.ends_with('*')) {
            const std::vector<std::string> names = Resources::Names("clips", item.substr(0, item.size() - 1));
            if (names.empty())
                throw std::invalid_argument("there are no clips " + std::string(item));
            for (const std::string& name : names)
                collector.AddClip(Clip::Get(name).Name(), Clip::Get(name));
        } else if (!halves.empty()) {
            const Clip clip = Clip::Get(halves.back());
            collector.AddClip(halves.size() > 1 ? std::string(halves.front()) : clip.Name(), clip);
        }
    }
    entries = std::move(collector.clips);
}

void ClipPlayer::Describe(Fields& fields)
{
    fields.Add("clips", clips);
    fields.Add("play", play);
    fields.Add("realTime", realTime);
    fields.Action("Play", &ClipPlayer::Restart);
    fields.Action("Stop", &ClipPlayer::Stop);
}

int ClipPlayer::IndexOf(std::string_view name) const
{
    // An empty name becomes `play`; if that is empty too, the loop takes the first entry. A `play`
    // that is not in the list gives -1, not the first.
    if (name.empty())
        name = play;
    for (std::size_t i = 0; i < clips.list.size(); ++i) {
        if (name.empty() || clips.list[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

std::vector<std::string> ClipPlayer::ClipNames() const
{
    std::vector<std::string> names;
    for (const Entry& entry : clips.list)
        names.push_back(entry.name);
    return names;
}

// The empty name is ruled out here, since IndexOf would turn it into the default clip.
bool ClipPlayer::Has(std::string_view name) const { return !name.empty() && IndexOf(name) >= 0; }

void ClipPlayer::AddClip(std::string name, Clip clip)
{
    // Replaces in place or appends, so indices already held stay valid. A replaced entry loses its
    // speed and loop settings.
    Entry& entry = Has(name) ? clips.list[IndexOf(name)] : clips.list.emplace_back();
    entry = {std::move(name), clip, 1, clip.Loops()};
}

float ClipPlayer::Length(std::string_view name) const
{
    const int index = IndexOf(name);
    return index < 0 ? 0 : clips.list[index].clip.Length();
}

float ClipPlayer::Speed(std::string_view name) const
{
    const int index = IndexOf(name);
    return index < 0 ? 1 : clips.list[index].speed;
}

void ClipPlayer::SetSpeed(std::string_view name, float speed)
{
    // An infinite or NaN speed would spoil the playback time for good.
    if (const int index = IndexOf(name); index >= 0 && std::isfinite(speed))
        clips.list[index].speed = speed;
}

void ClipPlayer::SetLoop(std::string_view name, bool loop)
{
    if (const int index = IndexOf(name); index >= 0)
        clips.list[index].loop = loop;
}

void ClipPlayer::Start(int index, float fade)
{
    // The clip that was current fades out from where it is; without a fade it is dropped. `index`
    // must be valid.
    fading = fade > 0 ? current : Playback{};
    fadeSeconds = fade;
    faded = 0;
    const Entry& entry = clips.list[index];
    // A clip that runs backwards starts at its end.
    current = {index, entry.speed < 0 ? entry.clip.Length() : 0};
}

bool ClipPlayer::Play(std::string_view name) { return CrossFade(name, 0); }

bool ClipPlayer::Restart(std::string_view name)
{
    // Stop clears the current index, without which Play would see the same clip and let it run on.
    // An unknown name stops nothing.
    if (IndexOf(name) >= 0)
        Stop();
    return Play(name);
}

bool ClipPlayer::CrossFade(std::string_view name, float seconds)
{
    const int index = IndexOf(name);
    if (index < 0)
        return false;
    // Comes after the name check, so an unknown name leaves the queue alone, but a clip that is
    // already playing still empties it.
    queue.clear();
    if (index != current.index)
        Start(index, seconds);
    return true;
}

void ClipPlayer::PlayQueued(std::string_view name)
{
    if (!IsPlaying())
        Play(name);
    else if (const int index = IndexOf(name); index >= 0)
        queue.push_back(index);
}

void ClipPlayer::Stop()
{
    current = fading = {};
    queue.clear();
}

bool ClipPlayer::IsPlaying(std::string_view name) const
{
    return current.index >= 0 && (name.empty() || clips.list[current.index].name == name);
}

std::string ClipPlayer::Playing() const { return current.index >= 0 ? clips.list[current.index].name : std::string(); }

void ClipPlayer::Advance(float seconds)
{
    if (current.index < 0)
        return;
    const auto pose = [&](Playback& playback, float weight) {
        if (playback.index < 0)
            return;
        const Entry& entry = clips.list[playback.index];
        // The stored time may run past the end for now, as the end test and the events need it
        // unwrapped; only the pose uses the wrapped one.
        playback.time += seconds * entry.speed;
        Bones().Add(entry.clip, entry.loop ? Repeat(playback.time, entry.clip.Length()) : playback.time, weight);
    };
    faded += seconds;
    // With a fade of 0.4 seconds, 0.1 in, the new clip weighs 0.25 and the old 0.75. At 1 the old
    // one weighs 0, and Rig::Add skips it.
    const float share = faded < fadeSeconds ? faded / fadeSeconds : 1;
    // A copy, because the code run by Apply or by an event may change the list.
    const Entry playing = clips.list[current.index];
    const float from = current.time;
    pose(fading, 1 - share);
    pose(current, share);
    const float to = current.time;

    const bool ended = !playing.loop && (playing.speed < 0 ? to <= 0 : to >= playing.clip.Length());
    // The next state is settled before Apply and the events, so that a clip started from their
    // code is not overwritten. The last pose has been added already and stays after Stop.
    if (ended && queue.empty()) {
        Stop();
    } else if (ended) {
        Start(queue.front(), 0);
        queue.erase(queue.begin());
    } else if (playing.loop) {
        current.time = Repeat(to, playing.clip.Length());
    }
    // After Apply only local values are used, since switching objects may run code that destroys
    // this player.
    const Ref<SceneObject> receiver = &Object();
    Bones().EndLayer();
    Bones().Apply();
    // A clip that has ended sends up to infinity, or an event exactly at its end would be missed,
    // `to` being left out. Backwards, `to` is below `from` and no event is sent.
    SendClipEvents(playing.clip, from, ended && playing.speed > 0 ? infinity : to, playing.loop, receiver);
}

void ClipPlayer::OnEnable()
{
    Animated::OnEnable();
    // A step of 0 shows the first pose at once. An event at 0 waits for the next step, as this one
    // covers no time.
    if (!play.empty() && !IsPlaying() && Play(play))
        Advance(0);
}

void ClipPlayer::OnDisable()
{
    Animated::OnDisable();
    Stop();
}
