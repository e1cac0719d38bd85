#include "platform/scene/component.h"

void RegisterAudioComponents(ComponentRegistry& registry)
{
    // TODO(audio): list the components.
}
