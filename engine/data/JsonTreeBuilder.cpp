#include "engine/data/JsonTreeBuilder.h"

#include "engine/data/JsonFile.h"

namespace engine {

bool JsonTreeBuilder::key(std::string& k) {
    Frame& f = frames_.back();
    auto [it, inserted] = f.container->get_ref<Json::object_t&>().emplace(k, nullptr);
    f.key = std::move(k);
    if (!inserted) return Stop(Failure::RepeatedKey, f.key);
    f.slot = &it->second;
    return true;
}

bool JsonTreeBuilder::parse_error(std::size_t position, const std::string& lastToken,
                                  const nlohmann::detail::exception& e) {
    position_ = position;
    // 406: the lexer read a number whose value is past a double (1e999); everything else is syntax.
    if (e.id == 406) return Stop(Failure::NumberRange, lastToken);
    return Stop(Failure::Syntax, e.what());
}

JsonTreeBuilder::Json& JsonTreeBuilder::NextSlot() {
    if (frames_.empty()) return root_;
    Frame& f = frames_.back();
    if (f.container->is_array()) {
        auto& elements = f.container->get_ref<Json::array_t&>();
        elements.emplace_back(nullptr);
        return elements.back();
    }
    return *f.slot;
}

bool JsonTreeBuilder::Value(Json&& v) {
    NextSlot() = std::move(v);
    return true;
}

bool JsonTreeBuilder::Open(Json&& container) {
    if (frames_.size() >= kMaxDepth) return Stop(Failure::TooDeep, {});
    Json& slot = NextSlot();
    slot = std::move(container);
    frames_.push_back(Frame{&slot, nullptr, {}});
    return true;
}

bool JsonTreeBuilder::Stop(Failure f, std::string detail) {
    failure_ = f;
    detail_ = std::move(detail);
    path_ = PathToNext();
    return false;
}

// Each enclosing array is at its last element (the one being filled); the innermost one at the element
// that would come next, since the failing value was never added.
std::string JsonTreeBuilder::PathToNext() const {
    std::string p;
    for (std::size_t i = 0; i < frames_.size(); ++i) {
        const Frame& f = frames_[i];
        if (f.container->is_array()) {
            const std::size_t n = f.container->size();
            p = JsonFile::Child(p, i + 1 < frames_.size() ? n - 1 : n);
        } else {
            p = JsonFile::Child(p, f.key);
        }
    }
    return p;
}

}  // namespace engine
