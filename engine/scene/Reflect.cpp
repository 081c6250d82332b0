/*
 * Moves values between JSON and C++ fields, and keeps the process-wide registry that finds type
 * descriptions by name or C++ type. Reading goes from ReadFields through the matching field's read
 * function to a codec, while the context tracks the position in the file. Problems are collected
 * in the report instead of thrown, so one pass can list several. The value codecs here assign
 * their target after the checks pass, so a refused value leaves the old one in place; the
 * reference readers clear theirs first. A type has to be registered before a lookup by name can
 * find it.
 */
#include "engine/scene/ReflectFields.h"

#include <cmath>
#include <limits>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <map>

#include "engine/core/Log.h"

namespace engine {

// An empty path means the error concerns the file's root value, shown as "/".
std::string ContentError::ToString() const { return file + ": " + (path.empty() ? "/" : path) + ": " + message; }

void ContentReport::Add(std::string file, std::string path, std::string message) {
    errors.push_back({std::move(file), std::move(path), std::move(message)});
}

void ContentReport::Append(const ContentReport& other) {
    errors.insert(errors.end(), other.errors.begin(), other.errors.end());
}

std::string DescribeJson(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return value.get<bool>() ? "true" : "false";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: return "the number " + value.dump();
        // dump() quotes and escapes the text, so spaces and control characters show up in the
        // message.
        case Json::value_t::string: return "the text " + value.dump();
        case Json::value_t::array: return "a list";
        case Json::value_t::object: return "an object";
        default: return "an unreadable value";
    }
}

// The path is taken at the moment of the call, so the Scope for the faulty value must still be
// alive.
void ReadContext::Error(std::string message) { report_->Add(file_, Path(), std::move(message)); }

// Segments "nodes", "2", "speed" give "/nodes/2/speed"; at the root the result is empty.
std::string ReadContext::Path() const {
    std::string out;
    for (const std::string& segment : path_) {
        out += '/';
        out += segment;
    }
    return out;
}

// A linear search; the pointer leads into `fields` and lasts only as long as that vector is left
// unchanged.
const FieldInfo* TypeInfo::Field(std::string_view fieldName) const {
    for (const FieldInfo& f : fields) {
        if (f.name == fieldName) return &f;
    }
    return nullptr;
}

// `object` must point to the very type that `type` describes, since the field functions cast it
// back from void* unchecked.
void ReadFields(const TypeInfo& type, void* object, const Json& fields, ReadContext& context) {
    if (!fields.is_object()) {
        context.Error("expected the fields of " + type.name + " as an object, got " + DescribeJson(fields));
        return;
    }
    for (const auto& [key, value] : fields.items()) {
        // Adds the key to the error path until this iteration ends, so both the unknown-field
        // error and errors inside the value name it.
        auto at = context.At(key);
        const FieldInfo* field = type.Field(key);
        if (!field) {
            context.Error(type.name + " has no field '" + key + "'");
            // An unknown field does not stop the rest from being read.
            continue;
        }
        field->read(value, object, context);
    }
}

Json WriteFields(const TypeInfo& type, const void* object, WriteContext& context) {
    // Starting from an object makes a type without fields write {} rather than null. Json keeps
    // insertion order, so fields come out in the order they were listed.
    Json out = Json::object();
    for (const FieldInfo& f : type.fields) out[f.name] = f.write(object, context);
    return out;
}

namespace {

// Holds pointers without owning them, so a registered TypeInfo must outlive its entry; those from
// TypeInfoOf are static. The kind is part of the name key, so a component and an asset may share a
// name.
struct Registry {
    std::map<std::pair<TypeKind, std::string>, const TypeInfo*, std::less<>> byName;
    std::map<std::type_index, const TypeInfo*> byType;
};

// Built on first use, so types can also be registered while other static objects are still being
// initialised.
Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

std::string TypeName(const std::type_info& type) {
    if (const TypeInfo* info = TypeRegistry::Of(type)) return info->name;
    int status = 0;
    // The demangler returns a malloc'ed buffer, or null on failure. The text is copied into `name`
    // before the buffer is freed, and a failure falls back to the mangled name.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    return name;
}

bool TypeRegistry::Register(const TypeInfo& info) {
    Registry& r = registry();
    const auto key = std::make_pair(info.kind, info.name);
    // Addresses tell types apart: TypeInfoOf gives one static object per type, so registering a
    // type twice finds its own entry and passes. A refusal returns before either map changes.
    if (const auto found = r.byName.find(key); found != r.byName.end() && found->second != &info) {
        Log::Error("two types are registered under the name '", info.name, "'");
        return false;
    }
    r.byName[key] = &info;
    r.byType[info.type] = &info;
    return true;
}

const TypeInfo* TypeRegistry::Find(std::string_view name, TypeKind kind) {
    const Registry& r = registry();
    const auto found = r.byName.find(std::make_pair(kind, std::string(name)));
    return found == r.byName.end() ? nullptr : found->second;
}

// The map sorts by kind and then name, so the result is in name order, whatever the order of
// registration.
std::vector<const TypeInfo*> TypeRegistry::All(TypeKind kind) {
    std::vector<const TypeInfo*> out;
    for (const auto& [key, info] : registry().byName) {
        if (key.first == kind) out.push_back(info);
    }
    return out;
}

const TypeInfo* TypeRegistry::Of(std::type_index type) {
    const Registry& r = registry();
    const auto found = r.byType.find(type);
    return found == r.byType.end() ? nullptr : found->second;
}

// ---- Plain values -------------------------------------------------------------

void Codec<bool>::Read(const Json& j, bool& v, ReadContext& c) {
    if (!j.is_boolean()) return c.Error("expected true or false, got " + DescribeJson(j));
    v = j.get<bool>();
}

namespace {

template <class I>
void ReadInteger(const Json& j, I& v, ReadContext& c) {
    const auto lo = static_cast<double>(std::numeric_limits<I>::min());
    const auto hi = static_cast<double>(std::numeric_limits<I>::max());
    if (j.is_number_integer() || j.is_number_unsigned()) {
        // Unsigned values are compared as unsigned, because one above the int64 maximum would turn
        // negative if read as int64. Past this check the value fits I, so the conversion below
        // keeps it exact.
        if (j.is_number_unsigned()
                ? j.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<I>::max())
                : (j.get<std::int64_t>() < static_cast<std::int64_t>(std::numeric_limits<I>::min()) ||
                   j.get<std::int64_t>() > static_cast<std::int64_t>(std::numeric_limits<I>::max()))) {
            return c.Error("the number " + j.dump() + " is out of range");
        }
        v = static_cast<I>(j.get<std::int64_t>());
        return;
    }
    // Numbers written with a point or exponent arrive as floats: 2.0 and 1e3 are accepted as 2 and
    // 1000, while 2.5 falls through to the error.
    if (j.is_number_float()) {
        const double d = j.get<double>();
        if (std::isfinite(d) && std::floor(d) == d && d >= lo && d <= hi) {
            v = static_cast<I>(d);
            return;
        }
    }
    c.Error("expected a whole number, got " + DescribeJson(j));
}

// A number outside the type's range is refused rather than read as infinity.
template <class F>
void ReadFloat(const Json& j, F& v, ReadContext& c) {
    if (!j.is_number()) return c.Error("expected a number, got " + DescribeJson(j));
    const double d = j.get<double>();
    // For float this refuses 1e39, which is a finite double but lies above the float maximum of
    // about 3.4e38.
    if (!std::isfinite(d) || std::abs(d) > static_cast<double>(std::numeric_limits<F>::max())) {
        return c.Error("the number " + j.dump() + " is out of range");
    }
    v = static_cast<F>(d);
}

// Reads exactly `n` numbers into out[0..n).
bool ReadNumbers(const Json& j, float* out, std::size_t n, ReadContext& c, std::string_view what) {
    // Checking the length first keeps the loop within both the list and `out`.
    if (!j.is_array() || j.size() != n) {
        c.Error("expected " + std::string(what) + ", got " + DescribeJson(j) +
                (j.is_array() ? " of " + std::to_string(j.size()) : ""));
        return false;
    }
    for (std::size_t i = 0; i < n; ++i) {
        auto at = c.At(i);
        // ReadFloat returns nothing, so a grown error count is the sign of failure. Elements
        // before the bad one are already in `out`, which is why callers pass a local array and
        // copy it only on true.
        const std::size_t before = c.errorCount();
        ReadFloat(j[i], out[i], c);
        if (c.errorCount() != before) return false;
    }
    return true;
}

}  // namespace

void Codec<int>::Read(const Json& j, int& v, ReadContext& c) { ReadInteger(j, v, c); }
void Codec<std::int64_t>::Read(const Json& j, std::int64_t& v, ReadContext& c) { ReadInteger(j, v, c); }
void Codec<float>::Read(const Json& j, float& v, ReadContext& c) { ReadFloat(j, v, c); }
void Codec<double>::Read(const Json& j, double& v, ReadContext& c) { ReadFloat(j, v, c); }

void Codec<std::string>::Read(const Json& j, std::string& v, ReadContext& c) {
    if (!j.is_string()) return c.Error("expected a text, got " + DescribeJson(j));
    v = j.get<std::string>();
}

void Codec<Vec2>::Read(const Json& j, Vec2& v, ReadContext& c) {
    float n[2];
    if (ReadNumbers(j, n, 2, c, "a list of 2 numbers")) v = {n[0], n[1]};
}

void Codec<Vec3>::Read(const Json& j, Vec3& v, ReadContext& c) {
    float n[3];
    if (ReadNumbers(j, n, 3, c, "a list of 3 numbers")) v = {n[0], n[1], n[2]};
}

void Codec<Vec4>::Read(const Json& j, Vec4& v, ReadContext& c) {
    float n[4];
    if (ReadNumbers(j, n, 4, c, "a list of 4 numbers")) v = {n[0], n[1], n[2], n[3]};
}

void Codec<Quat>::Read(const Json& j, Quat& v, ReadContext& c) {
    float n[4];
    if (j.is_array() && j.size() == 3) {
        if (ReadNumbers(j, n, 3, c, "3 Euler angles")) v = FromEuler({n[0], n[1], n[2]});
        return;
    }
    // Lists of any length but 3 end up here, so the message names both accepted forms.
    if (!ReadNumbers(j, n, 4, c, "3 Euler angles in degrees or a quaternion of 4 numbers")) return;
    // The file order is x, y, z, w, but this constructor takes w first.
    const Quat q(n[3], n[0], n[1], n[2]);
    // A length this close to zero gives no usable direction to normalise. Other lengths are scaled
    // to 1: [0, 0, 0, 2] becomes w = 1, no rotation.
    if (glm::length(q) < 1e-6f) return c.Error("a quaternion cannot be all zeros");
    v = glm::normalize(q);
}

void Codec<LayerMask>::Read(const Json& j, LayerMask& v, ReadContext& c) {
    if (!j.is_array()) return c.Error("expected a list of layer names, got " + DescribeJson(j));
    // Collected apart from `v`, so one bad entry refuses the whole list and leaves the old mask.
    // An empty list gives an empty mask.
    LayerMask mask;
    for (const Json& name : j) {
        int layer = -1;
        // Names are looked up in the current layer table, so layers must be defined before content
        // that names them is read.
        if (name.is_string()) layer = Layers::NameToLayer(name.get<std::string>());
        if (name.is_number_integer() && name.get<int>() >= 0 && name.get<int>() < Layers::kCount) layer = name.get<int>();
        if (layer < 0) return c.Error("expected a layer's name or number, got " + DescribeJson(name));
        mask = mask | LayerMask::Of(layer);
    }
    v = mask;
}

Json Codec<LayerMask>::Write(const LayerMask& v, WriteContext&) {
    Json names = Json::array();
    for (int layer = 0; layer < Layers::kCount; ++layer) {
        if (!v.Contains(layer)) continue;
        const std::string_view name = Layers::LayerToName(layer);
        // A layer without a name is written as its number, which Read also accepts.
        names.push_back(name.empty() ? Json(layer) : Json(std::string(name)));
    }
    return names;
}

void Codec<Color>::Read(const Json& j, Color& v, ReadContext& c) {
    if (j.is_string()) {
        const std::string text = j.get<std::string>();
        // Checking the length and every digit here means the two-digit stoi calls below cannot
        // throw.
        const bool shapeOk = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                             text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!shapeOk) return c.Error("expected a colour as #RRGGBB or #RRGGBBAA, got " + j.dump());
        auto channel = [&](std::size_t at) {
            return static_cast<float>(std::stoi(text.substr(at, 2), nullptr, 16)) / 255.0f;
        };
        // "#FF8000" gives 1, 128/255 = about 0.502 and 0, with alpha 1 because no fourth pair is
        // present.
        v = {channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f};
        return;
    }
    float n[4] = {1, 1, 1, 1};
    if (j.is_array() && j.size() == 3) {
        if (ReadNumbers(j, n, 3, c, "a colour")) v = {n[0], n[1], n[2], 1.0f};
        return;
    }
    if (ReadNumbers(j, n, 4, c, "a colour as #RRGGBB, #RRGGBBAA or 3 or 4 numbers")) v = {n[0], n[1], n[2], n[3]};
}

Json Codec<Color>::Write(const Color& v, WriteContext&) {
    // Clamping keeps each channel to two hex digits: 1.5 becomes FF, and 0.5 gives 127.5, rounded
    // to 128 and written as 80. Reading back can therefore differ slightly from the original
    // value.
    auto byte = [](float f) { return static_cast<int>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); };
    // Room for '#', eight hex digits and the closing NUL.
    char text[10];
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", byte(v.r), byte(v.g), byte(v.b), byte(v.a));
    return std::string(text);
}

// ---- References ---------------------------------------------------------------

void ReadObjectRef(const Json& j, ReadContext& c, GameObject*& out) {
    // Cleared first, so each error path below leaves null; a JSON null gives the same result
    // without an error.
    out = nullptr;
    if (j.is_null()) return;
    if (!j.is_string()) return c.Error("expected an object path or #id, got " + DescribeJson(j));
    if (!c.resolveObject) return c.Error("object references cannot be used here");
    out = c.resolveObject(j.get<std::string>());
    if (!out) c.Error("no object '" + j.get<std::string>() + "' in this file");
}

void ReadAssetRef(const Json& j, ReadContext& c, DataAsset*& out) {
    out = nullptr;
    if (j.is_null()) return;
    if (!j.is_string()) return c.Error("expected the path of a data asset, got " + DescribeJson(j));
    if (!c.resolveAsset) return c.Error("data asset references cannot be used here");
    // The resolver may report its own, more precise error; the general message is added only when
    // it reported none.
    const std::size_t before = c.errorCount();
    out = c.resolveAsset(j.get<std::string>());
    if (!out && c.errorCount() == before) c.Error("no data asset '" + j.get<std::string>() + "'");
}

Json WriteObjectRef(const GameObject* object, WriteContext& c) {
    // An empty reference, a missing path function and an object outside the file being written all
    // come out as null.
    if (!object || !c.objectPath) return nullptr;
    const auto path = c.objectPath(*object);
    return path ? Json(*path) : Json(nullptr);
}

}  // namespace engine
