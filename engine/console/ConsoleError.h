#pragma once
// ConsoleError: why a console line cannot be carried out (bad syntax, an unknown command, ref, field or
// method, a value that does not fit). The console prints it as one `ERROR <file>:<line>: <why>` line.
#include <stdexcept>
#include <string>

namespace engine {

class ConsoleError : public std::runtime_error {
public:
    // `missing`: the reference is well formed but names nothing right now (no object with that tag yet,
    // a null reference field); `until` keeps waiting on those instead of stopping.
    explicit ConsoleError(const std::string& why, bool missing = false)
        : std::runtime_error(why), missing_(missing) {}
    bool missing() const { return missing_; }

private:
    bool missing_;
};

}  // namespace engine
