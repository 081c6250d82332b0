/*
 * Forwards each static call to the SettingsStore of the current engine, looked up anew every time,
 * so no pointer to a store is kept between calls. Setters and deletes change the store first and
 * then call Written, which flushes at once unless a batch is open. Batches share one static depth
 * count, and the end of the outermost one writes the waiting changes with a single flush or sync.
 */
#include "engine/runtime/StoredSettings.h"

#include <utility>

#include "engine/runtime/Engine.h"
#include "engine/runtime/SettingsStore.h"

namespace engine {

namespace {

SettingsStore* store() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->Find<SettingsStore>() : nullptr;
}

}  // namespace

int StoredSettings::GetInt(std::string_view key, int fallback) {
    const SettingsStore* s = store();
    return s ? s->GetInt(key, fallback) : fallback;
}

float StoredSettings::GetFloat(std::string_view key, float fallback) {
    const SettingsStore* s = store();
    return s ? s->GetFloat(key, fallback) : fallback;
}

std::string StoredSettings::GetString(std::string_view key, std::string_view fallback) {
    const SettingsStore* s = store();
    return s ? s->GetString(key, fallback) : std::string(fallback);
}

bool StoredSettings::HasKey(std::string_view key) {
    const SettingsStore* s = store();
    return s && s->HasKey(key);
}

void StoredSettings::SetInt(std::string_view key, int value) {
    if (SettingsStore* s = store()) s->SetInt(key, value);
    Written();
}

void StoredSettings::SetFloat(std::string_view key, float value) {
    if (SettingsStore* s = store()) s->SetFloat(key, value);
    Written();
}

void StoredSettings::SetString(std::string_view key, std::string_view value) {
    if (SettingsStore* s = store()) s->SetString(key, value);
    Written();
}

void StoredSettings::DeleteKey(std::string_view key) {
    if (SettingsStore* s = store()) s->DeleteKey(key);
    Written();
}

void StoredSettings::DeleteAll() {
    if (SettingsStore* s = store()) s->DeleteAll();
    Written();
}

// An open batch does not hold this back: called inside one, it writes the changes made so far, and
// the rest follow in a later flush.
void StoredSettings::Flush() {
    if (SettingsStore* s = store()) s->Flush();
}

void StoredSettings::Written() {
    if (depth_ == 0) Flush();
}

// With two nested batches the inner end takes depth_ from 2 to 1 and writes nothing; the outer end
// takes it to 0 and writes for both.
StoredSettings::Batch::~Batch() {
    if (--depth_ == 0) EndOfBatch();
}

void StoredSettings::EndOfBatch() {
    // Cleared even when there is no store, so a request for the disk never carries over to a later
    // plain batch. One durable batch at any depth makes the whole outermost batch sync.
    const bool durable = std::exchange(durable_, false);
    SettingsStore* s = store();
    if (!s) return;
    if (durable) {
        s->Sync();
    } else {
        s->Flush();
    }
}

}  // namespace engine
