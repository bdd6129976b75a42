#pragma once

#include <SDL_mixer.h>

#include "client/media/MediaResource.h"

// A decoded sound file, freed with its last holder or the renderer's teardown.
using SoundChunk = MediaHandle<Mix_Chunk, Mix_FreeChunk>;
