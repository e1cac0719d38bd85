/*
 * Makes the three animation components known to the given registry.
 */
#include "platform/animation/animator.h"
#include "platform/animation/timeline.h"

void RegisterAnimationComponents(ComponentRegistry& registry) { registry.Add<ClipPlayer, Animator, Timeline>(); }
