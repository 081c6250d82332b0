#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Reflect.h"

namespace engine {

// A named moment of a clip: when the clip's time passes `time` (seconds from
// the clip's start), the animator raises `name` on its object (see
// AnimationEvents.h).
struct AnimationEvent {
    float time = 0.0f;
    std::string name;
};
ENGINE_RECORD(AnimationEvent, time, name)

// What the animator knows of a clip: its name (what a state plays: "Attack",
// or an override such as "Zombie_Runner/Attack"), its length in seconds at
// speed 1, whether it loops, and its events.
//
// In a file: {"name": "Attack", "length": 0.5, "loop": false,
//             "events": [{"time": 0.25, "name": "OnAttackAnimationHit"}]}
// `name` and `length` are required; the length may not be negative (a looping
// clip needs one above 0) and every event needs a name and a time within
// [0, length]. Each problem is reported at load with its file and field path.
struct AnimationClipData {
    std::string name;
    float length = 0.0f;
    bool loop = false;
    std::vector<AnimationEvent> events;
};
ENGINE_RECORD(AnimationClipData, name, length, loop, events)

// Reads a clip's fields and checks the rules above.
template <>
struct Codec<AnimationClipData> {
    static void Read(const Json& j, AnimationClipData& v, ReadContext& c);
    static Json Write(const AnimationClipData& v, WriteContext& c);
};

// A data asset holding clips, such as data/animation/Humanoid.json:
//   {"type": "AnimationClipSet", "fields": {"clips": [CLIP, ...]}}
// Clip names are unique within a set, and across all sets of the content (a
// content check reports a name found twice). The animator finds clips by name
// in every set (AnimationClipLibrary).
class AnimationClipSet : public DataAsset {
public:
    std::vector<AnimationClipData> clips;

    // The clip of that name; null when the set has none.
    const AnimationClipData* Find(std::string_view name) const;
};
ENGINE_ASSET(AnimationClipSet, clips)

}  // namespace engine
