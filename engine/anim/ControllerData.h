#pragma once
// The checked, read-only description of an animator controller: parameters, layers, states, transitions
// and clip events, as ControllerReader builds it from a data file. Names are kept with their hashes
// (AnimNameHash); a controller whose names collide in hash is refused when read, so within one
// controller a hash names one thing.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/reflect/Value.h"

namespace engine {

// 32-bit FNV-1a of the name's bytes, as a signed int (the form game code stores).
inline int AnimNameHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

enum class AnimParameterType { Trigger, Bool, Float, Int };

// "trigger", "bool", "float", "int": as controller files and messages spell the kinds.
inline const char* TypeWord(AnimParameterType t) {
    switch (t) {
        case AnimParameterType::Trigger: return "trigger";
        case AnimParameterType::Bool: return "bool";
        case AnimParameterType::Float: return "float";
        case AnimParameterType::Int: return "int";
    }
    return "?";
}

struct AnimParameter {
    std::string name;
    int hash = 0;
    AnimParameterType type = AnimParameterType::Trigger;
    bool defaultBool = false;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
};

enum class AnimConditionMode { TriggerSet, If, IfNot, Greater, Less, Equals, NotEquals };

struct AnimCondition {
    int parameter = 0;  // index into ControllerData::parameters
    AnimConditionMode mode = AnimConditionMode::TriggerSet;
    float threshold = 0.0f;  // Greater / Less on floats
    int intThreshold = 0;    // on ints
};

struct AnimTransition {
    int from = -1;  // state index in the layer; -1 for an any-state transition
    int to = 0;
    std::vector<AnimCondition> conditions;  // all must hold
    bool hasExitTime = false;
    double exitTime = 1.0;  // normalized time of the source state
    // Blend length: a fraction of the source state's length, or seconds when fixedDuration.
    double duration = 0.0;
    bool fixedDuration = false;
    double offset = 0.0;               // normalized time the destination starts at
    bool canTransitionToSelf = false;  // any-state transitions only
    std::string where;                 // "<file>: <JSON path>", for messages
};

struct AnimEvent {
    double time = 0.0;  // normalized, 0..1
    std::string method;
    Value argument;  // null, int, float or string
};

struct AnimState {
    std::string name;      // short name
    std::string group;     // sub-machine path, e.g. "Combo"; empty at the top
    std::string fullPath;  // group + "/" + name, or name at the top
    int shortHash = 0;
    int fullHash = 0;
    double length = 1.0;  // seconds of clip at speed 1
    double speed = 1.0;   // >= 0
    bool loop = false;
    std::vector<AnimEvent> events;  // by time; ties in file order
    std::vector<int> transitions;   // indices into AnimLayer::transitions, in file order
};

struct AnimLayer {
    std::string name;
    int hash = 0;
    std::vector<AnimState> states;
    std::vector<AnimTransition> transitions;
    std::vector<int> anyState;  // indices of the any-state transitions, in file order
    int defaultState = 0;

    static constexpr int kNoState = -1;
    static constexpr int kAmbiguous = -2;
    // A state by the hash of its full path, else of its short name when only one state has it;
    // kAmbiguous when several share that short name and none has it as its full path.
    int FindState(int hash) const {
        if (auto it = byFullHash.find(hash); it != byFullHash.end()) return it->second;
        if (auto it = byShortHash.find(hash); it != byShortHash.end()) return it->second;
        return kNoState;
    }
    // The same by name (the hash, then the name itself compared, so a stray collision finds nothing).
    int FindState(std::string_view name) const {
        int found = FindState(AnimNameHash(name));
        if (found < 0) return found;
        const AnimState& s = states[static_cast<std::size_t>(found)];
        return s.fullPath == name || s.name == name ? found : kNoState;
    }

    std::unordered_map<int, int> byFullHash;
    std::unordered_map<int, int> byShortHash;  // kAmbiguous for shared short names
};

struct ControllerData {
    std::string name;  // file stem
    std::string file;  // as messages name it
    std::vector<AnimParameter> parameters;
    std::vector<AnimLayer> layers;
    std::unordered_map<int, int> parameterByHash;

    int FindParameter(int hash) const {
        auto it = parameterByHash.find(hash);
        return it == parameterByHash.end() ? -1 : it->second;
    }
    int FindParameter(std::string_view name) const {
        int found = FindParameter(AnimNameHash(name));
        return found >= 0 && parameters[static_cast<std::size_t>(found)].name == name ? found : -1;
    }
};

}  // namespace engine
