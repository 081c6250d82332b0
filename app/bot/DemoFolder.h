#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/Options.h"

namespace railguard {

// Where a demo run puts what it shows (the pictures and the run's figures),
// and the fresh data folder it plays on, removed when the run is over, so a
// player's own progress is never touched.
class DemoFolder {
public:
    static constexpr std::pair<int, int> kWindow{360, 640};

    // Creates `folder` and a temporary data folder; empty with `problem` when either cannot be made.
    static std::optional<DemoFolder> Make(const std::filesystem::path& folder, std::string& problem);
    DemoFolder(DemoFolder&& other) noexcept;
    DemoFolder& operator=(DemoFolder&& other) noexcept;
    ~DemoFolder();

    // The good bot, one level from Level1, drawn offscreen, its figures in the folder.
    void Apply(Options& options, bool defaultWindow) const;
    std::filesystem::path SheetFile() const { return folder_ / "railguard-demo.png"; }

private:
    DemoFolder(std::filesystem::path folder, std::filesystem::path data) : folder_(std::move(folder)), data_(std::move(data)) {}

    std::filesystem::path folder_;
    std::filesystem::path data_;
};

}  // namespace railguard
