// The short vibration front lives beside the sound front.
#pragma once

#include "game/services/SoundManager.h"
