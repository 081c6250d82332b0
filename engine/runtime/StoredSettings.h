#pragma once

#include <string>
#include <string_view>

namespace engine {

// The running engine's stored settings, for game code. Every read goes to the
// store, and every change is written at once, so it survives the process being
// killed right after. Without a running engine reads give the default and
// writes do nothing.
class StoredSettings {
public:
    // Changes that belong together: inside a batch they wait, and the end of
    // the outermost batch writes them as one, so a kill keeps all or none.
    class Batch {
    public:
        Batch() { ++depth_; }
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };

    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0.0f);
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    static bool HasKey(std::string_view key);
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Flush();

private:
    static void Written();
    static inline int depth_ = 0;
};

}  // namespace engine
