#include "bench/GameScene.h"

#include "engine/runtime/Content.h"

namespace bench {

std::unique_ptr<engine::Engine> GameSceneEngine() {
    engine::EngineOptions options;
    options.assetsRoot = RAILGUARD_SOURCE_ASSETS;
    auto engine = std::make_unique<engine::Engine>(std::move(options));
    engine::Content* content = engine->Find<engine::Content>();
    if (!content || !content->LoadSceneNow(content->SceneIndex("Game"))) return nullptr;
    engine->Step();
    return engine;
}

}  // namespace bench
