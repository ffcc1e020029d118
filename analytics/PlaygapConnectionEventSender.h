#pragma once
// Placeholder the scenes keep for a network with no analytics of its own: no fields, no work.
#include "platform/core/Component.h"

namespace Quillfen {

class PlaygapConnectionEventSender : public Engine::Component {};

}  // namespace Quillfen
