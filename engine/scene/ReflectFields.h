#pragma once

// How the fields that ENGINE_COMPONENT, ENGINE_ASSET and ENGINE_RECORD list are
// read from and written to content files, and the registration of types.
// Include it where a module registers its types or where fields are read and
// written by hand; everywhere else engine/scene/Reflect.h is enough.

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Reflect.h"

namespace engine {

class TemplateRef;

// Where a value being read sits in its file, where errors go, and how the
// references it holds are looked up.
class ReadContext {
public:
    ReadContext(std::string file, ContentReport& report) : file_(std::move(file)), report_(&report) {}

    void Error(std::string message);
    std::string Path() const;
    const std::string& file() const { return file_; }
    std::size_t errorCount() const { return report_->errors.size(); }

    class Scope {
    public:
        Scope(ReadContext& c, std::string segment) : c_(c) { c_.path_.push_back(std::move(segment)); }
        ~Scope() { c_.path_.pop_back(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ReadContext& c_;
    };
    Scope At(std::string_view key) { return Scope(*this, std::string(key)); }
    Scope At(std::size_t index) { return Scope(*this, std::to_string(index)); }

    // Set by whoever reads the file; a missing resolver means the reference
    // kind is not allowed there.
    std::function<GameObject*(std::string_view)> resolveObject;
    std::function<DataAsset*(std::string_view)> resolveAsset;
    std::function<TemplateRef(std::string_view)> resolveTemplate;
    // Told of each file a picture, sound or material name stands for, with what
    // to say when it is missing; unset, such names are not looked up.
    std::function<void(std::string_view path, std::string_view missing)> namesFile;

private:
    std::string file_;
    ContentReport* report_;
    std::vector<std::string> path_;
};

// How references are written back: the path of an object inside the file
// being written, or nothing when it lies outside.
struct WriteContext {
    std::function<std::optional<std::string>(const GameObject&)> objectPath;
};

// ---- Registered types -------------------------------------------------------

struct FieldInfo {
    std::string name;
    std::function<void(const Json&, void*, ReadContext&)> read;
    std::function<Json(const void*, WriteContext&)> write;
};

struct TypeInfo {
    std::string name;
    TypeKind kind = TypeKind::Record;
    std::type_index type = typeid(void);
    std::vector<FieldInfo> fields;
    void* (*self)(Object*) = nullptr;                  // component or asset as the registered type
    Component* (*addTo)(GameObject&) = nullptr;        // components
    std::unique_ptr<DataAsset> (*create)() = nullptr;  // assets
    bool (*isInstance)(const Object*) = nullptr;       // components and assets

    const FieldInfo* Field(std::string_view fieldName) const;
};

// Reads the fields present in `fields` (a JSON object) into `object`; unknown
// fields and values of the wrong kind are errors. Absent fields keep their value.
void ReadFields(const TypeInfo& type, void* object, const Json& fields, ReadContext& context);
Json WriteFields(const TypeInfo& type, const void* object, WriteContext& context);

template <class Owner, class Base, class M>
FieldInfo MakeField(std::string name, M Base::*member) {
    static_assert(std::is_base_of_v<Base, Owner>);
    return {
        std::move(name),
        [member](const Json& j, void* o, ReadContext& c) { Codec<M>::Read(j, static_cast<Owner*>(o)->*member, c); },
        [member](const void* o, WriteContext& c) { return Codec<M>::Write(static_cast<const Owner*>(o)->*member, c); }};
}

template <Described T>
const TypeInfo& TypeInfoOf();

// ---- Codecs of plain values ------------------------------------------------

template <>
struct Codec<bool> {
    static void Read(const Json& j, bool& v, ReadContext& c);
    static Json Write(const bool& v, WriteContext&) { return v; }
};

template <>
struct Codec<int> {
    static void Read(const Json& j, int& v, ReadContext& c);
    static Json Write(const int& v, WriteContext&) { return v; }
};

template <>
struct Codec<std::int64_t> {
    static void Read(const Json& j, std::int64_t& v, ReadContext& c);
    static Json Write(const std::int64_t& v, WriteContext&) { return v; }
};

template <>
struct Codec<float> {
    static void Read(const Json& j, float& v, ReadContext& c);
    static Json Write(const float& v, WriteContext&) { return v; }
};

template <>
struct Codec<double> {
    static void Read(const Json& j, double& v, ReadContext& c);
    static Json Write(const double& v, WriteContext&) { return v; }
};

template <>
struct Codec<std::string> {
    static void Read(const Json& j, std::string& v, ReadContext& c);
    static Json Write(const std::string& v, WriteContext&) { return v; }
};

template <>
struct Codec<Vec2> {
    static void Read(const Json& j, Vec2& v, ReadContext& c);
    static Json Write(const Vec2& v, WriteContext&) { return Json::array({v.x, v.y}); }
};

template <>
struct Codec<Vec3> {
    static void Read(const Json& j, Vec3& v, ReadContext& c);
    static Json Write(const Vec3& v, WriteContext&) { return Json::array({v.x, v.y, v.z}); }
};

template <>
struct Codec<Vec4> {
    static void Read(const Json& j, Vec4& v, ReadContext& c);
    static Json Write(const Vec4& v, WriteContext&) { return Json::array({v.x, v.y, v.z, v.w}); }
};

// Three numbers: Euler angles in degrees; four: a quaternion x, y, z, w.
template <>
struct Codec<Quat> {
    static void Read(const Json& j, Quat& v, ReadContext& c);
    static Json Write(const Quat& v, WriteContext&) { return Json::array({v.x, v.y, v.z, v.w}); }
};

// "#RRGGBB", "#RRGGBBAA", or three or four numbers in [0, 1].
template <>
struct Codec<Color> {
    static void Read(const Json& j, Color& v, ReadContext& c);
    static Json Write(const Color& v, WriteContext&);
};

// A list of layers by name (or number), such as ["Enemy", "Player"].
template <>
struct Codec<LayerMask> {
    static void Read(const Json& j, LayerMask& v, ReadContext& c);
    static Json Write(const LayerMask& v, WriteContext&);
};

template <ReflectedEnum E>
struct Codec<E> {
    static void Read(const Json& j, E& v, ReadContext& c) {
        const EnumInfo& info = EnumInfoOf<E>();
        if (!j.is_string()) {
            c.Error("expected a " + info.name + " name (" + info.ListNames() + "), got " + DescribeJson(j));
            return;
        }
        const auto value = info.ValueOf(j.get<std::string>());
        if (!value) {
            c.Error("'" + j.get<std::string>() + "' is not a " + info.name + " (" + info.ListNames() + ")");
            return;
        }
        v = static_cast<E>(*value);
    }
    static Json Write(const E& v, WriteContext&) {
        const std::string* n = EnumInfoOf<E>().NameOf(static_cast<long long>(v));
        return n ? Json(*n) : Json(static_cast<long long>(v));
    }
};

template <class T>
struct Codec<std::vector<T>> {
    static void Read(const Json& j, std::vector<T>& v, ReadContext& c) {
        if (!j.is_array()) {
            c.Error("expected a list, got " + DescribeJson(j));
            return;
        }
        std::vector<T> items;
        items.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            auto at = c.At(i);
            T item{};  // a temporary, since vector<bool> hands out no bool&
            Codec<T>::Read(j[i], item, c);
            items.push_back(std::move(item));
        }
        v = std::move(items);
    }
    static Json Write(const std::vector<T>& v, WriteContext& c) {
        Json out = Json::array();
        for (const T& item : v) out.push_back(Codec<T>::Write(item, c));
        return out;
    }
};

// A value that may be absent: null when it is.
template <class T>
struct Codec<std::optional<T>> {
    static void Read(const Json& j, std::optional<T>& v, ReadContext& c) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        T value = v.value_or(T{});
        Codec<T>::Read(j, value, c);
        v = std::move(value);
    }
    static Json Write(const std::optional<T>& v, WriteContext& c) { return v ? Codec<T>::Write(*v, c) : Json(nullptr); }
};

template <ReflectedRecord T>
struct Codec<T> {
    static void Read(const Json& j, T& v, ReadContext& c) {
        ReadFields(TypeInfoOf<T>(), &v, j, c);
    }
    static Json Write(const T& v, WriteContext& c) {
        return WriteFields(TypeInfoOf<T>(), &v, c);
    }
};

// ---- References -------------------------------------------------------------

void ReadObjectRef(const Json& j, ReadContext& c, GameObject*& out);
void ReadAssetRef(const Json& j, ReadContext& c, DataAsset*& out);
Json WriteObjectRef(const GameObject* object, WriteContext& c);

// A scene object or component in the same file, by path ("Canvas/RoomUI") or id
// ("#room-ui"); a data asset by its path. null is empty.
template <class T>
struct Codec<Ref<T>> {
    static void Read(const Json& j, Ref<T>& v, ReadContext& c) {
        if constexpr (std::is_base_of_v<DataAsset, T>) {
            DataAsset* asset = nullptr;
            ReadAssetRef(j, c, asset);
            if (!asset) {
                v = nullptr;
                return;
            }
            T* typed = dynamic_cast<T*>(asset);
            if (!typed) {
                c.Error("'" + asset->path() + "' is not a " + TypeNameOf<T>());
                return;
            }
            v = typed;
        } else {
            GameObject* object = nullptr;
            ReadObjectRef(j, c, object);
            if (!object) {
                v = nullptr;
                return;
            }
            if constexpr (std::is_same_v<T, GameObject>) {
                v = object;
            } else {
                T* component = object->GetComponent<T>();
                if (!component) {
                    c.Error("object '" + object->name() + "' has no " + TypeNameOf<T>());
                    return;
                }
                v = component;
            }
        }
    }
    static Json Write(const Ref<T>& v, WriteContext& c) {
        T* target = v.get();
        if (!target) return nullptr;
        if constexpr (std::is_base_of_v<DataAsset, T>) {
            return static_cast<const DataAsset*>(target)->path();
        } else if constexpr (std::is_same_v<T, GameObject>) {
            return WriteObjectRef(target, c);
        } else {
            return WriteObjectRef(&target->gameObject(), c);
        }
    }

private:
    template <class U>
    static std::string TypeNameOf() {
        return TypeName<U>();
    }
};

// ---- Type descriptions ------------------------------------------------------

// Walks a declaration's field list into a TypeInfo. A base class template can
// contribute fields to every class declared below it:
//   template <class Self, class Visitor> static void InheritedFields(Visitor& v) { v.Field("speed", &Base::speed); }
template <class T>
class TypeInfoBuilder {
public:
    explicit TypeInfoBuilder(TypeInfo& info) : info_(info) {}

    template <class Self>
    void Begin(const char* name, TypeKind kind) {
        info_.name = name;
        info_.kind = kind;
        if constexpr (requires { T::template InheritedFields<T>(*this); }) T::template InheritedFields<T>(*this);
    }
    template <class Base, class M>
    void Field(const char* name, M Base::*member) {
        info_.fields.push_back(MakeField<T>(name, member));
    }

private:
    TypeInfo& info_;
};

template <Described T>
TypeInfo MakeTypeInfo() {
    TypeInfo info;
    info.type = typeid(T);
    TypeInfoBuilder<T> builder(info);
    EngineDescribe(static_cast<T*>(nullptr), builder);
    if constexpr (std::is_base_of_v<Object, T>) {
        info.self = [](Object* o) -> void* { return static_cast<T*>(o); };
        info.isInstance = [](const Object* o) { return dynamic_cast<const T*>(o) != nullptr; };
    }
    if constexpr (std::is_base_of_v<Component, T>) {
        info.addTo = [](GameObject& g) -> Component* { return &g.AddComponent<T>(); };
    }
    if constexpr (std::is_base_of_v<DataAsset, T>) {
        info.create = []() -> std::unique_ptr<DataAsset> { return std::make_unique<T>(); };
    }
    return info;
}


template <Described T>
const TypeInfo& TypeInfoOf() {
    static const TypeInfo info = MakeTypeInfo<T>();
    return info;
}

// Makes components and assets known to content by name.
template <Described... T>
void RegisterTypes() {
    (TypeRegistry::Register(TypeInfoOf<T>()), ...);
}

}  // namespace engine
