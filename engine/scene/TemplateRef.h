#pragma once

#include <memory>
#include <string>

#include "engine/scene/Reflect.h"

namespace engine {

struct ContentFile;

// Handle to a template: a tree of objects that Instantiate copies.
class TemplateRef {
public:
    TemplateRef() = default;
    explicit TemplateRef(std::shared_ptr<const ContentFile> file) : file_(std::move(file)) {}

    explicit operator bool() const;
    const std::string& path() const;
    const ContentFile* file() const { return file_.get(); }
    friend bool operator==(const TemplateRef& a, const TemplateRef& b) { return a.file_ == b.file_; }

private:
    std::shared_ptr<const ContentFile> file_;
};

// A template by its path under the content root.
template <>
struct Codec<TemplateRef> {
    static void Read(const Json& j, TemplateRef& v, ReadContext& c);
    static Json Write(const TemplateRef& v, WriteContext&);
};

}  // namespace engine
