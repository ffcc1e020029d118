#pragma once
// Multicast event. Subscribing and unsubscribing replace the handler list atomically, so both
// are safe from any thread; raising calls a snapshot of the list. A handler may be bound to an
// owner object and is then skipped once that owner is destroyed.
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Object.h"

namespace Engine {

using SubscriptionId = uint64_t;

namespace Detail {
SubscriptionId NextSubscriptionId();
}

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : _handlers(std::make_shared<const List>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    SubscriptionId Subscribe(Handler handler) { return Add(std::move(handler), nullptr); }
    // The handler is never called after `owner` is destroyed.
    SubscriptionId Subscribe(const Object& owner, Handler handler) {
        return Add(std::move(handler), owner.LifeTokenPtr());
    }

    void Unsubscribe(SubscriptionId id) {
        if (id == 0) return;
        auto current = _handlers.load();
        for (;;) {
            auto next = std::make_shared<List>();
            next->reserve(current->size());
            for (const auto& e : *current)
                if (e.id != id) next->push_back(e);
            if (next->size() == current->size()) return;
            std::shared_ptr<const List> desired = std::move(next);
            if (_handlers.compare_exchange_weak(current, desired)) return;
        }
    }

    void Clear() { _handlers.store(std::make_shared<const List>()); }
    bool HasSubscribers() const { return !_handlers.load()->empty(); }
    size_t Count() const { return _handlers.load()->size(); }

    void Invoke(Args... args) const {
        auto snapshot = _handlers.load();
        for (const auto& e : *snapshot) {
            if (e.owner && !e.owner->alive) continue;
            e.handler(args...);
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    struct Entry {
        SubscriptionId id;
        Handler handler;
        std::shared_ptr<LifeToken> owner;
    };
    using List = std::vector<Entry>;

    SubscriptionId Add(Handler handler, std::shared_ptr<LifeToken> owner) {
        SubscriptionId id = Detail::NextSubscriptionId();
        auto current = _handlers.load();
        for (;;) {
            auto next = std::make_shared<List>();
            next->reserve(current->size() + 1);
            for (const auto& e : *current)
                if (!e.owner || e.owner->alive) next->push_back(e);
            next->push_back(Entry{id, handler, owner});
            std::shared_ptr<const List> desired = std::move(next);
            if (_handlers.compare_exchange_weak(current, desired)) return id;
        }
    }

    std::atomic<std::shared_ptr<const List>> _handlers;
};

}  // namespace Engine
