#pragma once
// Working lists lent out for one call by a long-lived owner. A returned list keeps its
// capacity, so code that runs every frame stops allocating once its lists have grown; a nested
// call borrows a second list, so re-entry (a callback reaching the same code) stays correct.
#include <utility>
#include <vector>

namespace Engine {

template <class T> class ScratchPool {
public:
    class Lease {
    public:
        explicit Lease(ScratchPool& pool) : _pool(&pool) {
            if (!pool._free.empty()) {
                _list = std::move(pool._free.back());
                pool._free.pop_back();
            }
        }
        ~Lease() {
            _list.clear();
            _pool->_free.push_back(std::move(_list));
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        std::vector<T>& operator*() { return _list; }
        std::vector<T>* operator->() { return &_list; }

    private:
        ScratchPool* _pool;
        std::vector<T> _list;
    };
    // The list comes back empty; it returns to the pool when the lease ends.
    Lease Borrow() { return Lease(*this); }

private:
    std::vector<std::vector<T>> _free;
};

}  // namespace Engine
