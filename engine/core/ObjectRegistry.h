#pragma once
// Every live Object has a slot here. A handle names a slot and the generation it was issued for; when the
// object is destroyed the slot's generation moves on, so every handle to it reads as empty from then on.
// The registry is process-wide and never reset, which keeps stale static handles empty across worlds.
#include <cstdint>
#include <vector>

namespace engine {

class Object;

struct ObjectHandle {
    std::uint32_t index = 0;  // 0 is the empty handle
    std::uint32_t generation = 0;
    constexpr bool operator==(const ObjectHandle&) const = default;
};

class ObjectRegistry {
public:
    static ObjectHandle Add(Object* object);
    static void Remove(ObjectHandle handle);
    static Object* Resolve(ObjectHandle handle) {
        if (handle.index == 0 || handle.index >= Slots().size()) return nullptr;
        const Slot& s = Slots()[handle.index];
        return s.generation == handle.generation ? s.object : nullptr;
    }
    static std::size_t LiveCount();

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    static std::vector<Slot>& Slots();
};

}  // namespace engine
