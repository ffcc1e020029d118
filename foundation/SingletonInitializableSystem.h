#pragma once
// An initializable system that is also the one registered instance of its class T.
#include "foundation/InitializableSystem.h"
#include "foundation/Singleton.h"

namespace Quillfen {

template <class T>
class SingletonInitializableSystem : public InitializableSystem {
public:
    inline static Engine::Ref<T> Instance;

    // A derived class with a creation step of its own calls this first.
    void Awake() override { Detail::RegisterSingleton(Instance, static_cast<T*>(this)); }
};

}  // namespace Quillfen
