/*
 * Makes `SoundSource` known to the component registry it is given.
 */
#include "platform/audio/sound.h"

void RegisterAudioComponents(ComponentRegistry& registry) { registry.Add<SoundSource>(); }
