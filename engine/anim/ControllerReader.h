#pragma once
// ControllerReader: reads an animator controller file and checks all of it. Errors are one line,
// "<file>: <JSON path>: <what was expected>" ("<file>: <line>:<column>: ..." for broken JSON).
//
// {
//   "parameters": [{"name": "Attack", "type": "trigger"},
//                  {"name": "Running", "type": "bool", "default": false},      // also "float", "int"
//                  {"name": "Speed", "type": "float", "default": 0.0}],
//   "layers": [{
//     "name": "Base",                    // optional; layer 0 defaults to "Base", others to "Layer N"
//     "defaultState": "Idle",            // optional; the first state when absent
//     "states": [
//       {"name": "Idle", "length": 1.2, "loop": true, "speed": 1.0,            // length in seconds
//        "events": [{"time": 0.5, "method": "Footstep", "int": 1}]},          // or "float" / "string"
//       {"name": "A", "group": "Combo", "length": 0.6}                         // full path "Combo/A"
//     ],
//     "transitions": [
//       {"from": "Idle", "to": "Combo/A", "conditions": [{"parameter": "Attack"}], "duration": 0.1},
//       {"from": "Combo/A", "to": "Idle", "exitTime": 0.9, "duration": 0.2},
//       {"anyState": true, "to": "Idle", "conditions": [{"parameter": "Running", "is": false}]}
//     ]
//   }]
// }
//
// States are named by full path or, when no other state of the layer shares it, by short name.
// Conditions: a trigger takes no comparison (it holds while set, and the transition taking it resets
// it); a bool takes "is": true|false; a float "greater" or "less"; an int those or "equals" /
// "notEquals". Transitions: "hasExitTime" (default: whether "exitTime" is given; "exitTime" defaults to
// 1) holds once the source's normalized time reaches exitTime (within each cycle for a looping source and
// an exitTime below 1); "duration" (default 0) is a fraction of the source state's length, or seconds
// with "fixedDuration": true; "offset" is where in the destination it starts (normalized);
// "canTransitionToSelf" (any-state transitions only, default false) lets one restart the state it leads
// to. A transition with neither conditions nor an exit time is refused.
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

struct ControllerData;

class ControllerReader {
  public:
    // The checked controller, or null with `error` set to one line.
    static std::shared_ptr<const ControllerData> Read(const std::filesystem::path& file, std::string& error);
};

}  // namespace engine
