#include "bench/GameScene.h"

#include "engine/runtime/Content.h"
#include "game/ui/UIManager.h"

namespace bench {

std::unique_ptr<engine::Engine> GameSceneEngine() {
    engine::EngineOptions options;
    options.assetsRoot = RAILGUARD_SOURCE_ASSETS;
    auto engine = std::make_unique<engine::Engine>(std::move(options));
    engine::Content* content = engine->Find<engine::Content>();
    if (!content || !content->LoadSceneNow(content->SceneIndex("Game"))) return nullptr;
    engine->Step();
    // The benchmarks time play: a level-up's perk choice would pause the fight under the clock.
    if (UIManager* ui = UIManager::Instance()) ui->HideHUD(eHud::PlayerProfile);
    engine->Step();
    return engine;
}

}  // namespace bench
