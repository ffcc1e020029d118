#pragma once
// Memory for coroutine frames and sequence runners, in size classes kept by each thread: a
// block that is freed goes back to its class and the next sequence of that size takes it, so
// starting sequences stops allocating once a game has warmed up. Large blocks, and every
// block in sanitizer builds (which must see each frame's own lifetime), come from the heap.
#include <cstddef>
#include <new>

namespace Engine::FramePool {

constexpr std::size_t GRAIN = 32;
constexpr std::size_t CLASSES = 32;  // up to 1 KiB

#if defined(__SANITIZE_ADDRESS__)
inline void* Allocate(std::size_t size) { return ::operator new(size); }
inline void Free(void* p, std::size_t) noexcept { ::operator delete(p); }
#else
struct FreeBlock {
    FreeBlock* next;
};
inline FreeBlock*& Head(std::size_t cls) {
    thread_local FreeBlock* heads[CLASSES] = {};
    return heads[cls];
}
inline void* Allocate(std::size_t size) {
    const std::size_t cls = (size + GRAIN - 1) / GRAIN;
    if (cls == 0 || cls > CLASSES) return ::operator new(size);
    FreeBlock*& head = Head(cls - 1);
    if (FreeBlock* b = head) {
        head = b->next;
        return b;
    }
    return ::operator new(cls * GRAIN);
}
inline void Free(void* p, std::size_t size) noexcept {
    if (!p) return;
    const std::size_t cls = (size + GRAIN - 1) / GRAIN;
    if (cls == 0 || cls > CLASSES) {
        ::operator delete(p);
        return;
    }
    auto* b = static_cast<FreeBlock*>(p);
    FreeBlock*& head = Head(cls - 1);
    b->next = head;
    head = b;
}
#endif

// An allocator over the pool, for containers and shared pointers of the scheduler.
template <class T> struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U> Allocator(const Allocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { Free(p, n * sizeof(T)); }
    template <class U> bool operator==(const Allocator<U>&) const noexcept { return true; }
};

}  // namespace Engine::FramePool
