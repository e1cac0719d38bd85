/*
 * Plays the layered state graph of an animator and writes the blended pose to the rig. `Advance`
 * drives it: each layer may take one transition, then moves its playing states on and adds their
 * clips to the rig by weight; used triggers are cleared, the pose is applied and clip events are
 * sent. The public methods change the same lazily built `Runtime`, so parameters and states set
 * between frames take effect at the next `Advance`.
 */
#include "platform/animation/animator.h"

#include "platform/animation/animator_graph.h"
#include "platform/animation/rig.h"

#include <algorithm>
#include <map>

struct Animator::Runtime {
    using State = AnimatorGraph::State;

    struct Parameter {
        float value = 0;
        bool isTrigger = false;
    };

    struct Playback {
        int state = 0;
        // Progress counts in lengths of the state and is not wrapped: 2.5 is halfway through the
        // third round. It falls below 0 when the speed is negative.
        float progress = 0, weight = 1;
    };

    struct Layer {
        // Points into the graph without owning it, so the graph has to outlive the layer.
        const AnimatorGraph::Layer* graph;
        float weight;
        Playback current{};
        std::vector<Playback> fading{}; ///< Their weights add up to 1, and share what `current` leaves.
        float fadeSeconds = 0;

        const State& StateOf(const Playback& playback) const { return graph->states[playback.state]; }

        void Enter(int state, float fade, float progress = 0)
        {
            // Keeps the sum at 1 when a fade is interrupted: with `current` at 0.25, a single old
            // state drops from 1 to 0.75, and `current` joins the list with 0.25.
            for (Playback& old : fading)
                old.weight *= 1 - current.weight;
            fading.push_back(current);
            // A fade of 0 or less empties the list, which makes the change a hard cut. Otherwise
            // only states too faint to matter are dropped.
            std::erase_if(fading, [&](const Playback& old) { return !(fade > 0) || old.weight < 0.001f; });
            current = {state, progress, fade > 0 ? 0.f : 1.f};
            fadeSeconds = fade;
        }
    };

    /// A stretch of a clip that was played in this frame, in seconds.
    struct Span {
        Clip clip;
        float from, to;
        bool loop;
    };

    std::map<std::string, Parameter, std::less<>> parameters;
    std::map<std::string, Clip, std::less<>> overrides;
    std::vector<Layer> layers;

    void Use(const AnimatorGraph* graph)
    {
        layers.clear();
        if (!graph)
            return;
        for (const AnimatorGraph::Layer& layer : graph->layers)
            layers.push_back({&layer, layer.weight});
        // Values that are already set survive a change of graph; only new names get the graph's
        // defaults.
        for (const auto& [name, value] : graph->parameters)
            parameters.try_emplace(name, Parameter{value});
    }

    float Value(std::string_view name) const
    {
        const auto found = parameters.find(name);
        return found == parameters.end() ? 0 : found->second.value;
    }

    Layer* At(int index) { return index >= 0 && index < std::ssize(layers) ? &layers[index] : nullptr; }

    Layer* Holding(std::string_view state, int index)
    {
        for (Layer& layer : layers) {
            // An index out of range makes `At` return null, which equals no layer, so nothing is
            // found.
            if ((index == anyLayer || &layer == At(index)) && layer.graph->Find(state) >= 0)
                return &layer;
        }
        return nullptr;
    }

    Clip Played(Clip clip) const
    {
        const auto found = overrides.find(clip.Data().name);
        // An empty replacement counts as none, so overriding with an empty clip brings the
        // original back.
        return found != overrides.end() && found->second ? found->second : clip;
    }

    Clip MainClip(const State& state) const { return state.motions.empty() ? Clip() : Played(state.motions[0].clip); }

    /// An empty state counts as a second long, so that fades out of it take time.
    float Length(const State& state) const { return state.motions.empty() ? 1 : MainClip(state).Length(); }

    void TakeTransition(Layer& layer)
    {
        for (const AnimatorGraph::Transition& transition : layer.graph->transitions) {
            // The first match in the graph's order wins. Progress is not wrapped, so a forward
            // loop meets `atEnd` from the end of its first round onwards.
            if (!transition.Leaves(layer.current.state) || (transition.atEnd && layer.current.progress < 1))
                continue;
            const auto holds = [&](const AnimatorGraph::Condition& test) { return test.Holds(Value(test.parameter)); };
            if (!std::all_of(transition.conditions.begin(), transition.conditions.end(), holds))
                continue;
            for (const AnimatorGraph::Condition& condition : transition.conditions)
                usedParameters.push_back(condition.parameter);
            return layer.Enter(transition.to, transition.fade);
        }
    }

    /// After all layers have looked, so that one trigger can move several.
    void ClearUsedTriggers()
    {
        for (std::string_view name : usedParameters) {
            // Only triggers that helped a transition are reset. Others stay set until one uses
            // them, and plain values are kept.
            if (const auto found = parameters.find(name); found != parameters.end() && found->second.isTrigger)
                found->second.value = 0;
        }
        usedParameters.clear();
    }

    /// A blend weighs its clips by the inverse fourth power of their distance from the parameters.
    void Pose(Rig& rig, const State& state, float progress, float weight) const
    {
        const Vec2 point{Value(state.x), Value(state.y)};
        const auto nearness = [&](const AnimatorGraph::Motion& motion) {
            // The small term avoids a division by zero when the parameters hit a clip's point
            // exactly. That clip then gets 1e8 against about 1 for a clip at distance 1, so it all
            // but fills the pose.
            const float square = LengthSquared(point - motion.at) + 1e-4f;
            return 1 / (square * square);
        };
        float total = 0;
        for (const AnimatorGraph::Motion& motion : state.motions)
            total += nearness(motion);
        for (const AnimatorGraph::Motion& motion : state.motions) {
            const Clip clip = Played(motion.clip);
            // Played backwards without a loop, progress runs from 0 to -1, so 1 + progress goes
            // from the clip's end to its start. Every clip of a blend uses the same share of its
            // own length, which keeps them in step.
            const float share = state.loop ? Repeat(progress, 1) : state.speed < 0 ? 1 + progress : progress;
            rig.Add(clip, share * clip.Length(), weight * nearness(motion) / total);
        }
    }

    Span Move(const Layer& layer, Playback& playback, float seconds) const
    {
        const State& state = layer.StateOf(playback);
        const float length = Length(state), from = playback.progress;
        // With a length of 2 seconds and a speed of 1, a step of 0.1 seconds adds 0.05. A blend is
        // timed by its first clip.
        playback.progress += seconds * state.speed * (state.speedBy.empty() ? 1 : Value(state.speedBy)) / length;
        return {MainClip(state), from * length, playback.progress * length, state.loop};
    }

    Span AdvanceLayer(Layer& layer, Rig& rig, float seconds) const
    {
        Playback& current = layer.current;
        // The weight grows linearly: with a fade of 0.2 seconds, a frame of 0.05 adds 0.25. At 1
        // the old states have no share left and are dropped.
        current.weight = layer.fadeSeconds > 0 ? Clamp01(current.weight + seconds / layer.fadeSeconds) : 1;
        if (current.weight == 1)
            layer.fading.clear();
        for (Playback& old : layer.fading) {
            Move(layer, old, seconds);
            Pose(rig, layer.StateOf(old), old.progress, old.weight * (1 - current.weight) * layer.weight);
        }
        // Only this span is returned, so states that are fading out send no clip events.
        const Span span = Move(layer, current, seconds);
        Pose(rig, layer.StateOf(current), current.progress, current.weight * layer.weight);
        rig.EndLayer(layer.graph->additive);
        return span;
    }

private:
    std::vector<std::string_view> usedParameters;
};

// Defined here, where `Runtime` is complete, because destroying the pointer to it needs the full
// type.
Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::Describe(Fields& fields)
{
    fields.Add("states", states);
    fields.Add("speed", speed);
    fields.Add("realTime", realTime);
    fields.Action("Play", &Animator::PlayByName);
    fields.Action("SetTrigger", &Animator::SetTrigger);
    fields.Action("SetTrue", &Animator::SetTrue);
    fields.Action("SetFalse", &Animator::ResetTrigger);
}

Animator::Runtime& Animator::Running() const
{
    // Built on first use, so that parameters can be set and states queried before the first frame.
    if (!runtime) {
        runtime = std::make_unique<Runtime>();
        runtime->Use(states.graph);
    }
    return *runtime;
}

void Animator::SetStates(AnimatorStates value)
{
    states = value;
    // Starts every layer afresh in its first state, while parameters and clip overrides stay.
    Running().Use(states.graph);
}

void Animator::SetFloat(std::string_view name, float value)
{
    // A value that is not finite would spread through the blend weights and the progress, so it is
    // ignored.
    if (!name.empty() && std::isfinite(value))
        Running().parameters[std::string(name)] = {value, false};
}

void Animator::SetTrigger(std::string_view name) { Running().parameters[std::string(name)] = {1, true}; }
float Animator::GetFloat(std::string_view name) const { return Running().Value(name); }
bool Animator::HasState(std::string_view state, int layer) const { return Running().Holding(state, layer); }

void Animator::Play(std::string_view state, int layer, float progress)
{
    // Enters the state even if it is already current, and so restarts it at `progress`.
    if (Runtime::Layer* found = Running().Holding(state, layer))
        found->Enter(found->graph->Find(state), 0, progress);
}

void Animator::CrossFade(std::string_view state, float share, int layer)
{
    // The share is of the state being left: 0.25 of a 2 second state fades for 0.5 seconds.
    if (const Runtime::Layer* found = Running().Holding(state, layer))
        CrossFadeSeconds(state, share * runtime->Length(found->StateOf(found->current)), layer);
}

void Animator::CrossFadeSeconds(std::string_view state, float seconds, int layer)
{
    Runtime::Layer* found = Running().Holding(state, layer);
    // Asking for the current state does nothing, so a call repeated each frame does not restart
    // the fade.
    if (found && found->StateOf(found->current).name != state)
        found->Enter(found->graph->Find(state), seconds);
}

int Animator::LayerCount() const { return static_cast<int>(Running().layers.size()); }

std::string Animator::CurrentState(int layer) const
{
    const Runtime::Layer* found = Running().At(layer);
    return found ? found->StateOf(found->current).name : std::string();
}

Clip Animator::CurrentClip(int layer) const
{
    const Runtime::Layer* found = Running().At(layer);
    return found ? runtime->MainClip(found->StateOf(found->current)) : Clip();
}

float Animator::Progress(int layer) const
{
    const Runtime::Layer* found = Running().At(layer);
    return found ? found->current.progress : 0;
}

float Animator::StateLength(std::string_view state, int layer) const
{
    const Runtime::Layer* found = Running().Holding(state, layer);
    // The length of the first clip after overrides, without regard to the state's speed.
    return found ? runtime->MainClip(found->graph->states[found->graph->Find(state)]).Length() : 0;
}

void Animator::OverrideClip(std::string_view clipName, Clip replacement)
{
    Running().overrides[std::string(clipName)] = replacement;
}

void Animator::Advance(float seconds)
{
    Runtime& running = Running();
    std::vector<Runtime::Span> spans;
    for (Runtime::Layer& layer : running.layers) {
        running.TakeTransition(layer);
        // Moving after the transition lets a newly entered state shape the pose in this same
        // frame.
        spans.push_back(running.AdvanceLayer(layer, Bones(), seconds * speed));
    }
    running.ClearUsedTriggers();

    const Ref<SceneObject> receiver = &Object();
    Bones().Apply();
    // Sent last, so that receivers find the new pose applied. The spans are a separate list, so a
    // receiver that changes the states does not disturb this loop.
    for (const Runtime::Span& span : spans)
        SendClipEvents(span.clip, span.from, span.to, span.loop, receiver);
}

void Animator::OnDisable()
{
    Animated::OnDisable();
    // If only the component was switched off, the states stay where they are. An inactive object
    // goes back to each layer's first state, with its parameters kept.
    if (Object().IsActive())
        return;
    for (Runtime::Layer& layer : Running().layers)
        layer.Enter(0, 0);
}
