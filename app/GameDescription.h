#pragma once
// The game as it describes itself to the engine: names, data folder, drawing layers and the
// words of its --help.
#include "platform/device/AppDescription.h"

Engine::AppDescription GameDescription();
