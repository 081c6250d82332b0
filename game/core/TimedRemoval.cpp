#include "game/core/TimedRemoval.h"

#include "engine/runtime/Time.h"
#include "game/core/EffectPool.h"

void TimedRemoval::OnEnable() {
    // A pooled copy is switched on again at each lending: its time starts over.
    age_ = 0.0f;
    done_ = false;
}

void TimedRemoval::Update() {
    if (done_) return;
    age_ += engine::Time::Delta();
    if (age_ < lifetime) return;
    done_ = true;
    EffectPool::Retire(gameObject());
}
