/*
 * Turns the JSON of scene and template files into ObjectSpec and ComponentSpec trees, and reads
 * and writes references to templates. ParseObjectList and ParseObject call each other to follow
 * nested children, and ParseObject hands each component to ParseComponent. Problems are reported
 * to the ReadContext and parsing goes on with defaults, so one pass can report many errors. A
 * returned spec may therefore be incomplete, and the context's errors tell whether it can be used.
 */
#include "engine/scene/ContentFile.h"

#include "engine/scene/Layers.h"

namespace engine {

// A reference counts as set only if its file has exactly one root, so a file with 0 or 2 roots
// tests false and is written as null.
TemplateRef::operator bool() const { return file_ && file_->roots.size() == 1; }

Json Codec<TemplateRef>::Write(const TemplateRef& v, WriteContext&) { return v ? Json(v.path()) : Json(nullptr); }

const std::string& TemplateRef::path() const {
    static const std::string none;
    return file_ ? file_->path : none;
}

void Codec<TemplateRef>::Read(const Json& j, TemplateRef& v, ReadContext& c) {
    if (j.is_null()) {
        v = {};
        return;
    }
    if (!j.is_string()) return c.Error("expected the path of a template, got " + DescribeJson(j));
    if (!c.resolveTemplate) return c.Error("template references cannot be used here");
    // The resolver may report its own, more exact error. If the count goes from 3 to 4 during the
    // call, the general message below is left out.
    const std::size_t before = c.errorCount();
    TemplateRef found = c.resolveTemplate(j.get<std::string>());
    if (!found && c.errorCount() == before) c.Error("no template '" + j.get<std::string>() + "'");
    // A failed lookup replaces the old reference too, whereas the early error returns above leave
    // v as it was.
    v = std::move(found);
}

namespace {

ComponentSpec ParseComponent(const Json& j, ReadContext& c) {
    ComponentSpec outline;
    outline.path = c.Path();
    if (!j.is_object()) {
        c.Error("expected a component object, got " + DescribeJson(j));
        return outline;
    }
    for (const auto& [key, value] : j.items()) {
        // Must stay a named variable: it keeps the key on the context's path until the iteration
        // ends, so that errors below point at a place such as /objects/0/components/1/type.
        auto at = c.At(key);
        if (key == "type") {
            if (!value.is_string()) {
                c.Error("expected a component type name, got " + DescribeJson(value));
                continue;
            }
            outline.type = TypeRegistry::Find(value.get<std::string>(), TypeKind::Component);
            // The type stays null after this error, as it does when the key is missing, so check
            // it before use.
            if (!outline.type) c.Error("unknown component type '" + value.get<std::string>() + "'");
        } else if (key == "enabled") {
            Codec<bool>::Read(value, outline.enabled, c);
        } else if (key == "fields") {
            if (!value.is_object()) {
                c.Error("expected the fields as an object, got " + DescribeJson(value));
                continue;
            }
            outline.fields = value;
        } else {
            c.Error("unknown key '" + key + "' in a component (expected type, enabled, fields)");
        }
    }
    // Tests only whether the key is there, so an unknown or badly typed one is not reported a
    // second time as missing. It runs after the loop, so the error carries the path of the
    // component itself.
    if (!j.contains("type")) c.Error("missing required field 'type'");
    return outline;
}

}  // namespace

ObjectSpec ParseObject(const Json& j, ReadContext& c) {
    ObjectSpec outline;
    outline.path = c.Path();
    if (!j.is_object()) {
        c.Error("expected a scene object, got " + DescribeJson(j));
        return outline;
    }
    for (const auto& [key, value] : j.items()) {
        auto at = c.At(key);
        if (key == "name") {
            Codec<std::string>::Read(value, outline.name, c);
        } else if (key == "id") {
            Codec<std::string>::Read(value, outline.id, c);
        } else if (key == "tag") {
            Codec<std::string>::Read(value, outline.tag, c);
        } else if (key == "layer") {
            std::string layerName;
            Codec<std::string>::Read(value, layerName, c);
            // Stops a value that is not a string from being looked up as a layer name, which could
            // add a second, misleading error; the layer keeps its default of 0.
            if (!value.is_string()) continue;
            outline.layer = Layers::NameToLayer(layerName);
            if (outline.layer < 0) {
                c.Error("unknown layer '" + layerName + "'");
                // Puts back the default, so the negative result of a failed lookup never leaves
                // the parser.
                outline.layer = 0;
            }
        } else if (key == "active") {
            Codec<bool>::Read(value, outline.active, c);
        } else if (key == "position") {
            Codec<Vec3>::Read(value, outline.position, c);
        } else if (key == "rotation") {
            Codec<Quat>::Read(value, outline.rotation, c);
        } else if (key == "scale") {
            Codec<Vec3>::Read(value, outline.scale, c);
        } else if (key == "components") {
            if (!value.is_array()) {
                c.Error("expected a list of components, got " + DescribeJson(value));
                continue;
            }
            for (std::size_t i = 0; i < value.size(); ++i) {
                auto item = c.At(i);
                // A component with errors is added as well, so components[i] always matches
                // element i of the JSON list.
                outline.components.push_back(ParseComponent(value[i], c));
            }
        } else if (key == "children") {
            // Recurses once per nesting level, and the paths grow with it, as in
            // /objects/0/children/2.
            outline.children = ParseObjectList(value, c);
        } else {
            c.Error("unknown key '" + key +
                    "' in a scene object (expected name, id, tag, layer, active, position, rotation, scale, "
                    "components, children)");
        }
    }
    if (!j.contains("name")) c.Error("missing required field 'name'");
    return outline;
}

std::vector<ObjectSpec> ParseObjectList(const Json& list, ReadContext& c) {
    std::vector<ObjectSpec> out;
    if (!list.is_array()) {
        c.Error("expected a list of objects, got " + DescribeJson(list));
        return out;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto at = c.At(i);
        out.push_back(ParseObject(list[i], c));
    }
    return out;
}

}  // namespace engine
