#pragma once
// A component's reflected field read or written by name, as the console and scene data do: the tests'
// way to reach private counters. A name the component does not have fails the test.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Component.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/Value.h"

inline engine::Value GetReflected(engine::Component* c, const char* field) {
    const engine::FieldInfo* f = c->type()->FindField(field);
    EXPECT_NE(f, nullptr) << field;
    return f ? f->get(c) : engine::Value();
}

inline void SetReflected(engine::Component* c, const char* field, const engine::Value& v) {
    const engine::FieldInfo* f = c->type()->FindField(field);
    ASSERT_NE(f, nullptr) << field;
    std::string error;
    ASSERT_TRUE(f->set(c, v, error)) << error;
}
