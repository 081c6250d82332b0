/*
 * Prepares a demo run's output folder and its throwaway data folder, then points the run's options
 * at both. The object owns the data folder and deletes it when destroyed, so it must outlive the
 * run that uses those options. The output folder is left in place.
 */
#include "app/bot/DemoFolder.h"

#include <system_error>

#include "app/TempFolder.h"

namespace railguard {

std::optional<DemoFolder> DemoFolder::Make(const std::filesystem::path& folder, std::string& problem) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder)) {
        problem = "cannot use the demo folder '" + folder.string() + "': " + (ec ? ec.message() : "not a folder");
        return std::nullopt;
    }
    std::string why;
    std::filesystem::path data = MakeTempFolder("railguard-demo", why);
    if (data.empty()) {
        problem = "cannot make a data folder for the demo: " + why;
        return std::nullopt;
    }
    return DemoFolder(folder, std::move(data));
}

DemoFolder::DemoFolder(DemoFolder&& other) noexcept
    : folder_(std::move(other.folder_)), data_(std::move(other.data_)) {
    // A moved-from path need not be empty. Clearing it keeps the other object's destructor from
    // deleting the folder this one now owns.
    other.data_.clear();
}

DemoFolder& DemoFolder::operator=(DemoFolder&& other) noexcept {
    if (this == &other) return *this;
    std::error_code ec;
    // The folder held so far goes first, since its path is about to be overwritten. The error code
    // takes file errors that would otherwise be thrown out of a noexcept function.
    if (!data_.empty()) std::filesystem::remove_all(data_, ec);
    folder_ = std::move(other.folder_);
    data_ = std::move(other.data_);
    other.data_.clear();
    return *this;
}

DemoFolder::~DemoFolder() {
    std::error_code ec;
    if (!data_.empty()) std::filesystem::remove_all(data_, ec);
}

void DemoFolder::Apply(Options& options, bool defaultWindow) const {
    options.autoplay = true;
    options.bot = "good";
    options.level = 1;
    options.levels = 1;
    options.offscreen = true;
    options.dataDir = data_;
    options.runReport = folder_ / "railguard-demo.json";
    if (defaultWindow) options.windowSize = kWindow;
}

}  // namespace railguard
