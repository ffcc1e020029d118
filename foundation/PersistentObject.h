#pragma once
// Keeps its object across scene loads from the moment it starts.
#include "platform/core/Component.h"

namespace Quillfen::Utils {

class PersistentObject : public Engine::Component {
public:
    void Start() override;
};

}  // namespace Quillfen::Utils
