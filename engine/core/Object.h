#pragma once
// Base of everything a Ref can point at: game objects and components.
#include "engine/core/ObjectRegistry.h"

namespace engine {

class Object {
public:
    Object() : handle_(ObjectRegistry::Add(this)) {}
    virtual ~Object() { ObjectRegistry::Remove(handle_); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectHandle handle() const { return handle_; }

private:
    ObjectHandle handle_;
};

}  // namespace engine
