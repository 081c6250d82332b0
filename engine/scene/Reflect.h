#pragma once

// Serialized fields of components, data assets and records.
//
// Next to a class, one declaration lists the fields that content files set:
//   ENGINE_COMPONENT(RoomController, showDifficulty, roomUI, roomObject)
//   ENGINE_ASSET(LevelData, nodes, levelIndex)
//   ENGINE_RECORD(WaveData, enemies, delay)      // plain nested struct
//   ENGINE_ENUM(RoomType, Combat, Elite, Boss)   // enum read and written by value name
// Put it in the namespace of the class. Listed fields must be public.
//
// The declaration costs nothing where the header is included: how each field
// is read and written (engine/scene/ReflectFields.h) is compiled only where a
// module registers its types, and components and assets are known to content
// by name once registered (RegisterTypes<...>()).

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/ForEachMacro.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

using Json = nlohmann::ordered_json;

class ReadContext;
struct WriteContext;
struct TypeInfo;

template <class T, class Enable = void>
struct Codec;  // no codec: that field type cannot be serialized

enum class TypeKind { Component, Asset, Record };

std::string DescribeJson(const Json& value);  // "a number", "a list" ...

// Name of a C++ type as the game shows it: its registered name, else the
// demangled C++ name.
std::string TypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
    return TypeName(typeid(T));
}

// Components and assets that content can name. Registering the same type
// again does nothing; two types under one name are refused.
class TypeRegistry {
public:
    static bool Register(const TypeInfo& info);
    static const TypeInfo* Find(std::string_view name, TypeKind kind);
    static std::vector<const TypeInfo*> All(TypeKind kind);
    static const TypeInfo* Of(std::type_index type);
};

// What a declaration's field list is walked with: Begin once, then Field per field.
struct DescribeProbe {
    template <class Self>
    void Begin(const char* name, TypeKind kind);
    template <class Base, class M>
    void Field(const char* name, M Base::*member);
};

template <class T>
concept Described = requires(T* t, DescribeProbe& v) { EngineDescribe(t, v); };

// Records: plain structs declared with ENGINE_RECORD.
template <class T>
concept ReflectedRecord = std::is_class_v<T> && Described<T> && !std::is_base_of_v<Object, T>;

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

}  // namespace engine

#define ENGINE_FIELD_ENTRY_(Owner, field) engineVisitor_.Field(#field, &Owner::field);
#define ENGINE_TYPE_(Kind, Type, ...)                                               \
    template <class EngineVisitor_>                                                 \
    void EngineDescribe(Type*, EngineVisitor_& engineVisitor_) {                    \
        engineVisitor_.template Begin<Type>(#Type, Kind);                           \
        __VA_OPT__(ENGINE_FOR_EACH(ENGINE_FIELD_ENTRY_, Type, __VA_ARGS__))         \
    }

#define ENGINE_COMPONENT(Type, ...) ENGINE_TYPE_(::engine::TypeKind::Component, Type __VA_OPT__(, ) __VA_ARGS__)
#define ENGINE_ASSET(Type, ...) ENGINE_TYPE_(::engine::TypeKind::Asset, Type __VA_OPT__(, ) __VA_ARGS__)
#define ENGINE_RECORD(Type, ...) ENGINE_TYPE_(::engine::TypeKind::Record, Type __VA_OPT__(, ) __VA_ARGS__)
