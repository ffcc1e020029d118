/*
 * Keeps the per-type component lists in step with the world. Make fills a list when a type is
 * first looked up, and Added then places each new component in the lists its class belongs to.
 * Destroyed only marks lists, and Purge removes the dead entries later, which must happen before
 * their memory is freed. Walks hold back insertions that would shift entries under them.
 */
#include "platform/core/ComponentIndex.h"

#include <algorithm>
#include <mutex>

#include "platform/core/GameObject.h"

namespace Engine::ComponentTypes {

namespace {
struct Types {
    std::mutex mutex;
    std::vector<Test> tests;
};
Types& AllTypes() {
    static Types types;
    return types;
}

// Object order decides first, so a component added late to an old object sorts early: (1, 9) comes
// before (3, 4).
bool Before(const List::Entry& a, const List::Entry& b) {
    return a.objectOrder != b.objectOrder ? a.objectOrder < b.objectOrder : a.order < b.order;
}

void InsertSorted(std::vector<List::Entry>& entries, const List::Entry& e) {
    entries.insert(std::upper_bound(entries.begin(), entries.end(), e, Before), e);
}
}  // namespace

uint32_t NewTypeId(Test test) {
    Types& t = AllTypes();
    std::lock_guard lock(t.mutex);
    t.tests.push_back(test);
    return static_cast<uint32_t>(t.tests.size() - 1);
}

bool Learn(ClassInfo& info, const Component& c, uint32_t typeId) {
    Test test;
    {
        Types& t = AllTypes();
        std::lock_guard lock(t.mutex);
        // Copied under the lock, because NewTypeId on another thread may reallocate the vector.
        // The test itself runs unlocked.
        test = t.tests[typeId];
    }
    // Skipped ids are filled with -1: learning type 4 with two slots known grows the vector to
    // five, leaving 2 and 3 to be learned later.
    if (info.is.size() <= typeId) info.is.resize(typeId + 1, -1);
    const bool yes = test(c);
    info.is[typeId] = yes ? 1 : 0;
    return yes;
}

Walk::~Walk() {
    // Walks can nest, so only the last one to end merges the held entries.
    if (--_list.walks > 0 || _list.held.empty()) return;
    for (const List::Entry& e : _list.held) InsertSorted(_list.entries, e);
    _list.held.clear();
    ++_list.version;
}

void Registry::Sync(ClassInfo& info, const Component& c) {
    // Resumes where the class left off: with three lists and `listsChecked` at 1, only lists 1 and
    // 2 are tested. This relies on lists keeping their index, which is why Clear empties them but
    // does not remove them.
    for (; info.listsChecked < _lists.size(); ++info.listsChecked)
        if (Is(info, c, _lists[info.listsChecked]->typeId)) info.lists.push_back(info.listsChecked);
}

List& Registry::Make(uint32_t typeId, void* (*cast)(Component*), const std::vector<std::unique_ptr<GameObject>>& objects) {
    auto list = std::make_unique<List>();
    list->typeId = typeId;
    list->cast = cast;
    const auto index = static_cast<uint32_t>(_lists.size());
    _lists.push_back(std::move(list));
    if (_listOfType.size() <= typeId) _listOfType.resize(typeId + 1, -1);
    _listOfType[typeId] = static_cast<int32_t>(index);
    List& made = *_lists.back();
    // Every component alive now, in walk order; later ones join as they are added.
    for (const auto& object : objects) {
        if (!object->IsAlive()) continue;
        for (const auto& owned : object->_components) {
            Component& c = *owned;
            if (!c.IsAlive()) continue;
            ClassInfo& info = *c._class;
            // Sync appends indices in rising order, so if the class belongs to the new list, that
            // index is now the last one.
            Sync(info, c);
            if (!info.lists.empty() && info.lists.back() == index)
                made.entries.push_back({object->_order, c._order, &c, cast(&c)});
        }
    }
    return made;
}

void Registry::Added(Component& c) {
    ClassInfo& info = *c._class;
    Sync(info, c);
    for (uint32_t index : info.lists) {
        List& list = *_lists[index];
        const List::Entry e{c._gameObject->_order, c._order, &c, list.cast(&c)};
        ++list.version;
        // Appending moves no entry to another index, so it is allowed even during a walk.
        if (list.entries.empty() || Before(list.entries.back(), e))
            list.entries.push_back(e);  // the usual case: the newest component of the newest object
        else if (list.walks > 0)
            list.held.push_back(e);
        else
            InsertSorted(list.entries, e);
    }
}

void Registry::Destroyed(const Component& c) {
    for (uint32_t index : c._class->lists) {
        _lists[index]->hasDead = true;
        _anyDead = true;
    }
}

void Registry::Purge() {
    if (!_anyDead) return;
    _anyDead = false;
    // Reads the component itself, so it must still be in memory here.
    const auto dead = [](const List::Entry& e) { return !e.component->IsAlive(); };
    for (auto& list : _lists) {
        if (!list->hasDead) continue;
        list->hasDead = false;
        std::erase_if(list->entries, dead);
        std::erase_if(list->held, dead);
        ++list->version;
    }
}

void Registry::Clear() {
    for (auto& list : _lists) {
        list->entries.clear();
        list->held.clear();
        list->hasDead = false;
        ++list->version;
    }
    _anyDead = false;
}

}  // namespace Engine::ComponentTypes
