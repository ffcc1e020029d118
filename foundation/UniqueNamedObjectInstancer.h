#pragma once
// Makes one copy of each listed template unless an active object of the same name already
// carries UniqueNamedObject, then destroys its own object. Placed in every scene with the
// manager templates (themselves persistent), it keeps each manager unique across scenes.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Prefab.h"

namespace Quillfen::Utils {

class UniqueNamedObjectInstancer : public Engine::Component {
public:
    UniqueNamedObjectInstancer() = default;
    explicit UniqueNamedObjectInstancer(std::vector<Engine::Prefab> templates) : uniqueNamedObjectTemplates(std::move(templates)) {}

    std::vector<Engine::Prefab> uniqueNamedObjectTemplates;

    void Awake() override;
};

}  // namespace Quillfen::Utils
