#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/ReflectFields.h"
#include "engine/scene/TemplateRef.h"

namespace engine {

// A component as a scene or template file describes it. Its fields stay JSON
// until the object is built, because references point at the built objects.
struct ComponentSpec {
    const TypeInfo* type = nullptr;
    bool enabled = true;
    Json fields = Json::object();
    std::string path;  // JSON pointer of the component in its file
};

struct ObjectSpec {
    std::string name;
    std::string id;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vec3 position{0.0f};
    Quat rotation = IdentityQuat();
    Vec3 scale{1.0f};
    std::vector<ComponentSpec> components;
    std::vector<ObjectSpec> children;
    std::string path;  // JSON pointer of the object in its file
};

// A scene file ({"objects": [...]}) or a template file ({"root": {...}}), checked
// for shape; the path is relative to the content root.
struct ContentFile {
    std::string path;
    std::vector<ObjectSpec> roots;
};

// Parses the object lists of scene and template files; problems go to `context`.
std::vector<ObjectSpec> ParseObjectList(const Json& list, ReadContext& context);
ObjectSpec ParseObject(const Json& object, ReadContext& context);

}  // namespace engine
