/*
 * Forwards a component's requests to its game object and to the world, which runs the sequences
 * and delayed calls. The life token passed when a sequence starts is also the key by which
 * StopAllSequences finds it.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace Engine {

Transform& Component::transform() const { return _gameObject->transform(); }
const std::string& Component::name() const { return _gameObject->name(); }

bool Component::isActiveAndEnabled() const { return _enabled && !_destroying && _gameObject->activeInHierarchy(); }

void Component::SetEnabled(bool value) {
    if (value == _enabled) return;
    // The flag changes before the world is told, so code run in response already sees the new
    // value.
    _enabled = value;
    World::Get().OnComponentEnabled(*this, value);
}

SequenceHandle Component::StartSequence(Sequence sequence) {
    // `_enabled` is not tested: a disabled component on an active object can still start a
    // sequence. The null test covers a component not yet attached.
    if (!_gameObject || !_gameObject->activeInHierarchy() || _destroying) {
        // An inactive object cannot run sequences; the sequence is dropped.
        return {};
    }
    return World::Get().Sequences().Start(std::move(sequence), LifeTokenPtr());
}

void Component::StopSequence(const SequenceHandle& handle) { World::Get().Sequences().Stop(handle); }

void Component::StopAllSequences() { World::Get().Sequences().StopOwnedBy(LifeTokenPtr().get()); }

void Component::Invoke(const std::string& name, float delaySeconds, std::function<void()> call) {
    World::Get().AddInvoke(*this, name, delaySeconds, std::move(call));
}
void Component::CancelInvoke(const std::string& name) { World::Get().CancelInvoke(*this, &name); }
void Component::CancelInvoke() { World::Get().CancelInvoke(*this, nullptr); }
bool Component::IsInvoking(const std::string& name) const { return World::Get().IsInvoking(*this, name); }

}  // namespace Engine
