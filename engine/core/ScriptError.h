#pragma once
// Errors raised inside game callbacks by bad scene data: an empty reference dereferenced, an index past
// the end of a list. The callback guard catches them, logs one line and lets the frame go on.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace engine {

class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class NullReferenceError : public ScriptError {
public:
    NullReferenceError(const void* refAddress, std::string targetType)
        : ScriptError("empty reference to " + targetType), refAddress(refAddress), targetType(std::move(targetType)) {}
    const void* refAddress;  // the Ref that was dereferenced, to name the field it lives in
    std::string targetType;
};

class IndexError : public ScriptError {
public:
    IndexError(const void* listAddress, long long index, std::size_t size)
        : ScriptError("index " + std::to_string(index) + " is past the end of a list of " + std::to_string(size)),
          listAddress(listAddress),
          index(index),
          size(size) {}
    const void* listAddress;
    long long index;
    std::size_t size;
};

// Readable name of a C++ type: the registered name when there is one, else the demangled name.
std::string DescribeType(const std::type_info& type);

}  // namespace engine
