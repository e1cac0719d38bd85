/*
 * While a collider stays in the trigger, the build element above it is barred from being set, and
 * a set one is taken off.
 */
#include "game/builder/modules/dont_build_here.h"

#include "game/builder/editor/build_element.h"
#include "platform/physics/collider.h"

namespace MapCraft {

void DontBuildHere::OnTriggerStay(Collider& other)
{
    const Ref<BuildElement> element = other.Object().GetInParents<BuildElement>();
    if (!element)
        return;
    element->isCanSetup = false;
    if (element->state == BuildElement::State::Setuped)
        element->TakeOffBlock();
}

} // namespace MapCraft
