#pragma once
// A scene component that registers itself as the one reachable instance of its class T.
// `Instance` is a weak handle: once the registered object is destroyed it reads as empty and
// the next object of T that is created takes its place.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Quillfen {

namespace Detail {
// Creation step shared by Singleton<T> and SingletonInitializableSystem<T>.
template <class T> void RegisterSingleton(Engine::Ref<T>& instance, T* self) {
    if (!instance) instance = Engine::Ref<T>(self);
}
}  // namespace Detail

template <class T>
class Singleton : public Engine::Component {
public:
    inline static Engine::Ref<T> Instance;

    // A derived class with a creation step of its own calls this first.
    void Awake() override { Detail::RegisterSingleton(Instance, static_cast<T*>(this)); }
};

}  // namespace Quillfen
