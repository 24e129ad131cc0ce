/*
 * Hands out and retires the slots behind object handles. Add takes the most recently freed slot or
 * grows the table; Remove empties a slot and advances its generation before freeing it.
 */
#include "engine/core/ObjectRegistry.h"

#include <cassert>

namespace engine {
namespace {
std::vector<std::uint32_t>& FreeList() {
    static std::vector<std::uint32_t> list;
    return list;
}
std::size_t gLive = 0;
}  // namespace

std::vector<ObjectRegistry::Slot>& ObjectRegistry::Slots() {
    // Built on first use, so objects created during static initialisation can already register.
    static std::vector<Slot> slots(1);  // slot 0 stays empty
    return slots;
}

ObjectHandle ObjectRegistry::Add(Object* object) {
    auto& slots = Slots();
    auto& freeList = FreeList();
    std::uint32_t index;
    if (!freeList.empty()) {
        index = freeList.back();
        freeList.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[index].object = object;
    ++gLive;
    return {index, slots[index].generation};
}

void ObjectRegistry::Remove(ObjectHandle handle) {
    auto& slots = Slots();
    assert(handle.index != 0 && handle.index < slots.size() && "removing an unknown object handle");
    Slot& s = slots[handle.index];
    assert(s.generation == handle.generation && "removing an object twice");
    s.object = nullptr;
    // After slot 5 is removed at generation 1, the next Add to reuse it returns {5, 2}, and the
    // old {5, 1} no longer resolves.
    ++s.generation;
    if (s.generation == 0) s.generation = 1;  // wrapped: never hand out generation 0
    FreeList().push_back(handle.index);
    --gLive;
}

std::size_t ObjectRegistry::LiveCount() { return gLive; }

}  // namespace engine
