/*
 * Turns the XML of a sound into a `SoundRecipe`, a flat list of timed parts, and that into samples
 * when they are first asked for. `Find` keeps what it has read, keyed by element, and a clip is a
 * pointer to it. Reading goes from `ReadRecipe` to `ReadPart` for each child and on to
 * `ReadRound`, where an Include calls `SoundClip::Get`, so `Find` can be entered again while it is
 * still loading.
 */
#include "platform/audio/sound_clip.h"

#include "platform/audio/synthesiser.h"
#include "platform/base/resources.h"

#include <algorithm>
#include <unordered_map>

// Owned by the map in `SoundClip::Find`. Clips hold its address, so an entry must stay in place
// once it has loaded.
struct SoundClip::Data {
    // Empty while the recipe is being read, which is how `Find` notices a sound that includes
    // itself.
    std::string name;
    SoundRecipe recipe;
    std::vector<float> samples;
};

namespace {

using Parts = std::vector<SoundRecipe::Part>;
constexpr float maxSeconds = 300;

// The words are views, so `text` must outlive them. A "|" counts as a blank and can mark bars: "C4
// D4 | E4" is three words.
std::vector<std::string_view> Words(std::string_view text)
{
    std::vector<std::string_view> words;
    constexpr std::string_view blanks = " \t\r\n|";
    for (std::size_t at = text.find_first_not_of(blanks); at != text.npos; at = text.find_first_not_of(blanks, at)) {
        words.push_back(text.substr(at, text.find_first_of(blanks, at) - at));
        at += words.back().size();
    }
    return words;
}

/// Hertz, or a note such as "F#4".
float ParsePitch(std::string_view word)
{
    // A letter's place in this string is its number of semitones above C: D is 2, F is 5, A is 9.
    const std::size_t semitone = std::string_view("C D EF G A B").find(word.substr(0, 1));
    float hertz = 0;
    if (word.size() < 2 || semitone == word.npos) {
        ParseValue(word, hertz);
    } else {
        const int shift = word[1] == '#' ? 1 : word[1] == 'b' ? -1 : 0;
        int octave = 0;
        ParseValue(word.substr(shift == 0 ? 1 : 2), octave);
        // Counted from A4 at 440: "F#4" is 5 + 1 - 9 = -3 semitones, so 440 * 2^(-3/12), about
        // 370; "C5" is an octave up and 9 semitones down, about 523.
        hertz = 440 * std::exp2(static_cast<float>(octave) - 4 + (static_cast<float>(semitone) + shift - 9) / 12);
    }
    // Written as a negation so that a NaN is refused too.
    if (!(hertz > 0) || !std::isfinite(hertz))
        throw std::invalid_argument("a pitch must be above 0");
    return hertz;
}

std::vector<float> ReadPitches(const XmlElement& element, std::string_view attribute)
{
    const std::string text = element.Get(attribute, "");
    std::vector<float> pitches;
    for (std::string_view word : Words(text))
        pitches.push_back(ParsePitch(word));
    return pitches;
}

Tone ReadVoice(const XmlElement& element)
{
    return {.wave = element.Get("wave", Tone::Wave::Sine),
        .pitch = ReadPitches(element, "pitch"),
        .lowpass = ReadPitches(element, "lowpass"),
        .highpass = ReadPitches(element, "highpass"),
        .length = element.Get("length", 0.2f),
        .attack = element.Get("attack", 0.003f),
        .decay = std::max(0.f, element.Get("decay", 2.f)),
        .resonance = element.Get("resonance", 0.f),
        .detune = Clamp(element.Get("detune", 0.f), -0.9f, 1),
        .drive = element.Get("drive", 0.f),
        .vibrato = element.Get("vibrato", Vec2(0)),
        .tremolo = element.Get("tremolo", Vec2(0))};
}

// Each word takes one step: "." is a rest, "-" holds the note before it, and "+" joins the notes
// of a chord. With a step of 0.125, "C4 - . E4" gives C4 at 0 for 0.25 seconds and E4 at 0.375,
// with a span of 0.5.
Parts ReadNotes(const XmlElement& element, float step, float& span)
{
    const std::string text = element.Get("notes");
    const std::vector<std::string_view> words = Words(text);
    const SoundClip drum = element.Get("sound", SoundClip());
    // A transpose of 12 gives a factor of 2. It multiplies the pitch of a tone, or the speed of a
    // sound used as a drum.
    const float shift = std::exp2(element.Get("transpose", 0.f) / 12), ring = element.Get("ring", 0.f);
    Tone tone = ReadVoice(element);
    span = step * static_cast<float>(words.size());

    Parts parts;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (words[i] == "." || words[i] == "-")
            continue;
        const float at = step * static_cast<float>(i);
        // For a drum a word only marks a hit, with "o" a softer one; its pitch is not read.
        if (drum) {
            parts.push_back({.at = at, .volume = words[i] == "o" ? 0.45f : 1, .sound = drum, .speed = shift});
            continue;
        }
        std::size_t steps = 1;
        while (i + steps < words.size() && words[i + steps] == "-")
            ++steps;
        // `ring` lengthens the note but not `span`, so the last notes may sound on into the next
        // round.
        tone.length = step * static_cast<float>(steps) + ring;
        for (std::string_view note : ParseList(words[i], '+')) {
            tone.pitch = {ParsePitch(note) * shift};
            parts.push_back({.at = at, .tone = tone});
        }
    }
    return parts;
}

/// One round of a part's element; `span` is how long that round is.
Parts ReadRound(const XmlElement& element, float step, float& span)
{
    if (element.name == "Include") {
        element.AllowOnly({"at", "volume", "repeat", "every", "sound", "speed"});
        // `at`, `volume`, `repeat` and `every` are allowed here but applied by `ReadPart`, the
        // same way for all kinds of element.
        const SoundRecipe::Part part{
            .sound = SoundClip::Get(element.Get("sound")), .speed = Clamp(element.Get("speed", 1.f), 0.05f, 20)};
        span = part.Length();
        return {part};
    }
    element.AllowOnly(
        {"at", "volume", "repeat", "every", "wave", "pitch", "length", "attack", "decay", "lowpass", "highpass",
            "resonance", "vibrato", "tremolo", "detune", "drive", "notes", "step", "ring", "transpose", "sound"});
    if (element.name == "Notes")
        return ReadNotes(element, element.Get("step", step), span);
    if (element.name != "Tone")
        element.Fail("expected Tone, Notes or Include");
    const Tone tone = ReadVoice(element);
    span = tone.length;
    return {{.tone = tone}};
}

void ReadPart(const XmlElement& element, float step, Parts& parts)
{
    float span = 0;
    Parts round;
    // Parsers throw std::invalid_argument without knowing where the text stood; the element's
    // `Fail` takes over their message.
    try {
        round = ReadRound(element, step, span);
    } catch (const std::invalid_argument& fault) {
        element.Fail(fault.what());
    }
    for (int i = 0; i < element.Get("repeat", 1); ++i) {
        for (SoundRecipe::Part part : round) {
            // Rounds follow one another without a gap unless `every` is given: a span of 0.5 with
            // `at` 1 and `repeat` 3 starts at 1, 1.5 and 2.
            part.at += element.Get("at", 0.f) + element.Get("every", span) * static_cast<float>(i);
            part.volume *= element.Get("volume", 1.f);
            if (!(part.Length() > 0 && part.at >= 0 && part.at + part.Length() < maxSeconds))
                element.Fail("a part must have a length, and lie within five minutes");
            parts.push_back(std::move(part));
        }
    }
}

SoundRecipe ReadRecipe(const XmlElement& element)
{
    element.AllowOnly({"name", "length", "volume", "vary", "echo", "loop", "step"});
    SoundRecipe recipe;
    recipe.volume = Clamp01(element.Get("volume", 0.7f));
    recipe.vary = Clamp(element.Get("vary", 0.f), 0, 0.5f);
    recipe.echo = element.Get("echo", Vec2(0));
    recipe.loop = element.Get("loop", false);
    for (const XmlElement& child : element.children)
        ReadPart(child, element.Get("step", 0.125f), recipe.parts);
    // The sound lasts until its latest part ends, plus three times the echo's first number: a part
    // ending at 1 with an echo of 0.2 gives 1.6. A loop gets no such tail, which would be a gap at
    // each turn.
    for (const SoundRecipe::Part& part : recipe.parts)
        recipe.length = std::max(recipe.length, part.at + part.Length() + (recipe.loop ? 0 : recipe.echo.x * 3));
    // A `length` in the file wins, even if it is shorter than the parts. Without one, a sound that
    // has no parts is left at 0 and refused below.
    recipe.length = element.Get("length", recipe.length);
    if (!(recipe.length > 0 && recipe.length < maxSeconds))
        element.Fail("a sound must have a length, of under five minutes");
    return recipe;
}

} // namespace

SoundClip SoundClip::Find(std::string_view name)
{
    static std::unordered_map<const XmlElement*, Data> loaded;
    const XmlElement* element = Resources::Find("sounds", name);
    if (!element)
        return {};
    const auto [entry, isNew] = loaded.try_emplace(element);
    SoundClip clip;
    // The address is taken before reading, because an Include may add entries to the map. That can
    // invalidate `entry`, but not the address of an element.
    clip.data = &entry->second;
    if (isNew) {
        try {
            *clip.data = {std::string(name), ReadRecipe(*element), {}};
        } catch (...) {
            // Erased by key, as `entry` may be stale by now. Left in place, the nameless entry
            // would make the next `Find` report that the sound includes itself.
            loaded.erase(element);
            throw;
        }
    } else if (clip.data->name.empty()) {
        element->Fail("the sound includes itself");
    }
    return clip;
}

SoundClip SoundClip::Get(std::string_view name)
{
    if (const SoundClip clip = Find(name))
        return clip;
    throw std::invalid_argument("there is no sound " + std::string(name));
}

std::string SoundClip::Name() const { return data ? data->name : std::string(); }
float SoundClip::Length() const { return data ? data->recipe.length : 0; }
float SoundClip::PitchVariation() const { return data ? data->recipe.vary : 0; }

const std::vector<float>& SoundClip::Samples() const
{
    static const std::vector<float> silence;
    // Filled once and then left alone, so the address of the samples stays the same; `Speakers`
    // uses it to recognise a sound.
    if (data && data->samples.empty())
        data->samples = Synthesise(data->recipe);
    return data ? data->samples : silence;
}

void ParseValue(std::string_view name, SoundClip& clip) { clip = name == "none" ? SoundClip() : SoundClip::Get(name); }
