/*
 * Marks the whole game object, not just this component, to survive scene loads.
 */
#include "foundation/PersistentObject.h"

#include "platform/core/World.h"

namespace Quillfen::Utils {

void PersistentObject::Start() { Engine::DontDestroyOnLoad(gameObject()); }

}  // namespace Quillfen::Utils
