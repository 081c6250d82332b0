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

    // A batch for progress that matters (a completed level, a purchase, a
    // switch): the end of the outermost batch also waits until the changes are
    // on the disk, so a power cut right after cannot lose them. It costs a
    // wait for the disk; everything else takes the cheap path.
    class DurableBatch : public Batch {
    public:
        DurableBatch() { durable_ = true; }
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
    static void EndOfBatch();
    static inline int depth_ = 0;
    static inline bool durable_ = false;  // some open batch asked for the disk
};

}  // namespace engine
