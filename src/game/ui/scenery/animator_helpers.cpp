/*
 * Implements three small animation helpers: one waits and draws by chance before it plays a random
 * state, one hands clip replacements to an animator it is given, and one describes an action that
 * an animation event can call.
 */
#include "game/ui/scenery/animator_helpers.h"

#include "platform/animation/animator.h"
#include "platform/base/random.h"

bool AnimationRandomaiser::IsAnimationPlayProced() const { return Random::Value() < chanceToPlayAnimation; }

void AnimationRandomaiser::Describe(Fields& fields)
{
    fields.Add("delayBetweenAnimations", delayBetweenAnimations);
    fields.Add("chanceToPlayAnimation", chanceToPlayAnimation);
    fields.Add("animationsNames", animationsNames);
}

Routine AnimationRandomaiser::PlayNowAndThen()
{
    // An empty list ends the routine at once, before any wait.
    while (!animationsNames.empty()) {
        co_await Seconds(delayBetweenAnimations);
        // The draw follows the wait, so nothing plays right at the start. With a delay of 5 and a
        // chance of 0.25, a state starts about every 20 seconds.
        if (IsAnimationPlayProced())
            Get<Animator>()->Play(Random::Element(animationsNames));
    }
}

void AnimationClipOverride::Describe(Fields& fields)
{
    fields.Add("clipNamed", clipNamed);
    fields.Add("overrideWith", overrideWith);
}

void AnimationClipOverrides::Init(Animator& animator) const
{
    for (const AnimationClipOverride& entry : clipOverrides)
        animator.OverrideClip(entry.clipNamed, entry.overrideWith);
}

void AnimationClipOverrides::Describe(Fields& fields) { fields.Add("clipOverrides", clipOverrides); }

void AnimatorEventHelper::Describe(Fields& fields)
{
    fields.Add("call_1", call_1);
    fields.Action("Call1", &AnimatorEventHelper::Call1);
}
