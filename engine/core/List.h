#pragma once
// List<T>: the array type of scene data. Indexing past the end raises IndexError (one log line through
// the callback guard) instead of reading past the buffer.
#include <concepts>
#include <cstddef>
#include <type_traits>
#include <initializer_list>
#include <vector>

#include "engine/core/ScriptError.h"

namespace engine {

template <class T>
class List {
public:
    List() = default;
    List(std::initializer_list<T> items) : items_(items) {}
    explicit List(std::vector<T> items) : items_(std::move(items)) {}

    template <std::integral I>
    T& operator[](I i) {
        return items_[Checked(i)];
    }
    template <std::integral I>
    const T& operator[](I i) const {
        return items_[Checked(i)];
    }

    int Length() const { return static_cast<int>(items_.size()); }
    int Count() const { return static_cast<int>(items_.size()); }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    void Add(T item) { items_.push_back(std::move(item)); }
    void Clear() { items_.clear(); }
    void RemoveAt(int i) { items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(Checked(i))); }

    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    std::vector<T>& vector() { return items_; }
    const std::vector<T>& vector() const { return items_; }

private:
    // Negative indices are past the end too: game code computes indices as int.
    template <std::integral I>
    std::size_t Checked(I i) const {
        if constexpr (std::is_signed_v<I>) {
            if (i < 0) throw IndexError(this, static_cast<long long>(i), items_.size());
        }
        auto u = static_cast<std::size_t>(i);
        if (u >= items_.size()) throw IndexError(this, static_cast<long long>(u), items_.size());
        return u;
    }
    std::vector<T> items_;
};

}  // namespace engine
