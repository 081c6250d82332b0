#pragma once

#include <string>
#include <string_view>

#include "engine/ContentPath.h"
#include "engine/Reflect.h"

namespace engine {

// A picture, texture, sprite, material or animation clip that content names by
// its path under the content root (a clip by its name). The renderer and the
// animator resolve it; to everything else it is a name that may be empty.
template <class Kind>
class MediaRef {
public:
    MediaRef() = default;
    explicit MediaRef(std::string path) : path_(std::move(path)) {}

    const std::string& path() const { return path_; }
    explicit operator bool() const { return !path_.empty(); }
    friend bool operator==(const MediaRef&, const MediaRef&) = default;

private:
    std::string path_;
};

struct PictureKind {};
struct TextureKind {};
struct SpriteKind {};
struct MaterialKind {};
struct AnimationClipKind {};
struct AudioClipKind {};

using Picture = MediaRef<PictureKind>;
using Texture = MediaRef<TextureKind>;
using Sprite = MediaRef<SpriteKind>;
using Material = MediaRef<MaterialKind>;
using AnimationClip = MediaRef<AnimationClipKind>;
using AudioClip = MediaRef<AudioClipKind>;  // a WAV file, such as "sounds/Shoot.wav"

// A name as text; null or "" is empty.
template <class Kind>
struct Codec<MediaRef<Kind>> {
    static void Read(const Json& j, MediaRef<Kind>& v, ReadContext& c) {
        if (j.is_null()) {
            v = {};
        } else if (j.is_string()) {
            const std::string& path = j.get_ref<const std::string&>();
            if (std::string problem = path.empty() ? std::string() : ContentPathProblem(path); !problem.empty()) {
                return c.Error(std::move(problem));
            }
            v = MediaRef<Kind>(path);
        } else {
            c.Error("expected a file path or null, got " + DescribeJson(j));
        }
    }
    static Json Write(const MediaRef<Kind>& v, WriteContext&) { return v ? Json(v.path()) : Json(nullptr); }
};

}  // namespace engine
