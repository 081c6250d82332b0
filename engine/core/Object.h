#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// Identity of a live scene object or component. Stays unique for the whole process:
// once its object is destroyed the id never resolves again.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    explicit operator bool() const { return generation != 0; }
    friend bool operator==(const ObjectId&, const ObjectId&) = default;
};

// Base of everything a weak handle can point at.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }

    // The live object with this id, or null once it has been destroyed.
    static Object* Resolve(ObjectId id);
    // How many objects are alive right now, in all scenes and outside them.
    static std::size_t LiveCount();

private:
    ObjectId id_;
};

}  // namespace engine
