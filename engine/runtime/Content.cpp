/*
 * Turns JSON files under a root folder into data assets, templates and scenes. Assets and
 * templates are cached by normalized path, and their failures are remembered too; a scene file is
 * read again at each load. LoadTemplate and LoadSceneNow first build a file in a scratch scene,
 * and refuse it if that finds errors. Problems gather in a ContentReport while a file is read,
 * then go to Report, which logs them and adds them to the running total. LoadScene just notes an
 * index, and OnEndOfFrame makes the switch.
 */
#include "engine/runtime/Content.h"

#include "engine/scene/ContentFile.h"

#include <algorithm>
#include <functional>

#include "engine/core/ContentPath.h"
#include "engine/scene/ContentRules.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/JsonText.h"
#include "engine/scene/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"

namespace engine {

namespace fs = std::filesystem;

Content::Content(Engine& engine, fs::path root)
    : engine_(engine), root_(std::move(root)), scratch_(std::make_unique<Scene>(scratchRoutines_)) {
    ReadProject();
}

Content::~Content() = default;

// Takes a finished report and merges it into the total that CheckAll returns. Passing the same
// errors twice would log and count them twice.
void Content::Report(ContentReport&& found) {
    for (const ContentError& e : found.errors) Log::Error(e.ToString());
    report_.Append(found);
}

// Installs the callbacks that field reading uses to follow references. They hold a reference to
// the context, so they must not be used after it is gone. A failed asset or template adds an error
// to the referring context as well, which makes the referring file fail in turn.
void Content::Bind(ReadContext& context) {
    context.resolveAsset = [this, &context](std::string_view path) -> DataAsset* {
        DataAsset* asset = LoadAsset(path);
        if (!asset) context.Error("data asset '" + std::string(path) + "' could not be loaded");
        return asset;
    };
    context.resolveTemplate = [this, &context](std::string_view path) -> TemplateRef {
        TemplateRef t = LoadTemplate(path);
        if (!t) context.Error("template '" + std::string(path) + "' could not be loaded");
        return t;
    };
    // A missing file is reported once, and the rest of what names it still loads.
    context.namesFile = [this, &context](std::string_view path, std::string_view missing) {
        // Looked up once a path: templates are read again at every instantiation.
        auto known = fileFound_.find(path);
        // The answer is kept for the life of this object, so a file that appears on disk later
        // still counts as missing.
        if (known == fileFound_.end()) {
            std::error_code ignored;
            known = fileFound_.emplace(std::string(path), fs::is_regular_file(root_ / std::string(path), ignored)).first;
        }
        if (known->second) return;
        // Keyed by the place that names the file, not by the missing file: two fields naming the
        // same missing file give two reports, while instantiating one template ten times gives
        // one. The error goes into its own report, so the context's error count does not rise.
        if (!missingFiles_.insert(context.file() + ":" + context.Path()).second) return;
        ContentReport found;
        found.Add(context.file(), context.Path(), std::string(missing) + " '" + std::string(path) + "'");
        Report(std::move(found));
    };
}

std::optional<std::string> Content::Normalize(std::string_view path, ReadContext& context) const {
    if (std::string problem = ContentPathProblem(path); !problem.empty()) {
        context.Error(std::move(problem));
        return std::nullopt;
    }
    // The caches are keyed by this form, so different spellings of one path share an entry:
    // a//b.json, if it passes the check above, becomes a/b.json.
    return fs::path{std::string(path)}.lexically_normal().generic_string();
}

// Returns nothing after adding one error to the context, so callers can stop without reporting the
// cause themselves.
std::optional<Json> Content::ReadJsonFile(const std::string& path, ReadContext& context) const {
    std::string why;
    const auto text = ReadRegularFile(root_ / path, why);
    if (!text) {
        context.Error("cannot read the file: " + why);
        return std::nullopt;
    }
    auto json = ParseJsonText(*text, why);
    if (!json) context.Error("not valid JSON: " + why);
    return json;
}

// A bad entry is reported and the remaining ones are still read, so one mistake in the project
// file does not hide others or lose the valid settings.
void Content::ReadProject() {
    ContentReport found;
    const std::string file(kProjectFile);
    ReadContext c(file, found);
    Layers::Reset();
    const auto json = ReadJsonFile(file, c);
    if (json && !json->is_object()) c.Error("expected an object, got " + DescribeJson(*json));
    // Every object has a tag; the default one needs no listing.
    tags_.insert("Untagged");
    if (json && json->is_object()) {
        for (const auto& [key, value] : json->items()) {
            // Keeps the key on the error path until this pass of the loop ends, so errors raised
            // below point at the right entry.
            auto at = c.At(key);
            if (key == "layers") {
                if (!value.is_object()) {
                    c.Error("expected layer names with their numbers, got " + DescribeJson(value));
                    continue;
                }
                for (const auto& [name, index] : value.items()) {
                    auto layerAt = c.At(name);
                    int layer = -1;
                    Codec<int>::Read(index, layer, c);
                    if (!Layers::Define(layer, name)) c.Error("cannot name layer " + index.dump() + " '" + name + "'");
                }
            } else if (key == "tags") {
                std::vector<std::string> tags;
                Codec<std::vector<std::string>>::Read(value, tags, c);
                tags_.insert(tags.begin(), tags.end());
            } else if (key == "scenes") {
                std::vector<std::string> scenes;
                Codec<std::vector<std::string>>::Read(value, scenes, c);
                for (std::size_t i = 0; i < scenes.size(); ++i) {
                    auto sceneAt = c.At(i);
                    if (auto normal = Normalize(scenes[i], c)) {
                        if (!fs::is_regular_file(root_ / *normal)) c.Error("no scene file '" + *normal + "'");
                        // Added even when the file is missing, so later scenes keep their build
                        // index: with a, b, c listed and b absent, c is still 2. A path that
                        // Normalize refuses takes no index.
                        buildList_.push_back(*normal);
                    }
                }
            } else {
                c.Error("unknown key '" + key + "' (expected layers, tags, scenes)");
            }
        }
    }
    Report(std::move(found));
}

// ---- data assets --------------------------------------------------------------

DataAsset* Content::LoadAsset(std::string_view requested) {
    ContentReport found;
    ReadContext c(std::string(requested), found);
    const auto path = Normalize(requested, c);
    if (!path) {
        Report(std::move(found));
        return nullptr;
    }
    // Also finds an asset whose fields are still being read further up the call stack. That ends
    // the recursion when two assets name each other, but the caller may receive one that is not
    // filled in yet.
    if (const auto it = assets_.find(*path); it != assets_.end()) return it->second.get();
    // The errors were reported on the first attempt; later requests get null without reading the
    // file or logging again.
    if (failedAssets_.contains(*path)) return nullptr;

    // Shares the report with the first context but names the normalized path, so errors about the
    // content are listed under the real file.
    ReadContext file(*path, found);
    auto fail = [&]() -> DataAsset* {
        failedAssets_.insert(*path);
        assets_.erase(*path);
        Report(std::move(found));
        return nullptr;
    };
    // The slash matters: without it, a sibling folder whose name merely begins with the data
    // folder's name would pass.
    if (!path->starts_with(std::string(kDataFolder) + "/")) {
        file.Error("data assets live in the " + std::string(kDataFolder) + "/ folder");
        return fail();
    }
    const auto json = ReadJsonFile(*path, file);
    if (!json) return fail();
    if (!json->is_object()) {
        file.Error("expected a data asset object, got " + DescribeJson(*json));
        return fail();
    }
    if (!json->contains("type")) {
        file.Error("missing required field 'type'");
        return fail();
    }
    // An unknown key does not stop the read. Its error is collected along with those of the
    // fields, and the asset is refused at the end, so one run shows them together.
    for (const auto& [key, value] : json->items()) {
        if (key != "type" && key != "fields") {
            auto at = file.At(key);
            file.Error("unknown key '" + key + "' in a data asset (expected type, fields)");
        }
    }
    // On a const Json, operator[] requires the key to exist; the check for a missing type above
    // guarantees that.
    const Json& typeName = (*json)["type"];
    const TypeInfo* type =
        typeName.is_string() ? TypeRegistry::Find(typeName.get<std::string>(), TypeKind::Asset) : nullptr;
    if (!type) {
        auto at = file.At("type");
        file.Error(typeName.is_string() ? "unknown data asset type '" + typeName.get<std::string>() + "'"
                                        : "expected a data asset type name, got " + DescribeJson(typeName));
        return fail();
    }

    std::unique_ptr<DataAsset> created = type->create();
    DataAsset* asset = created.get();
    asset->path_ = *path;
    asset->name_ = fs::path(*path).stem().string();
    assets_.emplace(*path, std::move(created));  // before its fields, so assets may refer to each other
    // Lets LoadAllOfType skip its peek at a file that has already been loaded.
    assetTypes_[*path] = type->name;

    Bind(file);
    if (json->contains("fields")) {
        auto at = file.At("fields");
        ReadFields(*type, type->self(asset), (*json)["fields"], file);
    }
    // Errors added by Bind's callbacks count here, so an asset that refers to a broken asset or
    // template fails as well.
    if (!found.ok()) return fail();
    return asset;
}

// Scans the folder on the first call and keeps the list, so files added afterwards are not seen. A
// missing or unreadable folder ends the scan quietly, without an error.
const std::vector<std::string>& Content::DataFiles() {
    if (dataFiles_) return *dataFiles_;
    dataFiles_.emplace();
    std::error_code ec;
    const fs::path folder = root_ / std::string(kDataFolder);
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (it->is_regular_file() && it->path().extension() == ".json") {
            dataFiles_->push_back(fs::relative(it->path(), root_).generic_string());
        }
    }
    // Directory iteration has no defined order; sorting makes the load order and the results of
    // LoadAllOfType the same on every machine.
    std::sort(dataFiles_->begin(), dataFiles_->end());
    return *dataFiles_;
}

// Compares the type name written in the file with the requested one, so assets of a derived type
// are not included. Matching files are loaded as needed, and those that fail to load are left out.
std::vector<DataAsset*> Content::LoadAllOfType(const TypeInfo& type) {
    std::vector<DataAsset*> out;
    for (const std::string& path : DataFiles()) {
        auto known = assetTypes_.find(path);
        if (known == assetTypes_.end()) {
            // Peek at the type without reporting; a broken file is reported when loaded.
            ContentReport ignored;
            ReadContext c(path, ignored);
            const auto json = ReadJsonFile(path, c);
            std::string name;
            if (json && json->is_object() && json->contains("type") && (*json)["type"].is_string()) {
                name = (*json)["type"].get<std::string>();
            }
            // A file whose type could not be read is stored with an empty name, so later calls do
            // not open it again.
            known = assetTypes_.emplace(path, name).first;
        }
        if (known->second != type.name) continue;
        if (DataAsset* asset = LoadAsset(path)) out.push_back(asset);
    }
    return out;
}

Json Content::WriteAsset(const DataAsset& asset) const {
    // The lookup uses the object's dynamic type, so passing a base reference still finds the
    // registered asset type; an unregistered type yields JSON null.
    const TypeInfo* type = TypeRegistry::Of(typeid(asset));
    if (!type) return nullptr;
    WriteContext w;
    Json out = Json::object();
    out["type"] = type->name;
    out["fields"] = WriteFields(*type, type->self(const_cast<DataAsset*>(&asset)), w);
    return out;
}

// ---- scene and template files ---------------------------------------------------

void Content::CheckTags(const std::vector<ObjectSpec>& outlines, ReadContext& c) const {
    for (const ObjectSpec& outline : outlines) {
        if (!tags_.contains(outline.tag)) {
            // Drops the first character of the outline's path, which must therefore not be empty:
            // substr(1) throws on an empty string.
            auto at = c.At(outline.path.substr(1) + "/tag");
            c.Error("unknown tag '" + outline.tag + "' (tags are listed in " + std::string(kProjectFile) + ")");
        }
        CheckTags(outline.children, c);
    }
}

// Returns null if the file cannot be read as JSON. Content of the wrong shape still comes back,
// with clean set to false, so the caller can build what was understood and find further errors.
// Callers must test both the pointer and the flag.
std::shared_ptr<ContentFile> Content::ReadContentFile(const std::string& path, bool isTemplate, bool& clean) {
    ContentReport found;
    ReadContext c(path, found);
    auto file = std::make_shared<ContentFile>();
    file->path = path;
    const auto json = ReadJsonFile(path, c);
    const std::string_view listKey = isTemplate ? "root" : "objects";
    if (json && !json->is_object()) c.Error("expected an object, got " + DescribeJson(*json));
    if (json && json->is_object()) {
        if (!json->contains(listKey)) c.Error("missing required field '" + std::string(listKey) + "'");
        for (const auto& [key, value] : json->items()) {
            auto at = c.At(key);
            if (key != listKey) {
                c.Error("unknown key '" + key + "' (expected " + std::string(listKey) + ")");
            } else if (isTemplate) {
                // Keys in a JSON object are unique, so a template adds at most one root here,
                // which is why Instantiate can return the front one.
                file->roots.push_back(ParseObject(value, c));
            } else {
                file->roots = ParseObjectList(value, c);
            }
        }
        CheckTags(file->roots, c);
    }
    clean = found.ok();
    Report(std::move(found));
    return json ? file : nullptr;
}

// Works in two passes: it creates every object and component first, then reads the component
// fields. A field can therefore refer to an object that appears later in the file. Field errors do
// not undo the build; they show in the result's ok flag and in the context.
Content::Built Content::Build(Scene& scene, const ContentFile& file, Transform* parent, bool wake,
                              ReadContext& context) {
    Built built;
    const std::size_t errorsBefore = context.errorCount();
    Scene::Batch batch(scene);
    // A dry build must not run game code, so the batch is discarded and its components are never
    // woken.
    if (!wake) batch.Discard();

    // Both tables keep the first entry for a repeated key: with two children named Gun under Tank,
    // the reference Tank/Gun means the one listed first.
    std::map<std::string, GameObject*, std::less<>> byPath, byId;
    std::vector<std::pair<const ComponentSpec*, Component*>> components;
    // A std::function rather than a plain lambda, because it calls itself for the children.
    std::function<GameObject&(const ObjectSpec&, Transform*, const std::string&)> create =
        [&](const ObjectSpec& outline, Transform* under, const std::string& prefix) -> GameObject& {
        GameObject& object = scene.CreateObject(outline.name, under);
        object.SetTag(outline.tag);
        object.SetLayer(outline.layer);
        object.transform().SetLocalPosition(outline.position);
        object.transform().SetLocalRotation(outline.rotation);
        object.transform().SetLocalScale(outline.scale);
        if (!outline.active) object.SetActive(false);
        const std::string path = prefix.empty() ? outline.name : prefix + "/" + outline.name;
        byPath.emplace(path, &object);
        if (!outline.id.empty()) byId.emplace(outline.id, &object);
        for (const ComponentSpec& c : outline.components) {
            // An outline without a type is passed over, so the rest of the object is still built.
            if (!c.type) continue;
            Component* component = c.type->addTo(object);
            if (!c.enabled) component->SetEnabled(false);
            // Points into the file's outlines, so the file must stay alive and unchanged until the
            // second pass is done.
            components.emplace_back(&c, component);
        }
        for (const ObjectSpec& child : outline.children) create(child, &object.transform(), path);
        return object;
    };
    for (const ObjectSpec& root : file.roots) built.roots.push_back(&create(root, parent, ""));

    context.resolveObject = [&](std::string_view ref) -> GameObject* {
        const auto& table = ref.starts_with('#') ? byId : byPath;
        // A leading # selects the lookup by id: #door searches the ids for door, while Tank/Turret
        // is searched as a path from the root. Just the objects of this build are found, not
        // others already in the scene.
        const auto found = table.find(ref.starts_with('#') ? ref.substr(1) : ref);
        return found == table.end() ? nullptr : found->second;
    };
    Bind(context);
    for (const auto& [outline, component] : components) {
        auto at = context.At(outline->path.substr(1) + "/fields");
        ReadFields(*outline->type, outline->type->self(component), outline->fields, context);
    }
    // The callback refers to this function's local tables, and the context outlives them, so it
    // must be removed before returning.
    context.resolveObject = nullptr;
    // Compared with the count at the start, so errors the context already held do not make this
    // build fail.
    built.ok = context.errorCount() == errorsBefore;
    return built;
}

// Builds the file in the scratch scene without waking anything, purely to find errors in its
// fields, and returns whether there were none.
bool Content::DryBuild(const ContentFile& file) {
    ContentReport found;
    ReadContext c(file.path, found);
    // Templates checked while checking another file share the scratch scene.
    ++dryDepth_;
    Build(*scratch_, file, nullptr, false, c);
    // The outermost check does the clearing. If template A names B, the depth goes 1, 2, then back
    // to 1 when B is done; clearing there would destroy A's objects while their fields are still
    // being read.
    if (--dryDepth_ == 0) scratch_->Clear(false);
    const bool ok = found.ok();
    Report(std::move(found));
    return ok;
}

TemplateRef Content::LoadTemplate(std::string_view requested) {
    ContentReport found;
    ReadContext c(std::string(requested), found);
    const auto path = Normalize(requested, c);
    Report(std::move(found));
    if (!path) return {};
    // Also answers for a template still being checked, so templates that name each other do not
    // recurse without end.
    if (const auto it = templates_.find(*path); it != templates_.end()) return TemplateRef(it->second);
    if (failedTemplates_.contains(*path)) return {};

    bool clean = false;
    std::shared_ptr<ContentFile> file = ReadContentFile(*path, true, clean);
    if (!file) {
        failedTemplates_.insert(*path);
        return {};
    }
    templates_.emplace(*path, file);  // before checking, so templates may refer to each other
    // Built even when its shape is broken, to find the problems of its fields too.
    if (!DryBuild(*file) || !clean) {
        // Taken out again, because the cache must not go on serving a template that failed its
        // check; the failed list answers from now on.
        templates_.erase(*path);
        failedTemplates_.insert(*path);
        return {};
    }
    return TemplateRef(file);
}

// Problems found while building are reported, but the object is still returned. Null means an
// empty reference or a file without a root.
GameObject* Content::Instantiate(const TemplateRef& tmpl, Transform* parent) {
    if (!tmpl) return nullptr;
    ContentReport found;
    ReadContext c(tmpl.path(), found);
    const Built built = Build(engine_.scene(), *tmpl.file(), parent, true, c);
    Report(std::move(found));
    return built.roots.empty() ? nullptr : built.roots.front();
}

GameObject* Content::Instantiate(const TemplateRef& tmpl, const Vec3& position, const Quat& rotation,
                                 Transform* parent) {
    if (!tmpl) return nullptr;
    ContentReport found;
    ReadContext c(tmpl.path(), found);
    // Placed before its components wake, so their Awake sees the final placement.
    Scene::Batch batch(engine_.scene());
    // Build's own batch ends inside this call; the outer one above keeps the components waiting
    // until the root has been placed.
    const Built built = Build(engine_.scene(), *tmpl.file(), parent, true, c);
    // Replaces the position and rotation the file gave the root, while its scale from the file
    // stays.
    if (!built.roots.empty()) built.roots.front()->transform().SetPositionAndRotation(position, rotation);
    Report(std::move(found));
    return built.roots.empty() ? nullptr : built.roots.front();
}

// ---- scenes ----------------------------------------------------------------------

std::string Content::SceneName(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) return {};
    // The name is the file name without folder or extension: scenes/Level1.json gives Level1.
    return fs::path(buildList_[static_cast<std::size_t>(buildIndex)]).stem().string();
}

int Content::SceneIndex(std::string_view nameOrPath) const {
    for (std::size_t i = 0; i < buildList_.size(); ++i) {
        // Accepts the listed path or the bare name. If two scenes in different folders share a
        // name, the bare name finds the earlier one and the full path is needed for the other.
        if (buildList_[i] == nameOrPath || SceneName(static_cast<int>(i)) == nameOrPath) return static_cast<int>(i);
    }
    return -1;
}

bool Content::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) return false;
    // Nothing is loaded yet, so the calling code can finish its frame in the current scene. A
    // second request before the frame ends replaces this one. True means the index exists, not
    // that the scene will load without errors.
    pendingScene_ = buildIndex;
    return true;
}

// An unknown name becomes -1, which the range check turns into false.
bool Content::LoadScene(std::string_view name) { return LoadScene(SceneIndex(name)); }

bool Content::LoadSceneNow(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) return false;
    const std::string& path = buildList_[static_cast<std::size_t>(buildIndex)];
    bool clean = false;
    std::shared_ptr<ContentFile> file = ReadContentFile(path, false, clean);
    // Checked completely before the running scene is touched, so a broken file leaves the current
    // scene in place. DryBuild comes before the clean test so that field errors are reported for a
    // misshapen file too.
    if (!file || !DryBuild(*file) || !clean) return false;

    engine_.scene().Clear(true);
    // Set before Build, so components that wake during it already see the new scene's index.
    activeScene_ = buildIndex;
    ContentReport found;
    ReadContext c(path, found);
    Build(engine_.scene(), *file, nullptr, true, c);
    Report(std::move(found));
    ++scenesLoaded_;
    return true;
}

void Content::OnEndOfFrame(Engine&) {
    if (pendingScene_ < 0) return;
    // Cleared before loading: if a component of the new scene requests another scene as it wakes,
    // that request survives and is served at the end of the next frame.
    const int index = std::exchange(pendingScene_, -1);
    LoadSceneNow(index);
}

// Loads or dry-builds the content files and returns the total report, which also includes errors
// found earlier, such as those from the project file. Files that had already failed are not
// reported a second time.
ContentReport Content::CheckAll() {
    for (const std::string& path : DataFiles()) LoadAsset(path);

    std::vector<std::string> templates, scenes;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root_, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        // The generic form uses forward slashes on every platform, which the folder prefixes below
        // depend on.
        const std::string rel = fs::relative(it->path(), root_).generic_string();
        if (rel.starts_with("templates/")) templates.push_back(rel);
        if (rel.starts_with("scenes/")) scenes.push_back(rel);
    }
    std::sort(templates.begin(), templates.end());
    std::sort(scenes.begin(), scenes.end());
    for (const std::string& path : templates) LoadTemplate(path);
    for (const std::string& path : scenes) {
        bool clean = false;
        // The result can be ignored because DryBuild reports its own errors; the engine's scene is
        // not touched.
        if (std::shared_ptr<ContentFile> file = ReadContentFile(path, false, clean)) DryBuild(*file);
    }
    ContentReport meaning;
    // Runs last, when the assets and templates that could be loaded are in the caches.
    ContentRules::RunAll(*this, meaning);
    Report(std::move(meaning));
    return report_;
}

// ---- helpers ---------------------------------------------------------------------

Content* CurrentContent() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->Find<Content>() : nullptr;
}

// Like the other free functions below, forwards to the running engine's Content; without an engine
// or a Content it returns null, and the scene functions return false.
GameObject* Instantiate(const TemplateRef& tmpl, const Vec3& position, const Quat& rotation, Transform* parent) {
    Content* content = CurrentContent();
    return content ? content->Instantiate(tmpl, position, rotation, parent) : nullptr;
}

GameObject* Instantiate(const TemplateRef& tmpl, Transform* parent) {
    Content* content = CurrentContent();
    return content ? content->Instantiate(tmpl, parent) : nullptr;
}

bool LoadScene(int buildIndex) {
    Content* content = CurrentContent();
    return content && content->LoadScene(buildIndex);
}

bool LoadScene(std::string_view name) {
    Content* content = CurrentContent();
    return content && content->LoadScene(name);
}

}  // namespace engine
