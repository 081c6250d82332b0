#pragma once

// Serialized fields of components, data assets and records, and how each kind
// of value is read from and written to content files.
//
// Next to a class, one declaration lists the fields that content files set:
//   ENGINE_COMPONENT(RoomController, showDifficulty, roomUI, roomObject)
//   ENGINE_ASSET(LevelData, nodes, levelIndex)
//   ENGINE_RECORD(WaveData, enemies, delay)      // plain nested struct
//   ENGINE_ENUM(RoomType, Combat, Elite, Boss)   // enum read and written by value name
// Put it in the namespace of the class. Listed fields must be public.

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

#include "engine/Color.h"
#include "engine/ContentError.h"
#include "engine/ForEachMacro.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

using Json = nlohmann::ordered_json;

class DataAsset;
class TemplateRef;

std::string DescribeJson(const Json& value);  // "a number", "a list" ...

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

template <class T, class Enable = void>
struct Codec;  // no codec: that field type cannot be serialized

// ---- Registered types -------------------------------------------------------

struct FieldInfo {
    std::string name;
    std::function<void(const Json&, void*, ReadContext&)> read;
    std::function<Json(const void*, WriteContext&)> write;
};

enum class TypeKind { Component, Asset, Record };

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

// Name of a C++ type as the game shows it: its registered name, else the
// demangled C++ name.
std::string TypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
    return TypeName(typeid(T));
}

class TypeRegistry {
public:
    static bool Register(const TypeInfo& info);
    static const TypeInfo* Find(std::string_view name, TypeKind kind);
    static std::vector<const TypeInfo*> All(TypeKind kind);
    static const TypeInfo* Of(std::type_index type);
};

template <class Owner, class Base, class M>
FieldInfo MakeField(std::string name, M Base::*member) {
    static_assert(std::is_base_of_v<Base, Owner>);
    return {
        std::move(name),
        [member](const Json& j, void* o, ReadContext& c) { Codec<M>::Read(j, static_cast<Owner*>(o)->*member, c); },
        [member](const void* o, WriteContext& c) { return Codec<M>::Write(static_cast<const Owner*>(o)->*member, c); }};
}

// Fields a base class template contributes to every class registered below it:
// the base declares  template <class Self> static void InheritedFields(std::vector<FieldInfo>&);
template <class T>
void AddInheritedFields(std::vector<FieldInfo>& fields) {
    if constexpr (requires { T::template InheritedFields<T>(fields); }) T::template InheritedFields<T>(fields);
}

template <class T>
TypeInfo MakeTypeInfo(std::string name, TypeKind kind, std::vector<FieldInfo> fields);

// ---- Enumerations -----------------------------------------------------------

struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, long long>> values;

    const std::string* NameOf(long long value) const;
    std::optional<long long> ValueOf(std::string_view valueName) const;
    std::string ListNames() const;
};

template <class E>
concept ReflectedEnum = std::is_enum_v<E> && requires(E* e) {
    { EngineEnumInfo(e) } -> std::same_as<const EnumInfo&>;
};

template <ReflectedEnum E>
const EnumInfo& EnumInfoOf() {
    return EngineEnumInfo(static_cast<E*>(nullptr));
}

// Name of an enumeration value as written in content and stored keys; empty
// for a value with no name.
template <ReflectedEnum E>
std::string EnumName(E value) {
    const std::string* n = EnumInfoOf<E>().NameOf(static_cast<long long>(value));
    return n ? *n : std::string();
}

template <ReflectedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
    const auto v = EnumInfoOf<E>().ValueOf(name);
    return v ? std::optional<E>(static_cast<E>(*v)) : std::nullopt;
}

template <ReflectedEnum E>
std::vector<E> EnumValues() {
    std::vector<E> out;
    for (const auto& entry : EnumInfoOf<E>().values) out.push_back(static_cast<E>(entry.second));
    return out;
}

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

// Records: plain structs registered with ENGINE_RECORD.
template <class T>
concept ReflectedRecord = std::is_class_v<T> && requires(T* t) {
    { EngineTypeInfo(t) } -> std::same_as<const TypeInfo&>;
} && !std::is_base_of_v<Object, T>;

template <ReflectedRecord T>
struct Codec<T> {
    static void Read(const Json& j, T& v, ReadContext& c) {
        ReadFields(EngineTypeInfo(static_cast<T*>(nullptr)), &v, j, c);
    }
    static Json Write(const T& v, WriteContext& c) {
        return WriteFields(EngineTypeInfo(static_cast<T*>(nullptr)), &v, c);
    }
};

// ---- References -------------------------------------------------------------

// Data asset: something loaded from a file under the content root's data folder.
class DataAsset : public Object {
public:
    // File name without extension, as assets are named in the game.
    const std::string& name() const { return name_; }
    // Path relative to the content root, such as "data/levels/Level1.json".
    const std::string& path() const { return path_; }

private:
    friend class Content;
    std::string name_;
    std::string path_;
};

template <class T>
using AssetRef = Ref<T>;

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

template <class T>
TypeInfo MakeTypeInfo(std::string name, TypeKind kind, std::vector<FieldInfo> fields) {
    TypeInfo info;
    info.name = std::move(name);
    info.kind = kind;
    info.type = typeid(T);
    AddInheritedFields<T>(info.fields);
    for (FieldInfo& f : fields) info.fields.push_back(std::move(f));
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

}  // namespace engine

#define ENGINE_FIELD_ENTRY_(Owner, field) ::engine::MakeField<Owner>(#field, &Owner::field),
#define ENGINE_TYPE_(Kind, Type, ...)                                                            \
    inline const ::engine::TypeInfo& EngineTypeInfo(Type*) {                                     \
        static const ::engine::TypeInfo info = ::engine::MakeTypeInfo<Type>(                     \
            #Type, Kind, {__VA_OPT__(ENGINE_FOR_EACH(ENGINE_FIELD_ENTRY_, Type, __VA_ARGS__))}); \
        return info;                                                                             \
    }                                                                                            \
    [[maybe_unused]] inline const bool engineRegistered_##Type =                                 \
        ::engine::TypeRegistry::Register(EngineTypeInfo(static_cast<Type*>(nullptr)));

#define ENGINE_COMPONENT(Type, ...) ENGINE_TYPE_(::engine::TypeKind::Component, Type __VA_OPT__(, ) __VA_ARGS__)
#define ENGINE_ASSET(Type, ...) ENGINE_TYPE_(::engine::TypeKind::Asset, Type __VA_OPT__(, ) __VA_ARGS__)
#define ENGINE_RECORD(Type, ...) ENGINE_TYPE_(::engine::TypeKind::Record, Type __VA_OPT__(, ) __VA_ARGS__)

#define ENGINE_ENUM_ENTRY_(E, value) {#value, static_cast<long long>(E::value)},
#define ENGINE_ENUM(E, ...)                                                                              \
    inline const ::engine::EnumInfo& EngineEnumInfo(E*) {                                                \
        static const ::engine::EnumInfo info{#E, {ENGINE_FOR_EACH(ENGINE_ENUM_ENTRY_, E, __VA_ARGS__)}}; \
        return info;                                                                                     \
    }
