/*
 * Plays keyed property animations on game objects. Restart turns every track with a given id into
 * a Playing entry: Prepare checks the track and unpacks its values into plain floats, and Apply
 * writes the starting value at once. Tick then ages the entries in playing_, eases between the two
 * float arrays and writes through the same Apply. Finished entries leave playing_ before their
 * completion callbacks fire, so a callback may call Restart or Stop. Ticks arrive only while the
 * Tween is registered with the UiSystem, between OnEnable and OnDisable.
 */
#include "engine/ui/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {
// The numbers of a from/to value: a number, a list of numbers, a vector or a colour.
bool Numbers(const Value& v, float* out, int& count) {
    // On false, count may hold a partial number, so it is meaningful only after true.
    count = 0;
    switch (v.kind()) {
        case Value::Kind::Int:
        case Value::Kind::Float:
            out[count++] = static_cast<float>(v.asFloat());
            return true;
        case Value::Kind::Vector2:
            out[0] = v.asVector2().x;
            out[1] = v.asVector2().y;
            count = 2;
            return true;
        case Value::Kind::Vector3:
            out[0] = v.asVector3().x;
            out[1] = v.asVector3().y;
            out[2] = v.asVector3().z;
            count = 3;
            return true;
        case Value::Kind::Color:
            out[0] = v.asColor().r;
            out[1] = v.asColor().g;
            out[2] = v.asColor().b;
            out[3] = v.asColor().a;
            count = 4;
            return true;
        case Value::Kind::List:
            // The callers' arrays hold four floats, so the size is checked before anything is
            // written.
            if (v.asList().empty() || v.asList().size() > 4) return false;
            for (const Value& item : v.asList()) {
                if (!item.isNumber()) return false;
                out[count++] = static_cast<float>(item.asFloat());
            }
            return true;
        default:
            return false;
    }
}

float Clamp01(float v) {
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

const char* Shape(TweenProperty p) {
    switch (p) {
        case TweenProperty::LocalPosition:
            return "[x, y, z] or [x, y]";
        case TweenProperty::AnchoredPosition:
            return "[x, y]";
        case TweenProperty::LocalScale:
            return "[x, y, z] or one number";
        case TweenProperty::Alpha:
            return "one number";
        case TweenProperty::Color:
            return "[r, g, b] or [r, g, b, a]";
    }
    return "?";
}

// Where two counts are allowed, the shorter one leaves a component alone (z or alpha) or, for
// localScale, means one number for all axes. Keep this in step with Shape, which words the same
// rule for the error text, and with Apply, which reads v by these counts.
bool Fits(TweenProperty p, int count) {
    switch (p) {
        case TweenProperty::LocalPosition:
            return count == 2 || count == 3;
        case TweenProperty::AnchoredPosition:
            return count == 2;
        case TweenProperty::LocalScale:
            return count == 1 || count == 3;
        case TweenProperty::Alpha:
            return count == 1;
        case TweenProperty::Color:
            return count == 3 || count == 4;
    }
    return false;
}

std::string PropertyName(TweenProperty p) {
    return FieldTraits<TweenProperty>::ToValue(p).asString();
}
}  // namespace

// Each check that fails sets `why` and returns at once, so only the first problem is reported.
// Nothing on the target is changed here; that begins with Apply.
bool Tween::Prepare(const TweenTrack& track, Playing& p, std::string& why) const {
    p.track = track;
    // Handle index 0 means no target was given. A target that was given but has since been
    // destroyed does not fall back to the Tween's own object; it fails just below.
    p.target = track.target.handle().index != 0 ? track.target : Ref<GameObject>(gameObject());
    GameObject* target = p.target.get();
    if (!target) {
        why = "its target object is gone";
        return false;
    }
    auto numbers = [&](const char* which, const Value& v, float* out, int& count) {
        if (Numbers(v, out, count) && Fits(track.property, count)) return true;
        why = std::string(which) + " " + v.ToString() + " does not fit " + PropertyName(track.property) +
              " (expected " + Shape(track.property) + ")";
        return false;
    };
    int toCount = 0;
    if (!numbers("from", track.from, p.from, p.count) || !numbers("to", track.to, p.to, toCount))
        return false;
    // Both can fit the property and still differ: localPosition from [0, 0] to [0, 0, 5] passes
    // Fits twice with counts 2 and 3. Tick interpolates with a single count, so the lengths must
    // agree.
    if (toCount != p.count) {
        why = "from " + track.from.ToString() + " and to " + track.to.ToString() + " differ in length";
        return false;
    }
    const bool hasGraphic = target->GetComponent<Graphic>() != nullptr;
    if (track.property == TweenProperty::AnchoredPosition && !target->GetComponent<RectTransform>()) {
        why = "'" + target->Path() + "' has no RectTransform to move";
        return false;
    }
    // Either kind of component will do, matching the two branches in Apply.
    if (track.property == TweenProperty::Alpha && !hasGraphic && !target->GetComponent<CanvasGroup>()) {
        why = "'" + target->Path() + "' has no CanvasGroup, Text or Image to fade";
        return false;
    }
    if (track.property == TweenProperty::Color && !hasGraphic) {
        why = "'" + target->Path() + "' has no Text or Image to colour";
        return false;
    }
    return true;
}

// Looks the target and its components up afresh on every call, since they may have been removed
// after Prepare accepted the track; a missing one makes the write a no-op.
void Tween::Apply(const Playing& p, const float* v) {
    GameObject* target = p.target.get();
    if (!target) return;
    switch (p.track.property) {
        case TweenProperty::LocalPosition: {
            Vector3 lp = target->transform()->localPosition();
            lp.x = v[0];
            lp.y = v[1];
            // With two numbers the z read above is written back unchanged.
            if (p.count == 3) lp.z = v[2];
            target->transform()->SetLocalPosition(lp);
            break;
        }
        case TweenProperty::AnchoredPosition:
            if (auto* rt = target->GetComponent<RectTransform>()) rt->anchoredPosition = {v[0], v[1]};
            break;
        case TweenProperty::LocalScale:
            target->transform()->SetLocalScale(p.count == 1 ? Vector3(v[0], v[0], v[0])
                                                            : Vector3(v[0], v[1], v[2]));
            break;
        case TweenProperty::Alpha:
            // An overshooting ease would push alpha past 0..1.
            if (auto* group = target->GetComponent<CanvasGroup>()) {
                group->alpha = Clamp01(v[0]);
            } else {
                // Reaches the graphics on this object only; children fade only by way of a
                // CanvasGroup.
                for (Graphic* g : target->GetComponents<Graphic>()) g->color.a = Clamp01(v[0]);
            }
            break;
        case TweenProperty::Color:
            for (Graphic* g : target->GetComponents<Graphic>()) {
                g->color.r = Clamp01(v[0]);
                g->color.g = Clamp01(v[1]);
                g->color.b = Clamp01(v[2]);
                // With three numbers v[3] was never filled, so it must not be read; alpha stays as
                // it is.
                if (p.count == 4) g->color.a = Clamp01(v[3]);
            }
            break;
    }
}

void Tween::Restart(const std::string& id) {
    std::erase_if(playing_, [&](const Playing& q) { return q.track.id == id; });
    bool found = false;
    // A copy, so the loop does not depend on `tweens` staying unchanged while values are applied.
    const std::vector<TweenTrack> tracks = tweens.vector();
    for (const TweenTrack& track : tracks) {
        if (track.id != id) continue;
        // Set before Prepare, so a track that exists but cannot run logs its error without the "no
        // tween" warning as well.
        found = true;
        Playing p;
        std::string why;
        if (!Prepare(track, p, why)) {
            Log::Error("Tween on '" + gameObject()->Path() + "', Restart(\"" + id + "\"): " + why);
            // One bad track does not hold back the others that share the id.
            continue;
        }
        GameObject* target = p.target.get();
        // Comes after Prepare, so a track that cannot run does not stop the one now driving the
        // property. Within one id, the later of two tracks on the same property and object wins.
        // The replaced entry goes without its onComplete.
        std::erase_if(playing_, [&](const Playing& q) {
            return q.track.property == p.track.property && q.target.get() == target;
        });
        // Tick writes nothing during the delay, so without this the object would keep its old
        // value until the delay ran out.
        Apply(p, p.from);
        playing_.push_back(std::move(p));
    }
    if (!found)
        Log::Warning("Tween on '" + gameObject()->Path() + "': Restart: no tween with id '" + id + "'");
}

// Nothing is applied, so the property keeps the last value written; an id that is not playing is
// ignored.
void Tween::Stop(const std::string& id) {
    std::erase_if(playing_, [&](const Playing& q) { return q.track.id == id; });
}

// True during the delay too. Already false for a finished track when its onComplete runs, unless
// another track with the id is still going.
bool Tween::IsPlaying(const std::string& id) const {
    return std::any_of(playing_.begin(), playing_.end(), [&](const Playing& q) { return q.track.id == id; });
}

void Tween::Tick(float deltaTime, float unscaledDeltaTime) {
    if (playing_.empty()) return;
    // Local to this call, so callbacks that change playing_ cannot disturb the loop over it.
    std::vector<Playing> finished;
    for (std::size_t i = 0; i < playing_.size();) {
        Playing& p = playing_[i];
        if (!p.target) {  // its object was destroyed
            // Erasing moves the next entry into slot i, so i is not advanced; the finished case
            // below does the same.
            playing_.erase(playing_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        p.elapsed += p.track.ignoreTimeScale ? unscaledDeltaTime : deltaTime;
        // Example: delay 0.5, duration 0.4 and elapsed 0.7 give run 0.2 and t 0.5.
        const float run = p.elapsed - p.track.delay;
        if (run < 0.0f) {
            ++i;
            continue;
        }
        // A zero duration finishes on the first tick past the delay and avoids the division.
        const float t = p.track.duration > 0.0f ? run / p.track.duration : 1.0f;
        if (t >= 1.0f) {
            // Writes `to` itself, so the end value does not depend on the ease or on how far the
            // frame overshot.
            Apply(p, p.to);
            finished.push_back(std::move(p));
            playing_.erase(playing_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const float e = EvaluateEase(p.track.ease, t);
        float v[4];
        // The eased e is not clamped: from 0 to 100 with e = 1.1 gives 110, which is how an
        // overshooting ease works.
        for (int k = 0; k < p.count; ++k) v[k] = p.from[k] + (p.to[k] - p.from[k]) * e;
        Apply(p, v);
        ++i;
    }
    // Game code runs last, once every track has moved: it may restart tracks of this very Tween.
    for (const Playing& p : finished) {
        // The object is switched off before onComplete fires, so a callback that switches it on
        // again has the last word. The target is looked up again because an earlier callback may
        // have destroyed it.
        if (p.track.deactivateOnComplete)
            if (GameObject* go = p.target.get()) go->SetActive(false);
        MethodBinding::FireAll(p.track.onComplete, this, "onComplete");
    }
}

// Tracks held through a disable go on from their old elapsed time, except those that playOnEnable
// restarts or replaces.
void Tween::OnEnable() {
    gameObject()->world()->EnsureSystem<UiSystem>().Add(this);
    if (!playOnEnable.empty()) Restart(playOnEnable);
}

void Tween::OnDisable() {
    // GetSystem rather than EnsureSystem: leaving should not create the service.
    if (UiSystem* ui = gameObject()->world()->GetSystem<UiSystem>()) ui->Remove(this);
}

void Tween::Reflect(TypeBuilder<Tween>& t) {
    t.field<&Tween::tweens>("tweens")
        .field<&Tween::playOnEnable>("playOnEnable")
        .method<&Tween::Restart>("Restart")
        .method<&Tween::Show>("Show")
        .method<&Tween::Hide>("Hide")
        .method<&Tween::Stop>("Stop")
        .method<&Tween::IsPlaying>("IsPlaying");
}

}  // namespace engine
