#pragma once
// TypeRegistry: the one table of registered classes, by name and by C++ type.
//
//   void GameManager::Reflect(engine::TypeBuilder<GameManager>& t) {
//       t.field<&GameManager::isGame>("isGame").method<&GameManager::time_Fucntion>("time_Fucntion");
//   }
//   engine::TypeRegistry::Register<GameManager>("GameManager");
#include <string>
#include <typeinfo>
#include <vector>

namespace engine {

class TypeInfo;
template <class T>
class TypeBuilder;

class TypeRegistry {
public:
    template <class T>
    static TypeInfo& Register(const std::string& name);

    static const TypeInfo* Find(const std::string& name);
    static const TypeInfo* Find(const std::type_info& type);
    template <class T>
    static const TypeInfo* Of() {
        return slot<T>;
    }
    static std::vector<const TypeInfo*> All();

private:
    static TypeInfo& Create(const std::string& name, const std::type_info& type);
    template <class T>
    static inline const TypeInfo* slot = nullptr;
};

}  // namespace engine
