/*
 * Plays interface sounds and music, and shows how loud a sound is. Static calls reach the
 * controller and the music container through their instance pointers and do nothing while there is
 * none. The controller uses one source for both single sounds and loops; music has a separate
 * source beside its container. Buttons choose one event each and send their clip to the controller
 * when it happens.
 */
#include "game/ui/sound/interface_sound_controller.h"

#include "game/core/events.h"
#include "platform/audio/sound.h"
#include "platform/base/random.h"
#include "platform/scene/scenes.h"
#include "platform/storage/preferences.h"
#include "platform/widgets/button.h"
#include "platform/widgets/sprite.h"

void InterfaceSoundController::PlaySound(SoundClip clip)
{
    // An empty clip is ignored here, so the other overloads and callers can pass one on without a
    // check.
    if (instance && clip)
        instance->primaryAudio->PlayOneShot(clip);
}

void InterfaceSoundController::PlaySound(std::string_view name)
{
    PlaySound(name.empty() ? SoundClip() : SoundClip::Get(name));
}

void InterfaceSoundController::PlayButtonClickSound()
{
    PlaySound(instance ? instance->_soundButtonClick : SoundClip());
}

void InterfaceSoundController::StartLoopSound(SoundClip clip, float volumeCoef)
{
    if (!instance)
        return;
    SoundSource& source = *instance->primaryAudio;
    // Playback ends before the clip and the loop flag are exchanged, so a loop already running is
    // replaced by the new one.
    source.Stop();
    source.loop = true;
    source.clip = clip;
    source.volume = Sound::Volume() * volumeCoef;
    source.Play();
}

void InterfaceSoundController::StopLoopSound()
{
    if (!instance)
        return;
    SoundSource& source = *instance->primaryAudio;
    source.Stop();
    source.loop = false;
    source.clip = {};
}

void InterfaceSoundController::StopLoopSoundWithFade(float fadeSpeed)
{
    // While a fade is set, further calls are ignored; a second one would take the half-lowered
    // volume for the full one.
    if (instance && !instance->fading)
        instance->fading = instance->Run(instance->FadeOut(fadeSpeed));
}

void InterfaceSoundController::Describe(Fields& fields) { fields.Add("_soundButtonClick", _soundButtonClick); }

void InterfaceSoundController::OnCreate()
{
    instance = this;
    primaryAudio = Get<SoundSource>();
    Events::OnMatchAbandoned.Subscribe(this, [this] { primaryAudio->Stop(); });
}

Routine InterfaceSoundController::FadeOut(float fadeSpeed)
{
    const float volume = primaryAudio->volume;
    for (float share = 1; share > 0;) {
        primaryAudio->volume = volume * share;
        // Despite its name, fadeSpeed works as a length in seconds: with 2, the share falls from 1
        // to 0 in two seconds, and a larger value fades more slowly.
        share -= Time::Delta() / fadeSpeed;
        co_await NextFrame();
    }
    StopLoopSound();
    // Restored only after the stop; the other way round, the loop could be heard at full volume
    // again. Later sounds then start from the old level.
    primaryAudio->volume = volume;
}

void MusicTrack::Describe(Fields& fields)
{
    fields.Add("trackName", trackName);
    fields.Add("clip", clip);
}

void MusicContainer::PlayTrack(std::string_view nameOfTrack)
{
    if (!instance)
        return;
    SoundSource& source = *instance->Get<SoundSource>();
    const SoundClip clip = GetMusic(nameOfTrack);
    // The exchange returns the previous clip, so only a different track stops the source. Asking
    // for the track that is already playing lets it run on without a break.
    if (std::exchange(source.clip, clip) != clip)
        source.Stop();
    SetMusicEnabled(Preferences::GetBool("SettingsMusic", true));
}

void MusicContainer::SetMusicEnabled(bool state)
{
    if (!instance)
        return;
    SoundSource& source = *instance->Get<SoundSource>();
    // An unknown track name leaves the source without a clip, which ends in silence here. Music
    // that is already playing is not started again.
    if (!state || !source.clip)
        source.Stop();
    else if (!source.IsPlaying())
        source.Play();
}

SoundClip MusicContainer::GetMusic(std::string_view name)
{
    // Without an instance the loop runs over an empty list and the result is an empty clip. Of two
    // tracks with one name, the first is taken.
    for (const Track& track : instance ? instance->tracks : std::vector<Track>()) {
        if (track.trackName == name)
            return track.clip;
    }
    return {};
}

void MusicContainer::Describe(Fields& fields) { fields.Add("tracks", tracks); }

// The scene's name serves as the track name, so a scene with no such track falls silent.
void AddMusic::OnCreate() { MusicContainer::PlayTrack(Scenes::ActiveName()); }

void UIPlaySoundButton::Play() { InterfaceSoundController::PlaySound(audioClip); }

void UIPlaySoundButton::Describe(Fields& fields)
{
    fields.Add("audioClip", audioClip);
    fields.Add("trigger", trigger);
    fields.Action("Play", &UIPlaySoundButton::Play);
}

// Enabling and disabling do not ask Listens, so these two triggers work without a Button.
void UIPlaySoundButton::OnEnable() { PlayOn(Trigger::OnEnable); }

void UIPlaySoundButton::OnDisable() { PlayOn(Trigger::OnDisable); }

void UIPlaySoundButton::OnClick()
{
    if (Listens())
        PlayOn(Trigger::OnClick);
}

void UIPlaySoundButton::OnHover(bool over) { Switch(over, Trigger::OnMouseOver, Trigger::OnMouseOut); }

void UIPlaySoundButton::OnPress(bool pressed) { Switch(pressed, Trigger::OnPress, Trigger::OnRelease); }

void UIPlaySoundButton::OnSelect(bool selected)
{
    // Losing the selection counts as the pointer leaving; gaining it plays nothing.
    if (!selected)
        OnHover(false);
}

bool UIPlaySoundButton::Listens() const { return Enabled() && Get<Button>(); }

void UIPlaySoundButton::PlayOn(Trigger event)
{
    if (trigger == event)
        Play();
}

void UIPlaySoundButton::Switch(bool on, Trigger whenOn, Trigger whenOff)
{
    // Keeps a repeated event from playing the sound again. With OnMouseOver, the first "over"
    // plays, a second one returns here, and leaving only resets the flag. Hover and press can
    // share that flag because a button has just one trigger.
    if (trigger == whenOn && std::exchange(mIsOver, on) == on)
        return;
    if (Listens())
        PlayOn(on ? whenOn : whenOff);
}

void AudioClipLoudness::Play()
{
    audioSource->clip = Random::Element(clipsForPlay);
    audioSource->Play();
}

void AudioClipLoudness::Describe(Fields& fields)
{
    fields.Add("playOnEnable", playOnEnable);
    fields.Add("testObject", testObject);
    fields.Add("clipsForPlay", clipsForPlay);
    fields.Add("updateStep", updateStep);
    fields.Add("sampleDataLength", sampleDataLength);
    fields.Add("lowerLimit", lowerLimit);
    fields.Action("Play", &AudioClipLoudness::Play);
}

void AudioClipLoudness::OnEnable()
{
    if (playOnEnable)
        Play();
}

void AudioClipLoudness::OnUpdate()
{
    currentUpdateTime += Time::Delta();
    // Silence sets the loudness to 0 at once, while a playing sound is measured only every
    // updateStep seconds and keeps its last value in between.
    if (!audioSource->IsPlaying()) {
        clipLoudness = 0;
    } else if (currentUpdateTime >= updateStep) {
        currentUpdateTime = clipLoudness = 0;
        for (float sample : audioSource->SamplesAhead(sampleDataLength))
            clipLoudness += std::abs(sample) / static_cast<float>(sampleDataLength) * 10;
    }
    // The picture and testObject take turns, and a loudness equal to the limit still counts as
    // quiet.
    Get<TextureWidget>()->SetEnabled(clipLoudness <= lowerLimit);
    testObject->SetActive(clipLoudness > lowerLimit);
}
