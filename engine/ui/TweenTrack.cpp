/*
 * Binds TweenTrack's members to their scene data keys; id, property, from and to must be given,
 * while the rest may be left out, as the header's sample does with `delay`.
 */
#include "engine/ui/TweenTrack.h"

namespace engine {

void TweenTrack::Reflect(RecordBuilder<TweenTrack>& r) {
    r.required<&TweenTrack::id>("id")
        .required<&TweenTrack::property>("property")
        .field<&TweenTrack::target>("target")
        .required<&TweenTrack::from>("from")
        .required<&TweenTrack::to>("to")
        .field<&TweenTrack::duration>("duration")
        .field<&TweenTrack::delay>("delay")
        .field<&TweenTrack::ease>("ease")
        .field<&TweenTrack::ignoreTimeScale>("ignoreTimeScale")
        .field<&TweenTrack::deactivateOnComplete>("deactivateOnComplete")
        .field<&TweenTrack::onComplete>("onComplete");
}

}  // namespace engine
