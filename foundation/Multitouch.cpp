/*
 * Applies the flag given at construction to the engine's input setting on waking.
 */
#include "foundation/Multitouch.h"

#include "platform/core/Input.h"

namespace Quillfen::Utils {

void Multitouch::Awake() { Engine::Input::SetMultiTouchEnabled(_multiTouchEnabled); }

}  // namespace Quillfen::Utils
