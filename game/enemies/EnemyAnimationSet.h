#pragma once

#include "engine/scene/Media.h"
#include "engine/scene/Reflect.h"

// The clips that replace "Idle", "Walk", "Run", "Attack", "Hit" and "Death" of the model's animator.
struct EnemyAnimationSet {
    engine::AnimationClip idleAnimation;
    engine::AnimationClip walkAnimation;
    engine::AnimationClip runAnimation;
    engine::AnimationClip attackAnimation;
    engine::AnimationClip hitAnimation;
    engine::AnimationClip deathAnimation;
};
ENGINE_RECORD(EnemyAnimationSet, idleAnimation, walkAnimation, runAnimation, attackAnimation, hitAnimation,
              deathAnimation)
