#pragma once

namespace engine {
class GameObject;
}

// Destroys `object` after `seconds` of game time, timed on the shared routine
// host so that it goes even when whoever spawned it has gone first.
void DestroyAfter(engine::GameObject& object, float seconds);
