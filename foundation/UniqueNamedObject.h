#pragma once
// Marks a template or object whose object name identifies it uniquely in the running app.
#include "platform/core/Component.h"

namespace Quillfen::Utils {

class UniqueNamedObject : public Engine::Component {};

}  // namespace Quillfen::Utils
