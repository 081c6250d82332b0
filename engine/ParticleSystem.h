#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Reflect.h"

namespace engine {

// A particle effect (smoke, sparks ...). It plays from Play until Stop; the
// renderer draws it while it plays.
class ParticleSystem : public Component {
public:
    std::string effect;  // what it emits, by name
    bool playOnAwake = false;

    void Play() { playing_ = true; }
    void Stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }

protected:
    void Awake() override {
        if (playOnAwake) Play();
    }

private:
    bool playing_ = false;
};
ENGINE_COMPONENT(ParticleSystem, effect, playOnAwake)

}  // namespace engine
