#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

// Runs the built railguard executable in a scratch folder of its own.
class Executable : public ::testing::Test {
protected:
    struct Result {
        int code = -1;
        std::string out;
        std::string err;
    };

    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("railguard-exe-" + std::string(test->test_suite_name()) + "-" + test->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // `environment`: "NAME=value " settings put before the command.
    Result Run(const std::string& args, const std::string& environment = "") {
        const std::filesystem::path out = dir / "stdout", err = dir / "stderr";
        const std::string command =
            environment + std::string(RAILGUARD_EXE) + " " + args + " >" + out.string() + " 2>" + err.string();
        const int status = std::system(command.c_str());
        Result r;
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = ReadFile(out);
        r.err = ReadFile(err);
        return r;
    }

    // Writes a file in the scratch folder and returns its path.
    std::string Write(const std::string& name, const std::string& text) {
        const std::filesystem::path path = dir / name;
        std::ofstream(path) << text;
        return path.string();
    }

    // The game's own folder for this test's runs.
    std::string Data() const { return (dir / "data").string(); }

    // A headless run of `script` on this test's data folder.
    Result Play(const std::string& script, const std::string& extra = "") {
        return Run("--headless --data-dir " + Data() + " --script " + Write("play.jsonl", script) + " " + extra);
    }

    std::filesystem::path dir;
};

// Runs of the game that draw: skipped in a build without the desktop's
// window and drawing (the headless-only ARM64 build).
class DrawingExecutable : public Executable {
protected:
    void SetUp() override {
        if (!RAILGUARD_DRAWS) GTEST_SKIP() << "this build draws nothing";
        Executable::SetUp();
    }
};
