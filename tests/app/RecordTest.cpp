// stb_image itself is built into the engine.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <stb/stb_image.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "tests/app/ExecutableFixture.h"
#include "tests/app/PngPicture.h"

namespace {

// Adds two measures to a loaded picture: the number of colours tells a drawn frame from a blank
// one, and the share of glow tells a lit path from an unlit one.
struct RecordedPicture : PngPicture {
    // Packs red, green and blue into one number, so (1, 2, 3) becomes 0x010203. Alpha is left out:
    // pixels that differ only there count once.
    std::size_t Colours() const {
        std::set<std::uint32_t> seen;
        for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
            seen.insert(std::uint32_t(rgba[i]) << 16 | std::uint32_t(rgba[i + 1]) << 8 | rgba[i + 2]);
        }
        return seen.size();
    }
    // The share of pixels that glow yellow, below the title card (whose title is yellow too).
    double GlowBelowTitle() const {
        int glowing = 0, total = 0;
        for (int y = int(0.3 * height); y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const unsigned char* p = &rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
                // Strong red and green with weak blue: (255, 220, 60) counts, while white does not
                // because its blue is too high.
                glowing += p[0] > 190 && p[1] > 160 && p[2] < 125 ? 1 : 0;
                ++total;
            }
        }
        // A picture without pixels gives 0 instead of a division by zero.
        return total ? double(glowing) / total : 0.0;
    }
};

class Record : public DrawingExecutable {
protected:
    void SetUp() override {
        DrawingExecutable::SetUp();
        // A skip in the base's SetUp only returns from that function, so this one has to stop by
        // itself.
        if (IsSkipped()) return;
        bin = dir / "bin";
        std::filesystem::create_directories(bin);
    }

    // A drawing run with only `bin` on PATH. The leak checker cannot stop the
    // drivers' rendering threads at exit, so it stays off.
    Result Draw(const std::string& args) {
        // The assignments stand before the command and hold for that run alone. While `bin` is
        // empty the game finds no ffmpeg; FakeFfmpeg puts one there.
        return Run(args + " --data-dir " + Data(), "ASAN_OPTIONS=detect_leaks=0 PATH=" + bin.string() + " ");
    }

    // An ffmpeg stand-in: answers the encoder query with `encoders`, then runs `body` on the frames.
    void FakeFfmpeg(const std::string& encoders, const std::string& body) {
        // The script sets its own PATH because it inherits the one with only `bin`, where head and
        // cat are not found. `encoders` ends up between single quotes in the shell, so it must not
        // contain one.
        const std::filesystem::path exe = bin / "ffmpeg";
        // The temporary stream closes at the end of this statement, so the script is fully written
        // before it is run.
        std::ofstream(exe) << "#!/bin/sh\nPATH=/usr/bin:/bin\n"
                           << "case \"$*\" in *-encoders*) printf '%s\\n' '" << encoders << "'; exit 0;; esac\n"
                           << body << "\n";
        std::filesystem::permissions(exe, std::filesystem::perms::owner_all);
    }

    std::filesystem::path bin;  // the only folder on PATH
};

TEST_F(Record, WithoutFfmpegEverySecondFrameIsAPngPictureOfTheWindow) {
    const std::filesystem::path video = dir / "run.mp4", frames = dir / "run-frames";
    const Result r = Draw("--record " + video.string() + " --frames 20 --window 180x320");
    ASSERT_EQ(r.code, 0) << r.err;
    // 20 frames run and every second one kept makes 10. The folder takes the video's name without
    // its ending, plus "-frames".
    EXPECT_EQ(r.err, "railguard: no ffmpeg found; wrote 10 frames as PNG files into " + frames.string() + "\n");
    EXPECT_FALSE(std::filesystem::exists(video));
    // Counts every entry of the folder, so a leftover or extra file fails the test as well.
    ASSERT_EQ(std::distance(std::filesystem::directory_iterator(frames), std::filesystem::directory_iterator()), 10);
    for (int n = 1; n <= 10; ++n) {
        // Pads to six digits: 7 gives frame-000007.png and 10 gives frame-000010.png.
        const std::string name = "frame-0000" + std::string(n < 10 ? "0" : "") + std::to_string(n) + ".png";
        RecordedPicture picture;
        ASSERT_TRUE(picture.Load(frames / name)) << name;
        EXPECT_EQ(picture.width, 180) << name;
        EXPECT_EQ(picture.height, 320) << name;
        EXPECT_GT(picture.Colours(), 50u) << name << " shows the game, not a blank picture";
    }
}

struct EncoderCase {
    std::string listing;  // what `ffmpeg -encoders` prints
    std::string limit;
    std::vector<std::string> codec;
    int frames;
};

TEST_F(Record, FfmpegGetsEveryRecordedFrameRawWithTheSizeRateAndFile) {
    // The second listing has no libx264, so the game has to settle for mpeg4 with its quality
    // setting. The recording runs at 30 pictures a second: 20 game frames give 10 pictures, or
    // 0.33 s reported as 0.3, and one second gives 30.
    const EncoderCase cases[] = {
        {" V....D libx264              libx264 H.264", "--frames 20", {"-c:v", "libx264"}, 10},
        {" V....D mpeg4                MPEG-4 part 2", "--seconds 1", {"-c:v", "mpeg4", "-q:v", "3"}, 30},
    };
    const std::filesystem::path video = dir / "run.mp4", args = dir / "args", received = dir / "received";
    for (const EncoderCase& c : cases) {
        SCOPED_TRACE(c.codec[1]);
        // Writes the arguments one to a line, then stores all that arrives on the input. The
        // encoder query exits before this part, so only the recording call is kept, and each case
        // overwrites the files of the one before.
        FakeFfmpeg(c.listing, "printf '%s\\n' \"$@\" > " + args.string() + "\ncat > " + received.string());
        const Result r = Draw("--record " + video.string() + " " + c.limit + " --window 90x160");
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.err, "railguard: recorded " + std::to_string(c.frames) + " frames (" +
                             (c.frames == 10 ? "0.3" : "1.0") + " s) to " + video.string() + "\n");
        // A raw frame takes 90 * 160 * 4 = 57600 bytes, so 10 frames make 576000. A cut or doubled
        // frame shows up in the size.
        EXPECT_EQ(std::filesystem::file_size(received), std::uintmax_t(c.frames) * 90 * 160 * 4);
        std::vector<std::string> argv;
        std::ifstream in(args);
        for (std::string line; std::getline(in, line);) argv.push_back(line);
        // The arguments must stand next to each other in this order, but may begin anywhere in the
        // command line.
        const auto follows = [&](std::vector<std::string> run) {
            return std::search(argv.begin(), argv.end(), run.begin(), run.end()) != argv.end();
        };
        EXPECT_TRUE(follows({"-f", "rawvideo", "-pix_fmt", "rgba", "-s", "90x160", "-r", "30", "-i", "-"}));
        EXPECT_TRUE(follows(c.codec));
        // back() below needs at least one argument.
        ASSERT_FALSE(argv.empty());
        EXPECT_EQ(argv.back(), video.string());
        std::ifstream bytes(received, std::ios::binary);
        // Holds the bytes of all frames received, so the variety checked next is that of the whole
        // recording.
        const std::vector<char> frame(std::istreambuf_iterator<char>(bytes), {});
        EXPECT_GT(std::set<char>(frame.begin(), frame.end()).size(), 20u) << "pictures, not zeros";
    }
}

TEST_F(Record, AnFfmpegThatFailsIsReportedAndTheRunStillEnds) {
    const std::string video = (dir / "run.mp4").string();
    // How many frames got through before ffmpeg stopped depends on the pipe's buffer.
    struct Case {
        std::string body;
        std::string head, tail;  // of the message
    };
    const Case cases[] = {
        {"head -c 100000 >/dev/null\nexit 3", "railguard: recording " + video + " stopped after ",
         ": ffmpeg stopped taking frames (Broken pipe); ffmpeg failed: it exited with status 3\n"},
        {"cat >/dev/null\nexit 4", "railguard: cannot finish " + video + ": ffmpeg failed: it exited with status 4\n",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        FakeFfmpeg(" V....D libx264  libx264", c.body);
        const std::filesystem::path state = dir / "state.json";
        // A state file from the previous case would otherwise satisfy the frame check below.
        std::filesystem::remove(state);
        const Result r = Draw("--record " + video + " --frames 40 --window 90x160 --dump-state " + state.string());
        EXPECT_EQ(r.code, 1) << r.err;
        EXPECT_TRUE(r.err.starts_with(c.head)) << r.err;
        EXPECT_TRUE(r.err.ends_with(c.tail)) << r.err;
        EXPECT_EQ(r.err.find("railguard: recorded"), std::string::npos);
        EXPECT_EQ(nlohmann::json::parse(ReadFile(state), nullptr, false).value("frame", 0), 40)
            << "the run went on to its end";
    }
}

TEST_F(Record, AnOutputPlaceThatCannotBeWrittenStopsBeforeTheRun) {
    std::filesystem::create_directories(dir / "taken.mp4");
    std::ofstream(dir / "plain") << "x";
    std::filesystem::create_directories(dir / "locked");
    // The owner may list and enter the folder but not create files in it.
    chmod((dir / "locked").c_str(), 0500);
    struct Case {
        std::filesystem::path file;
        std::string problem;
    };
    std::vector<Case> cases = {
        {dir / "missing" / "run.mp4", "the folder " + (dir / "missing").string() + " does not exist"},
        {dir / "taken.mp4", "it is a folder"},
        {dir / "plain" / "run.mp4", (dir / "plain").string() + " is not a folder"},
    };
    // The superuser may write anywhere.
    if (geteuid() != 0) cases.push_back({dir / "locked" / "run.mp4", "Permission denied"});
    for (const Case& c : cases) {
        const Result r = Draw("--record " + c.file.string() + " --frames 600");
        EXPECT_EQ(r.code, 1) << c.file;
        EXPECT_EQ(r.err, "railguard: cannot record to " + c.file.string() + ": " + c.problem + "\n");
        EXPECT_FALSE(std::filesystem::exists(c.file.parent_path() / "run-frames")) << c.file;
    }
    // The checks in the loop are EXPECTs, which carry on after a failure, so the write permission
    // is given back in that case too.
    chmod((dir / "locked").c_str(), 0700);
}

TEST_F(Record, AFrameThatCannotBeWrittenStopsTheRecordingNotTheRun) {
    const std::filesystem::path frames = dir / "run-frames";
    // A folder where the third frame goes.
    std::filesystem::create_directories(frames / "frame-000003.png" / "in-the-way");
    // The recording stops at frame 3 and would not reach this name, so the file can only disappear
    // if old pictures are cleared.
    std::ofstream(frames / "frame-000009.png") << "an earlier run's";
    const Result r = Draw("--record " + (dir / "run.mp4").string() + " --frames 20 --window 90x160");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "railguard: recording " + (dir / "run.mp4").string() + " stopped after 2 frames: cannot write " +
                         (frames / "frame-000003.png").string() + "\n");
    EXPECT_TRUE(std::filesystem::exists(frames / "frame-000002.png"));
    // The recording ends at the first frame it cannot write instead of skipping it and going on
    // with the next.
    EXPECT_FALSE(std::filesystem::exists(frames / "frame-000004.png"));
    EXPECT_FALSE(std::filesystem::exists(frames / "frame-000009.png")) << "only this run's frames are left";
}

TEST_F(Record, ScreenshotsInARecordedScriptShowTheFrameTheyAreTakenOn) {
    // Two shots on frames in a row, so one falls on a frame the recording skips.
    const auto script = [&](const std::string& run) {
        // The run's name is part of each picture's name, so the two runs do not overwrite each
        // other. The shots fall after 30, 31 and 32 frames, and the path is chosen between the
        // first and the second.
        return Write(run + ".jsonl", "{\"frames\": 30}\n{\"screenshot\": \"" + (dir / (run + "-0.png")).string() +
                                         "\"}\n{\"call\": \"LevelManager.SelectPath\", \"args\": [0]}\n"
                                         "{\"frames\": 1}\n{\"screenshot\": \"" +
                                         (dir / (run + "-1.png")).string() +
                                         "\"}\n{\"frames\": 1}\n"
                                         "{\"screenshot\": \"" +
                                         (dir / (run + "-2.png")).string() + "\"}\n");
    };
    const Result plain = Draw("--offscreen --window 360x640 --script " + script("plain"));
    ASSERT_EQ(plain.code, 0) << plain.err;
    // Clears what the first run saved, so both runs start from the same state and their pictures
    // can be compared byte for byte.
    std::filesystem::remove_all(Data());
    const Result recorded =
        Draw("--record " + (dir / "run.mp4").string() + " --window 360x640 --script " + script("recorded"));
    ASSERT_EQ(recorded.code, 0) << recorded.err;
    EXPECT_NE(recorded.err.find("no ffmpeg found"), std::string::npos);
    for (const std::string shot : {"-0.png", "-1.png", "-2.png"}) {
        RecordedPicture expected, got;
        ASSERT_TRUE(expected.Load(dir / ("plain" + shot)));
        ASSERT_TRUE(got.Load(dir / ("recorded" + shot)));
        EXPECT_TRUE(got.rgba == expected.rgba) << shot << " is the same picture as without recording";
        if (shot == "-0.png") {
            // The first shot precedes the choice of a path. At 360x640 about 161280 pixels lie
            // below the title, so this limit allows some 322 yellow ones, while the lit path must
            // bring more than 1612.
            EXPECT_LT(got.GlowBelowTitle(), 0.002);
        } else {
            EXPECT_GT(got.GlowBelowTitle(), 0.01) << shot << " shows the chosen path lit";
        }
    }
}

}  // namespace
