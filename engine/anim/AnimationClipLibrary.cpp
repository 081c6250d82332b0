/*
 * Looks clips up by name in two maps, one owning the clips added in code and one pointing into
 * loaded assets. The generation count tells callers when to drop a pointer they cached.
 */
#include "engine/anim/AnimationClipLibrary.h"

#include <utility>

#include "engine/runtime/Content.h"
#include "engine/runtime/Engine.h"

namespace engine {

const AnimationClipData* AnimationClipLibrary::Find(std::string_view name) {
    // Checked first, so an added clip wins, and finding it does not load the content.
    if (const auto added = added_.find(name); added != added_.end()) return &added->second;
    if (!contentRead_) ReadContent();
    const auto found = fromContent_.find(name);
    return found == fromContent_.end() ? nullptr : found->second;
}

void AnimationClipLibrary::Add(AnimationClipData clip) {
    // Copied before the clip is moved from, as the move takes its name along.
    std::string name = clip.name;
    added_.insert_or_assign(std::move(name), std::move(clip));
    ++generation_;
}

void AnimationClipLibrary::ReadContent() {
    // Set before the early return, so an engine without content is not searched again on each
    // look-up.
    contentRead_ = true;
    Content* content = engine_.Find<Content>();
    if (!content) return;
    // Assets stay loaded, unchanged, for the engine's life: pointers into them hold.
    for (const AnimationClipSet* set : content->LoadAll<AnimationClipSet>()) {
        // emplace keeps the entry already there, so the first set with a name wins.
        for (const AnimationClipData& clip : set->clips) fromContent_.emplace(clip.name, &clip);
    }
    ++generation_;
}

void AnimationClipLibrary::CheckNames(Content& content, ContentReport& report) {
    std::map<std::string, std::string, std::less<>> firstFile;
    for (const AnimationClipSet* set : content.LoadAll<AnimationClipSet>()) {
        for (std::size_t i = 0; i < set->clips.size(); ++i) {
            const std::string& name = set->clips[i].name;
            const auto [first, inserted] = firstFile.emplace(name, set->path());
            // The first file stays in the map, so a third copy is also reported against it.
            if (inserted) continue;
            report.Add(set->path(), "/fields/clips/" + std::to_string(i) + "/name",
                       "the clip '" + name + "' is also in " + first->second + ", which is the one used");
        }
    }
}

}  // namespace engine
