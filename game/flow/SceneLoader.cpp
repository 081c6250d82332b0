/*
 * Opens the game scene by one of two routes: at once from Awake when the publisher is already
 * ready, otherwise from its OnReady signal. Awake subscribes only in the second case, and
 * OnDisable takes the handler off again. Without a publisher neither method does anything.
 */
#include "game/flow/SceneLoader.h"

#include "engine/runtime/Content.h"
#include "engine/runtime/Publisher.h"

void SceneLoader::Awake() {
    engine::Publisher* publisher = engine::CurrentPublisher();
    if (!publisher) return;
    if (publisher->IsReady()) {
        engine::LoadScene(kGameScene);
        return;
    }
    publisher->OnReady += engine::Bind(this, &SceneLoader::OnPellrowInitialized);
}

void SceneLoader::OnDisable() {
    if (engine::Publisher* publisher = engine::CurrentPublisher()) {
        publisher->OnReady -= engine::Bind(this, &SceneLoader::OnPellrowInitialized);
    }
}

void SceneLoader::OnPellrowInitialized() { engine::LoadScene(kGameScene); }
