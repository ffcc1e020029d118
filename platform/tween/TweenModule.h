#pragma once
// The tween module: advances every tween after Update, sequences and delayed calls and before
// LateUpdate; its reset drops every tween without completing it.
#include "platform/core/Module.h"

namespace Engine::Tweens {
Module EngineModule();
}
