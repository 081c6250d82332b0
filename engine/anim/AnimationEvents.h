#pragma once

#include <string_view>

namespace engine {

// What a component implements to hear its object's animation events. When the
// time of the clip an Animator plays passes an event's time (see
// AnimationClipData.h), the animator calls OnAnimationEvent with the event's
// name on every active and enabled component of its own object (not of its
// parents or children, nor one being destroyed) that derives from this
// interface, in component order:
//
//   class AttackRelay : public engine::Component, public engine::AnimationEventReceiver {
//       void OnAnimationEvent(std::string_view name) override {
//           if (name == "OnAttackAnimationHit") ...;
//       }
//   };
//
// Each pass through an event's time raises it once: also when one frame steps
// over it, once per loop for a looping clip, once per play for a clip played
// once. Events of one frame come in the order of their times. A handler may
// change the animator (triggers, parameters) and destroy objects; a component
// added or enabled by a handler first hears the next event.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationEvent(std::string_view name) = 0;
};

}  // namespace engine
