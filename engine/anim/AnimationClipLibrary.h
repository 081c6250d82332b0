#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/anim/AnimationClipData.h"
#include "engine/runtime/EngineSystem.h"

namespace engine {

struct ContentReport;
class Content;

// The clip data of one engine, found by clip name: first the clips added in
// code (Add), then the clips of every AnimationClipSet under the content's
// data folder, read on the first look-up (of two content clips of one name,
// the one in the first file in path order counts; the content check reports
// the other). Animators ask it for the clip their state plays.
class AnimationClipLibrary final : public EngineSystem {
public:
    explicit AnimationClipLibrary(Engine& engine) : engine_(engine) {}
    AnimationClipLibrary(const AnimationClipLibrary&) = delete;
    AnimationClipLibrary& operator=(const AnimationClipLibrary&) = delete;

    // The data of the clip named `name`; null when there is none. The data
    // stays where it is for the engine's life, unless Add replaces it.
    const AnimationClipData* Find(std::string_view name);
    // A clip made in code (tools, tests). It hides a content clip of the same
    // name, and replaces a clip added before under that name.
    void Add(AnimationClipData clip);
    // Moves on whenever the clips that look-ups find may have changed.
    std::uint64_t generation() const { return generation_; }

    // The content check: a clip name found twice among the content's sets.
    static void CheckNames(Content& content, ContentReport& report);

private:
    void ReadContent();

    Engine& engine_;
    bool contentRead_ = false;
    std::uint64_t generation_ = 0;
    std::map<std::string, AnimationClipData, std::less<>> added_;
    std::map<std::string, const AnimationClipData*, std::less<>> fromContent_;
};

}  // namespace engine
