/*
 * Reads an animator resource's XML into an AnimatorGraph and answers the small questions asked of
 * one: does a condition hold, does a transition leave a state, which index has a name. The readers
 * nest as the elements do, and names of states become indices on the way, so a wrong name fails on
 * its element while the file is read. AnimatorStates::Get keeps each finished graph and hands out
 * a pointer to it.
 */
#include "platform/animation/animator_graph.h"

#include "platform/animation/animator.h"
#include "platform/base/resources.h"

#include <algorithm>
#include <unordered_map>

namespace {

using Graph = AnimatorGraph;
constexpr float defaultFade = 0.15f;

Clip ReadClip(const XmlElement& element, const std::string& prefix)
{
    const std::string written = element.Get("clip");
    // The prefix is joined as written, so it must bring its own slash: with "guns/", "reload"
    // becomes "guns/reload", while "/door" skips the prefix and becomes "door".
    const std::string name = written.starts_with('/') ? written.substr(1) : prefix + written;
    const Clip clip = Clip::Find(name);
    if (!clip)
        element.Fail("there is no clip " + name);
    return clip;
}

Graph::State ReadState(const XmlElement& element, const std::string& prefix)
{
    element.AllowOnly({"name", "clip", "x", "y", "speed", "speedBy", "loop", "next", "fade"});
    Graph::State state{element.Get("name"), {}, element.Get("x", ""), element.Get("y", ""), element.Get("speedBy", ""),
        element.Get("speed", 1.f)};
    // A clip on the state itself is the first motion, at 0,0; the children add theirs after it.
    if (element.Has("clip"))
        state.motions.push_back({ReadClip(element, prefix)});
    for (const XmlElement& blend : element.children) {
        blend.AllowOnly({"at", "clip"});
        state.motions.push_back({ReadClip(blend, prefix), blend.Get<Vec2>("at")});
        // Without a y parameter the blend runs along x alone, so a second coordinate must not
        // count.
        if (state.y.empty())
            state.motions.back().at.y = 0;
    }
    // Unless the element says otherwise, the first motion's clip decides; a state without motions
    // does not loop.
    state.loop = element.Get("loop", !state.motions.empty() && state.motions.front().clip.Loops());
    return state;
}

Graph::Condition ParseCondition(std::string_view text)
{
    using Test = Graph::Condition::Test;
    // The order matters. With "=" tried first, "ammo!=0" would split into "ammo!" and "0", and
    // "ammo==0" would leave "=0" as the number.
    static constexpr std::pair<std::string_view, Test> signs[] = {
        {"!=", Test::Unequal}, {"==", Test::Equal}, {"=", Test::Equal}, {">", Test::Above}, {"<", Test::Below}};
    for (const auto& [sign, test] : signs) {
        const std::size_t at = text.find(sign);
        if (at == std::string_view::npos)
            continue;
        const std::vector<std::string_view> name = ParseList(text.substr(0, at));
        const std::vector<float> number = ParseNumbers(text.substr(at + sign.size()));
        if (name.size() != 1 || number.size() != 1)
            throw std::invalid_argument("expected a name, a sign and a number");
        return {std::string(name.front()), test, number.front()};
    }
    // No sign means a test against the default value 0: "!grounded" holds while it is 0,
    // "grounded" while it is anything else.
    if (text.starts_with('!'))
        return {std::string(text.substr(1)), Test::Equal};
    return {std::string(text), Test::Unequal};
}

int StateIndex(const Graph::Layer& layer, std::string_view name, const XmlElement& place)
{
    const int index = layer.Find(name);
    if (index < 0)
        place.Fail("the layer has no state " + std::string(name));
    return index;
}

Graph::Transition ReadTransition(const XmlElement& element, const Graph::Layer& layer)
{
    element.AllowOnly({"from", "to", "when", "fade", "atEnd"});
    Graph::Transition transition{{}, StateIndex(layer, element.Get("to"), element), {},
        element.Get("fade", defaultFade), element.Get("atEnd", false)};
    const std::string from = element.Get("from", ""), when = element.Get("when", "");
    // An empty list stays empty, which Leaves takes as every state but the target.
    for (std::string_view name : ParseList(from))
        transition.from.push_back(StateIndex(layer, name, element));
    try {
        for (std::string_view condition : ParseList(when))
            transition.conditions.push_back(ParseCondition(condition));
    } catch (const std::exception& fault) {
        // The parser knows only the text, so its error is passed on through the element that holds
        // it.
        element.Fail(std::string("when: ") + fault.what());
    }
    return transition;
}

Graph::Layer ReadLayer(const XmlElement& element, const std::string& prefix)
{
    element.AllowOnly({"name", "weight", "additive"});
    Graph::Layer layer{{}, {}, element.Get("weight", 1.f), element.Get("additive", false)};
    // States come first in a pass of their own, because a Go may name a state that stands further
    // down.
    for (const XmlElement& child : element.children) {
        if (child.name == "State")
            layer.states.push_back(ReadState(child, prefix));
        else if (child.name != "Go")
            child.Fail("expected State or Go");
    }
    // Keeps the promise that a layer has at least one state, so index 0 is valid.
    if (layer.states.empty())
        layer.states.emplace_back();
    for (const XmlElement& child : element.children) {
        if (child.name == "Go")
            layer.transitions.push_back(ReadTransition(child, layer));
    }
    // "next" is short for a transition without conditions that is taken at the end of the state.
    // These go behind those of the Go elements.
    for (const XmlElement& child : element.children) {
        if (child.Has("next"))
            layer.transitions.push_back({{layer.Find(child.Get("name"))}, StateIndex(layer, child.Get("next"), child),
                {}, child.Get("fade", defaultFade), true});
    }
    return layer;
}

Graph ReadGraph(const XmlElement& element)
{
    element.AllowOnly({"name", "clips"});
    Graph graph;
    for (const XmlElement& child : element.children) {
        if (child.name == "Layer") {
            graph.layers.push_back(ReadLayer(child, element.Get("clips", "")));
        } else if (child.name == "Parameter") {
            child.AllowOnly({"name", "value"});
            graph.parameters.emplace_back(child.Get("name"), child.Get("value", 0.f));
        } else {
            child.Fail("expected Layer or Parameter");
        }
    }
    return graph;
}

} // namespace

bool AnimatorGraph::Condition::Holds(float actual) const
{
    // The comparison is exact, which suits switches and whole numbers stored as floats.
    switch (test) {
    case Test::Equal: return actual == value;
    case Test::Unequal: return actual != value;
    case Test::Above: return actual > value;
    case Test::Below: break;
    }
    return actual < value;
}

bool AnimatorGraph::Transition::Leaves(int state) const
{
    // Without a list the target itself is left out, or the transition would enter its own state
    // again and again. A list may name the target, and then it does leave it.
    return from.empty() ? state != to : std::find(from.begin(), from.end(), state) != from.end();
}

int AnimatorGraph::Layer::Find(std::string_view state) const
{
    const auto found = std::find_if(states.begin(), states.end(), [&](const State& s) { return s.name == state; });
    return found == states.end() ? -1 : static_cast<int>(found - states.begin());
}

AnimatorStates AnimatorStates::Get(std::string_view resource)
{
    // Handles point into this map. Its entries keep their addresses when it grows, but erasing one
    // would leave handles dangling. A graph that fails to read is not stored, so the next call
    // reads it again.
    static std::unordered_map<const XmlElement*, AnimatorGraph> loaded;
    const XmlElement& element = Resources::Get("animators", resource);
    if (!loaded.contains(&element))
        loaded.emplace(&element, ReadGraph(element));
    return {&loaded.at(&element)};
}

void ParseValue(std::string_view resource, AnimatorStates& states)
{
    states = resource == "none" ? AnimatorStates() : AnimatorStates::Get(resource);
}
