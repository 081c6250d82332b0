#pragma once

#include <string>
#include <string_view>

#include "engine/core/ContentPath.h"
#include "engine/scene/Reflect.h"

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

// What content reading says when the file a name stands for is missing. A clip
// is named by its name, which is no file.
struct PictureKind {
    static constexpr std::string_view kMissing = "no picture";
};
struct TextureKind {
    static constexpr std::string_view kMissing = "no picture";
};
struct SpriteKind {
    static constexpr std::string_view kMissing = "no picture";
};
struct MaterialKind {
    static constexpr std::string_view kMissing = "no material asset";
};
struct AnimationClipKind {};
struct AudioClipKind {
    static constexpr std::string_view kMissing = "no sound file";
};

using Picture = MediaRef<PictureKind>;
using Texture = MediaRef<TextureKind>;
using Sprite = MediaRef<SpriteKind>;
using Material = MediaRef<MaterialKind>;
using AnimationClip = MediaRef<AnimationClipKind>;
using AudioClip = MediaRef<AudioClipKind>;  // a WAV file, such as "sounds/Shoot.wav"

// A name as text; null or "" is empty. (Templates, so that only the files that
// read and write fields need the whole JSON library.)
template <class Kind>
struct Codec<MediaRef<Kind>> {
    template <class J, class Context>
    static void Read(const J& j, MediaRef<Kind>& v, Context& c) {
        if (j.is_null()) {
            v = {};
        } else if (j.is_string()) {
            const std::string& path = j.template get_ref<const std::string&>();
            if (std::string problem = path.empty() ? std::string() : ContentPathProblem(path); !problem.empty()) {
                return c.Error(std::move(problem));
            }
            v = MediaRef<Kind>(path);
            if constexpr (requires { Kind::kMissing; }) {
                if (!path.empty() && c.namesFile) c.namesFile(path, Kind::kMissing);
            }
        } else {
            c.Error("expected a file path or null, got " + DescribeJson(j));
        }
    }
    template <class J = Json>
    static J Write(const MediaRef<Kind>& v, WriteContext&) {
        return v ? J(v.path()) : J(nullptr);
    }
};

}  // namespace engine
