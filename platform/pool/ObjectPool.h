#pragma once
// A pool of reusable items with create, take, release and discard actions, an initial capacity
// and a largest size: items released beyond the largest size are discarded.
#include <algorithm>
#include <concepts>
#include <functional>
#include <vector>

#include "platform/core/Log.h"

namespace Engine {

template <class T>
class ObjectPool {
public:
    ObjectPool(std::function<T()> create, std::function<void(T&)> onGet = {}, std::function<void(T&)> onRelease = {},
               std::function<void(T&)> onDestroy = {}, int defaultCapacity = 10, int maxSize = 10000)
        : _create(std::move(create)), _onGet(std::move(onGet)), _onRelease(std::move(onRelease)),
          _onDestroy(std::move(onDestroy)), _maxSize(maxSize < 1 ? 1 : maxSize) {
        _inactive.reserve(static_cast<size_t>(defaultCapacity > 0 ? defaultCapacity : 0));
    }

    T Get() {
        T item;
        if (_inactive.empty()) {
            item = _create();
            ++_countAll;
        } else {
            item = _inactive.back();
            _inactive.pop_back();
        }
        if (_onGet) _onGet(item);
        return item;
    }

    void Release(T item) {
        // Released twice, an item would later be handed out twice at once. Empty items (a
        // handle whose object is gone) all compare equal and are not checked.
        if constexpr (std::equality_comparable<T> && std::default_initializable<T>) {
            if (!(item == T{}) && std::find(_inactive.begin(), _inactive.end(), item) != _inactive.end()) {
                Log::Error("[ObjectPool] an item already released to the pool was released again; ignored");
                return;
            }
        }
        if (_onRelease) _onRelease(item);
        if (static_cast<int>(_inactive.size()) < _maxSize) {
            _inactive.push_back(item);
        } else {
            --_countAll;
            if (_onDestroy) _onDestroy(item);
        }
    }

    void Clear() {
        for (auto& item : _inactive)
            if (_onDestroy) _onDestroy(item);
        _countAll -= static_cast<int>(_inactive.size());
        _inactive.clear();
    }

    int CountAll() const { return _countAll; }
    int CountInactive() const { return static_cast<int>(_inactive.size()); }
    int CountActive() const { return _countAll - CountInactive(); }

private:
    std::function<T()> _create;
    std::function<void(T&)> _onGet, _onRelease, _onDestroy;
    int _maxSize;
    int _countAll = 0;
    std::vector<T> _inactive;
};

}  // namespace Engine
