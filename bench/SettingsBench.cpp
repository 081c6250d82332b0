#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/runtime/SettingsStore.h"

namespace {

namespace fs = std::filesystem;

// A store on disk, filled the way a long-played game fills it: a few hundred
// upgrade, kill, perk, trap and room keys.
class StoreOnDisk {
public:
    StoreOnDisk() : folder_(fs::temp_directory_path() / ("railguard-bench-" + std::to_string(::getpid()))) {
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        store_.emplace(folder_);
        for (int i = 0; i < 300; ++i) store_->SetInt("UpgradeProperty_" + std::to_string(i) + "_CurrentLevel", i);
        for (const char* variant : {"Zombie_Basic", "Zombie_Fast", "Zombie_Tank", "Zombie_Boss"}) {
            kills_.push_back(std::string("Kills_") + variant);
            colorKills_.push_back(std::string("ColorKills_") + variant + "_Green");
            store_->SetInt(kills_.back(), 0);
            store_->SetInt(colorKills_.back(), 0);
        }
        store_->Flush();
    }
    ~StoreOnDisk() {
        store_.reset();
        fs::remove_all(folder_);
    }

    engine::SettingsStore& store() { return *store_; }
    const std::string& kills(std::size_t i) const { return kills_[i % kills_.size()]; }
    const std::string& colorKills(std::size_t i) const { return colorKills_[i % colorKills_.size()]; }

private:
    fs::path folder_;
    std::optional<engine::SettingsStore> store_;
    std::vector<std::string> kills_, colorKills_;
};

void SettingsSet(benchmark::State& state) {
    StoreOnDisk disk;
    int value = 0;
    for (auto _ : state) disk.store().SetInt(disk.kills(0), ++value);
    disk.store().Flush();
}
BENCHMARK(SettingsSet);

void SettingsGet(benchmark::State& state) {
    StoreOnDisk disk;
    for (auto _ : state) benchmark::DoNotOptimize(disk.store().GetInt(disk.kills(1), 0));
}
BENCHMARK(SettingsGet);

// A write and the save right after it, as a kill count does.
void SettingsSetAndFlush(benchmark::State& state) {
    StoreOnDisk disk;
    int value = 0;
    for (auto _ : state) {
        disk.store().SetInt(disk.kills(2), ++value);
        disk.store().Flush();
    }
}
BENCHMARK(SettingsSetAndFlush);

// Fifty enemies dying in one second: each death counts its kill and its
// colour kill, each saved at once. The figure is the cost of the whole burst.
void FiftyDeathBurst(benchmark::State& state) {
    StoreOnDisk disk;
    engine::SettingsStore& store = disk.store();
    for (auto _ : state) {
        for (std::size_t death = 0; death < 50; ++death) {
            const std::string& kills = disk.kills(death);
            store.SetInt(kills, store.GetInt(kills, 0) + 1);
            store.Flush();
            const std::string& colorKills = disk.colorKills(death);
            store.SetInt(colorKills, store.GetInt(colorKills, 0) + 1);
            store.Flush();
        }
    }
}
BENCHMARK(FiftyDeathBurst)->Unit(benchmark::kMicrosecond);

// What completing a level writes: the level count, saved at once. The cheap
// path survives a kill of the process; the durable one, which the game takes
// for a completed level, a purchase and the switches, also waits for the disk
// so it survives a power cut. The difference is the price of a completed level.
void LevelCompletedFlushed(benchmark::State& state) {
    StoreOnDisk disk;
    int level = 1;
    for (auto _ : state) {
        disk.store().SetInt("CurrentGameLevel", ++level);
        disk.store().Flush();
    }
}
BENCHMARK(LevelCompletedFlushed)->Unit(benchmark::kMicrosecond);

void LevelCompletedOnTheDisk(benchmark::State& state) {
    StoreOnDisk disk;
    disk.store().Sync();  // the folder's sync after the store's rewrite at open is paid once per start
    int level = 1;
    for (auto _ : state) {
        disk.store().SetInt("CurrentGameLevel", ++level);
        if (!disk.store().Sync()) state.SkipWithError("the sync failed");
    }
}
BENCHMARK(LevelCompletedOnTheDisk)->Unit(benchmark::kMicrosecond);

}  // namespace
