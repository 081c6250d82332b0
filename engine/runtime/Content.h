#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/EngineSystem.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TemplateRef.h"

namespace engine {

class Engine;
class ReadContext;
struct ContentFile;
struct ObjectSpec;

// The game's content folder: the project file (layers, tags, build list of
// scenes), data assets under data/, templates and scenes. Everything is read
// on first use and kept for the engine's life; data assets are never written
// back to their files. Every problem found is logged once and kept in report().
class Content final : public EngineSystem {
public:
    static constexpr std::string_view kProjectFile = "project.json";
    static constexpr std::string_view kDataFolder = "data";

    Content(Engine& engine, std::filesystem::path root);
    ~Content() override;

    const std::filesystem::path& root() const { return root_; }
    bool ok() const { return report_.ok(); }
    const ContentReport& report() const { return report_; }

    // ---- data assets (paths relative to the root, such as "data/game/GameConfig.json")
    DataAsset* LoadAsset(std::string_view path);
    template <class T>
    T* Load(std::string_view path) {
        return dynamic_cast<T*>(LoadAsset(path));
    }
    // Every data asset of that type under data/, in path order.
    std::vector<DataAsset*> LoadAllOfType(const TypeInfo& type);
    template <class T>
    std::vector<T*> LoadAll();
    // The data assets of that type loaded so far.
    template <class T>
    std::vector<T*> Loaded() const;
    // How many data assets are loaded: each is kept for the process, at most one a file.
    std::size_t assetsLoaded() const { return assets_.size(); }
    // The asset as its file would hold it: {"type": ..., "fields": {...}}.
    Json WriteAsset(const DataAsset& asset) const;

    // ---- templates
    TemplateRef LoadTemplate(std::string_view path);
    // A copy of the template's whole tree: at the template's own placement under
    // `parent`, or at a world position and rotation. References inside the tree
    // point into the copy. Null when the template is empty.
    GameObject* Instantiate(const TemplateRef& tmpl, Transform* parent = nullptr);
    GameObject* Instantiate(const TemplateRef& tmpl, const Vec3& position, const Quat& rotation,
                            Transform* parent = nullptr);

    // ---- scenes
    const std::vector<std::string>& buildList() const { return buildList_; }
    // Build index of a scene given by name ("Game") or path; -1 when it is not in the build list.
    int SceneIndex(std::string_view nameOrPath) const;
    // Replaces the current scene at the end of the frame, keeping objects marked
    // to survive loads. Unknown scenes are refused (false).
    bool LoadScene(int buildIndex);
    bool LoadScene(std::string_view name);
    // Loads at once; only between frames.
    bool LoadSceneNow(int buildIndex);
    int activeSceneIndex() const { return activeScene_; }
    // A load asked for this frame, not yet done.
    bool sceneLoadPending() const { return pendingScene_ >= 0; }
    // How many scenes have been loaded so far.
    std::uint64_t scenesLoaded() const { return scenesLoaded_; }
    std::string SceneName(int buildIndex) const;

    // Loads every scene, template and data asset and returns every problem found
    // (problems already found before are included).
    ContentReport CheckAll();

    void OnEndOfFrame(Engine& engine) override;

private:
    struct Built {
        std::vector<GameObject*> roots;
        bool ok = false;
    };

    std::optional<std::string> Normalize(std::string_view path, ReadContext& context) const;
    std::optional<Json> ReadJsonFile(const std::string& path, ReadContext& context) const;
    void ReadProject();
    // The parsed file, or null when it is unreadable; `clean` tells whether its shape had no problems.
    std::shared_ptr<ContentFile> ReadContentFile(const std::string& path, bool isTemplate, bool& clean);
    void CheckTags(const std::vector<ObjectSpec>& outlines, ReadContext& context) const;
    Built Build(Scene& scene, const ContentFile& file, Transform* parent, bool wake, ReadContext& context);
    bool DryBuild(const ContentFile& file);
    void Report(ContentReport&& found);
    const std::vector<std::string>& DataFiles();
    void Bind(ReadContext& context);

    Engine& engine_;
    std::filesystem::path root_;
    ContentReport report_;
    std::vector<std::string> buildList_;
    std::set<std::string, std::less<>> tags_;
    std::map<std::string, std::unique_ptr<DataAsset>, std::less<>> assets_;
    std::set<std::string, std::less<>> failedAssets_;
    std::map<std::string, std::shared_ptr<ContentFile>, std::less<>> templates_;
    std::set<std::string, std::less<>> failedTemplates_;
    std::map<std::string, bool, std::less<>> fileFound_;  // media paths looked up, and whether each is a file
    std::set<std::string, std::less<>> missingFiles_;       // file:path of names of missing files reported
    std::optional<std::vector<std::string>> dataFiles_;
    std::map<std::string, std::string, std::less<>> assetTypes_;  // data file -> type name
    int activeScene_ = -1;
    int pendingScene_ = -1;
    std::uint64_t scenesLoaded_ = 0;
    int dryDepth_ = 0;
    // Objects built only to check content live here and never wake.
    RoutineScheduler scratchRoutines_;
    std::unique_ptr<Scene> scratch_;
};

template <class T>
std::vector<T*> Content::LoadAll() {
    std::vector<T*> out;
    const TypeInfo* type = TypeRegistry::Of(typeid(T));
    if (!type) return out;
    for (DataAsset* a : LoadAllOfType(*type)) {
        if (T* t = dynamic_cast<T*>(a)) out.push_back(t);
    }
    return out;
}

template <class T>
std::vector<T*> Content::Loaded() const {
    std::vector<T*> out;
    for (const auto& [path, asset] : assets_) {
        if (T* t = dynamic_cast<T*>(asset.get())) out.push_back(t);
    }
    return out;
}

// Helpers on the current engine's content.
Content* CurrentContent();
GameObject* Instantiate(const TemplateRef& tmpl, const Vec3& position, const Quat& rotation,
                        Transform* parent = nullptr);
GameObject* Instantiate(const TemplateRef& tmpl, Transform* parent = nullptr);
bool LoadScene(int buildIndex);
bool LoadScene(std::string_view name);

}  // namespace engine
