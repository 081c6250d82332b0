/*
 * Stores a data asset's fields as JSON text inside a binary string file under the save folder, and
 * reads them back. Save and Load both start with Prepare, which settles the folder, the name, the
 * asset's type and the file's place. Save then writes the fields out, encodes them and replaces
 * the file; Load reverses those steps and tries the result on a scratch copy before it touches the
 * asset. Delete needs no asset and goes straight to Locate. All three log their failures and
 * return false, standard exceptions included.
 */
#include "game/flow/IOManager.h"

#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <vector>

#include "engine/runtime/Content.h"
#include "engine/runtime/Engine.h"
#include "engine/core/ReplaceFile.h"
#include "engine/scene/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"
#include "engine/scene/ReflectFields.h"
#include "game/flow/NrbfStringFile.h"

namespace fs = std::filesystem;

namespace {

// Largest file the stream format can describe: header, string record with a
// 5-byte length prefix and the longest text, end record.
constexpr std::uintmax_t kLargestSaveFile = 17 + 1 + 4 + 5 + kNrbfMaxTextBytes + 1;

// The name as a log line can show it: control characters escaped.
std::string Printable(std::string_view name) {
    std::string out;
    for (const char ch : name) {
        // Where char is signed, bytes from 0x80 up are negative and would pass the test below
        // 0x20; as unsigned values they stay as they are, so UTF-8 names remain readable.
        const auto byte = static_cast<unsigned char>(ch);
        if (byte < 0x20 || byte == 0x7F) {
            char escaped[8];
            // A newline, for example, becomes the four characters \x0A, so a name cannot break the
            // log line.
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        } else {
            out += ch;
        }
    }
    return out;
}

void Fail(std::string_view action, std::string_view saveName, const std::string& problem) {
    engine::Log::Error("IOManager: cannot ", action, " '", Printable(saveName), "': ", problem);
}

// Empty when no engine is running or it has no data folder. The path is normalised because Locate
// works out relative paths from its text.
std::optional<fs::path> SaveFolder() {
    const engine::Engine* engine = engine::Engine::CurrentOrNull();
    if (!engine || engine->dataDir().empty()) return std::nullopt;
    return (engine->dataDir() / std::string(IOManager::kSaveFolder)).lexically_normal();
}

const std::string kNoDataFolder = "the game has no data folder";

// Why the name cannot be a save inside the save folder; empty when it can.
// Only plain relative names made of ordinary parts pass.
std::string CheckName(std::string_view name) {
    if (name.empty()) return "the name is empty";
    // System calls end a path at the first NUL, so the file opened would not be the one named.
    if (name.find('\0') != std::string_view::npos) return "the name holds a NUL character";
    // A backslash separates folders on Windows but is an ordinary character elsewhere, so the same
    // name would mean different files.
    if (name.find('\\') != std::string_view::npos) return "the name holds a backslash";
    if (name.front() == '/') return "the name is an absolute path";
    std::string_view rest = name;
    // Takes one part per turn: "a/b" gives "a" and then "b", while "a//b" and "a/" are refused for
    // an empty part.
    while (true) {
        const std::size_t slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        if (part.empty()) return "the name has an empty part";
        if (part == "." || part == "..") return "the name has a '" + std::string(part) + "' part";
        if (slash == std::string_view::npos) {
            // Save hands this suffix to ReplaceFile, so a save with such a name could clash with
            // another one being written. Only the last part, the file's own name, is tested.
            if (part.ends_with(IOManager::kPartialSuffix)) {
                return "names ending in '" + std::string(IOManager::kPartialSuffix) +
                       "' are kept for files being written";
            }
            return {};
        }
        rest.remove_prefix(slash + 1);
    }
}

// The path is filled in even when the file does not exist yet, since Save needs it to create one.
struct SaveFile {
    fs::path path;
    bool exists = false;
    bool parentMissing = false;  // a subfolder on the way does not exist yet
};

// The file of a save inside `folder`, looked at without following any link:
// a symbolic link anywhere below the folder, a parent that is not a folder or
// a save that is not a plain file is refused.
std::optional<SaveFile> Locate(const fs::path& folder, std::string_view name, std::string& why) {
    // Checked here as well as in Prepare, because Delete comes here directly.
    why = CheckName(name);
    if (!why.empty()) return std::nullopt;
    const fs::path relative{std::string(name)};
    // Compares the paths as text, without looking at the disk: a result that starts with ".." or
    // is just "." would not name a file below the folder.
    const fs::path inside = (folder / relative).lexically_normal().lexically_relative(folder);
    if (relative.has_root_path() || inside.empty() || inside == "." || *inside.begin() == "..") {
        why = "the name leads outside the " + std::string(IOManager::kSaveFolder) + " folder";
        return std::nullopt;
    }
    SaveFile out;
    out.path = folder / inside;
    fs::path at = folder;
    // For "a/b/c" this looks at a, then a/b, then a/b/c. Each parent is known to be a real folder
    // before the next part is looked up through it.
    for (auto part = inside.begin(); part != inside.end(); ++part) {
        at /= *part;
        const bool last = std::next(part) == inside.end();
        std::error_code ec;
        const fs::file_status status = fs::symlink_status(at, ec);
        // Tested before ec, which may be set for a missing file too. Missing is a valid answer:
        // for "a/b", a missing a sets parentMissing and a missing b does not.
        if (status.type() == fs::file_type::not_found) {
            out.parentMissing = !last;
            return out;
        }
        if (ec || status.type() == fs::file_type::none) {
            why = "cannot look at " + at.string() + ": " + ec.message();
            return std::nullopt;
        }
        if (fs::is_symlink(status)) {
            why = at.string() + " is a symbolic link";
            return std::nullopt;
        }
        if (!last && !fs::is_directory(status)) {
            why = at.string() + " is not a folder";
            return std::nullopt;
        }
        if (last && !fs::is_regular_file(status)) {
            why = at.string() + " is not a plain file";
            return std::nullopt;
        }
    }
    out.exists = true;
    return out;
}

// The registered type of the asset, when fields of it can be read and written.
const engine::TypeInfo* AssetType(const engine::DataAsset& asset, std::string& why) {
    // Both directions ask for create, though only Load uses it, to make its scratch copy.
    const engine::TypeInfo* type = engine::TypeRegistry::Of(typeid(asset));
    if (!type || type->kind != engine::TypeKind::Asset || !type->self || !type->create) {
        why = engine::TypeName(typeid(asset)) + " is not a registered data asset type";
        return nullptr;
    }
    return type;
}

// References in a save are looked up in the game's content, when there is any.
void BindResolvers(engine::ReadContext& context) {
    // Without content the resolvers stay unset.
    engine::Content* content = engine::CurrentContent();
    if (!content) return;
    // Both resolvers hold a reference to this context, so it must outlive them and not be moved. A
    // failed lookup is recorded as an error in its report as well as returned.
    context.resolveAsset = [content, &context](std::string_view path) -> engine::DataAsset* {
        engine::DataAsset* asset = content->LoadAsset(path);
        if (!asset) context.Error("data asset '" + std::string(path) + "' could not be loaded");
        return asset;
    };
    context.resolveTemplate = [content, &context](std::string_view path) -> engine::TemplateRef {
        engine::TemplateRef found = content->LoadTemplate(path);
        if (!found) context.Error("template '" + std::string(path) + "' could not be loaded");
        return found;
    };
}

std::string Describe(const engine::ContentReport& report) {
    // The report must hold at least one error, so callers test ok() first. Three errors give the
    // first one's text and "(and 2 more problems)".
    std::string out = report.errors.front().ToString();
    if (report.errors.size() > 1) out += " (and " + std::to_string(report.errors.size() - 1) + " more problems)";
    return out;
}

struct Target {
    SaveFile file;
    const engine::TypeInfo* type;
};

// What Save and Load both need: a data folder, a name that stays inside the
// save folder, an asset type with fields, the folder itself and the save's
// place in it. Logs and gives nothing when one of them is missing.
std::optional<Target> Prepare(IOManager& io, std::string_view action, std::string_view saveName,
                              const engine::DataAsset& asset) {
    const auto folder = SaveFolder();
    if (!folder) {
        Fail(action, saveName, kNoDataFolder);
        return std::nullopt;
    }
    std::string why = CheckName(saveName);
    // The type is looked up only for a good name, so `why` keeps the first problem found.
    const engine::TypeInfo* type = why.empty() ? AssetType(asset, why) : nullptr;
    if (!type) {
        Fail(action, saveName, why);
        return std::nullopt;
    }
    // Creates the save folder if needed, for Load too. It comes after the name and type checks, so
    // a call they refuse leaves the disk alone. CheckDirectory logs its own failure.
    if (!io.CheckDirectory(saveName)) return std::nullopt;
    auto file = Locate(*folder, saveName, why);
    if (!file) {
        Fail(action, saveName, why);
        return std::nullopt;
    }
    return Target{std::move(*file), type};
}

}  // namespace

bool IOManager::Save(std::string_view saveName, engine::DataAsset& asset) {
    constexpr std::string_view action = "save";
    try {
        const auto target = Prepare(*this, action, saveName, asset);
        if (!target) return false;
        const auto& [file, type] = *target;
        std::string why;
        // Prepare ensures only the save folder itself; the subfolders in a name like "a/b" are
        // made here.
        if (file.parentMissing) {
            std::error_code ec;
            fs::create_directories(file.path.parent_path(), ec);
            if (ec) {
                Fail(action, saveName, "cannot create " + file.path.parent_path().string() + ": " + ec.message());
                return false;
            }
        }

        engine::WriteContext writing;
        const engine::Json fields = engine::WriteFields(*type, type->self(&asset), writing);
        std::string text;
        try {
            // The JSON library throws a type_error when a string is not valid UTF-8; catching it
            // here gives a clearer message than the outer handler would.
            text = fields.dump();
        } catch (const engine::Json::type_error& e) {
            Fail(action, saveName, "the asset's fields cannot be written as JSON: " + engine::JsonProblem(e));
            return false;
        }
        const std::string bytes = EncodeNrbfString(text);
        // Even an empty text encodes to a header and records, so no bytes at all means the encoder
        // refused the text.
        if (bytes.empty()) {
            Fail(action, saveName,
                 "the asset's fields are too long for a save (" + std::to_string(text.size()) + " bytes of JSON)");
            return false;
        }
        // Gives back the problem as text, empty on success.
        why = engine::ReplaceFile(file.path, bytes, kPartialSuffix);
        if (!why.empty()) {
            Fail(action, saveName, why);
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        Fail(action, saveName, e.what());
        return false;
    }
}

// False means either that there is no save or that loading failed; only a failure is logged.
bool IOManager::Load(std::string_view saveName, engine::DataAsset& asset) {
    constexpr std::string_view action = "load";
    try {
        const auto target = Prepare(*this, action, saveName, asset);
        if (!target) return false;
        const auto& [file, type] = *target;
        std::string why;
        // Having no save yet is an ordinary case, so it is not logged.
        if (!file.exists) return false;

        const std::string fileName = file.path.string();
        // The limit is 28 bytes above the longest text, so a larger file cannot be a save and is
        // refused.
        const auto bytes = engine::ReadRegularFile(file.path, why, kLargestSaveFile, engine::Links::Refuse);
        if (!bytes) {
            Fail(action, saveName, fileName + ": " + why);
            return false;
        }
        const auto text = DecodeNrbfString(
            std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()), why);
        if (!text) {
            Fail(action, saveName, fileName + ": not a save file: " + why);
            return false;
        }
        auto parsed = engine::ParseJsonText(*text, why);
        if (!parsed) {
            Fail(action, saveName, fileName + ": the saved text is not valid JSON: " + why);
            return false;
        }
        engine::Json fields = std::move(*parsed);
        // The loop below works with keys, which only an object has.
        if (!fields.is_object()) {
            Fail(action, saveName,
                 fileName + ": expected the fields of " + type->name + " as an object, got " +
                     engine::DescribeJson(fields));
            return false;
        }

        // Only the fields the asset has are taken: a save from an older game
        // may hold fields that are gone since.
        for (auto it = fields.begin(); it != fields.end();) {
            // Erasing gives the iterator after the removed field, so each turn moves on exactly
            // once and no field is skipped.
            it = type->Field(it.key()) ? std::next(it) : fields.erase(it);
        }

        // The save is tried on a scratch copy of the asset first, so one bad
        // field leaves the asset as it was.
        const std::unique_ptr<engine::DataAsset> scratch = type->create();
        {
            engine::ContentReport ignored;  // problems of the asset itself are not the file's
            // Writing the asset out and reading it into the scratch gives the trial the asset's
            // current values to start from, not a new asset's defaults.
            engine::ReadContext copying(fileName, ignored);
            BindResolvers(copying);
            engine::WriteContext writing;
            engine::ReadFields(*type, type->self(scratch.get()),
                               engine::WriteFields(*type, type->self(&asset), writing), copying);
        }
        // A separate report, so that only problems from the saved fields decide whether the load
        // goes on.
        engine::ContentReport report;
        engine::ReadContext trial(fileName, report);
        BindResolvers(trial);
        engine::ReadFields(*type, type->self(scratch.get()), fields, trial);
        if (!report.ok()) {
            Fail(action, saveName, Describe(report));
            return false;
        }

        // The second pass writes to the real asset and resolves references again, so it can still
        // fail after a good trial. That is the case where false may leave the asset changed, and
        // the message says so.
        engine::ContentReport applied;
        engine::ReadContext reading(fileName, applied);
        BindResolvers(reading);
        engine::ReadFields(*type, type->self(&asset), fields, reading);
        if (!applied.ok()) {
            Fail(action, saveName, "partly applied: " + Describe(applied));
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        Fail(action, saveName, e.what());
        return false;
    }
}

bool IOManager::Delete(std::string_view saveName) {
    constexpr std::string_view action = "delete";
    try {
        // Does not use Prepare, which would ask for an asset and create a missing save folder.
        const auto folder = SaveFolder();
        if (!folder) {
            Fail(action, saveName, kNoDataFolder);
            return false;
        }
        std::string why;
        const auto file = Locate(*folder, saveName, why);
        if (!file) {
            Fail(action, saveName, why);
            return false;
        }
        // Nothing to delete gives false without a log line.
        if (!file->exists) return false;
        std::error_code ec;
        // Removes only the file; subfolders in the name stay, even if now empty.
        fs::remove(file->path, ec);
        if (ec) {
            Fail(action, saveName, file->path.string() + ": " + ec.message());
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        Fail(action, saveName, e.what());
        return false;
    }
}

bool IOManager::IsSaveDirectory(std::string_view) const {
    const auto folder = SaveFolder();
    std::error_code ec;
    // The error code overload makes a failed look count as no folder instead of throwing. The name
    // plays no part in the answer.
    return folder && fs::is_directory(*folder, ec);
}

bool IOManager::CheckDirectory(std::string_view saveName) {
    if (IsSaveDirectory(saveName)) return true;
    const auto folder = SaveFolder();
    if (!folder) {
        engine::Log::Error("IOManager: cannot create the save folder: ", kNoDataFolder);
        return false;
    }
    std::error_code ec;
    fs::create_directories(*folder, ec);
    // Looks again after creating, so that true is returned only when the folder is really there.
    if (ec || !IsSaveDirectory(saveName)) {
        engine::Log::Error("IOManager: cannot create the save folder ", folder->string(), ": ",
                           ec ? ec.message() : "it is not a folder");
        return false;
    }
    return true;
}
