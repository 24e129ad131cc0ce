#pragma once
// AssetRegistry: loaders for named shared resources that fields can hold (templates, clips, ...), by
// asset type name. Loaded assets are cached by (type, name).
#include <functional>
#include <memory>
#include <string>

#include "engine/reflect/Value.h"

namespace engine {

class AssetRegistry {
public:
    using Loader = std::function<std::shared_ptr<const void>(const std::string& name, std::string& error)>;
    static void SetLoader(const std::string& type, Loader loader);
    // The asset, or an AssetValue with null data and `error` set (naming the asset) when it cannot load.
    static AssetValue Load(const std::string& type, const std::string& name, std::string& error);
    static void ClearCache();
};

}  // namespace engine
