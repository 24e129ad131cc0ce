/*
 * A component that keeps a log of the clip events reaching it, for tests to compare with what they
 * expect. Reflect registers the handlers under the names that clips use, so the animator can call
 * them by name; each handler turns its call into text and passes it to Record. Tests then read
 * calls directly, or through Count and Texts.
 */
#pragma once
// A component that receives clip events and writes down each call, with the animator's state then.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"

namespace animtest {

struct AnimCall {
    std::string text;   // "Strike(7)"
    std::string state;  // current state's full path when it was called
    float time = 0.0f;  // current state's normalized time then
    bool inTransition = false;
};

class AnimProbe : public engine::Component {
  public:
    std::vector<AnimCall> calls;
    engine::Ref<engine::GameObject> nothing;  // never set: Boom dereferences it

    void Strike(int n) { Record("Strike(" + std::to_string(n) + ")"); }
    void Shout(std::string s) { Record("Shout(" + s + ")"); }
    void Whoosh(float f) {
        std::ostringstream out;
        // A stream prints 1.5 as "1.5", where std::to_string would give "1.500000" and the
        // expected texts would not match.
        out << "Whoosh(" << f << ")";
        Record(out.str());
    }
    void Step(int n) { Record("Step(" + std::to_string(n) + ")"); }
    void Begin() { Record("Begin"); }
    void End() { Record("End"); }
    void Halt() {
        Record("Halt");
        GetComponent<engine::Animator>()->enabled = false;
    }
    void Boom() {
        // Record has already run, so the failed call still shows in calls.
        Record("Boom");
        (void)nothing->name();
    }

    int Count(const std::string& text) const {
        return static_cast<int>(
            std::count_if(calls.begin(), calls.end(), [&](const AnimCall& c) { return c.text == text; }));
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const AnimCall& c : calls) out.push_back(c.text);
        return out;
    }

    static void Reflect(engine::TypeBuilder<AnimProbe>& t) {
        t.method<&AnimProbe::Strike>("Strike")
            .method<&AnimProbe::Shout>("Shout")
            .method<&AnimProbe::Whoosh>("Whoosh")
            .method<&AnimProbe::Step>("Step")
            .method<&AnimProbe::Begin>("Begin")
            .method<&AnimProbe::End>("End")
            .method<&AnimProbe::Halt>("Halt")
            .method<&AnimProbe::Boom>("Boom");
    }

  private:
    // Reads layer 0 of the Animator on the same object, which must therefore have one. During a
    // blend the state stored is the source, not the destination.
    void Record(std::string text) {
        const engine::Animator* a = GetComponent<engine::Animator>();
        calls.push_back({std::move(text), a->CurrentStatePath(0), a->CurrentState(0).normalizedTime,
                         a->IsInTransition(0)});
    }
};

}  // namespace animtest
