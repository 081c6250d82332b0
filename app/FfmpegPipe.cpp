/*
 * Runs ffmpeg as a child process and feeds it raw frames through a pipe. Open asks the executable
 * which encoder it has, builds the arguments, starts the child and keeps the pipe's write end.
 * Write pushes whole frames into that end, and Close shuts it, waits for the child and judges its
 * exit status. From a successful Open to Close the whole process ignores SIGPIPE, so each Open
 * needs its Close, which the destructor also calls.
 */
#include "app/FfmpegPipe.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace railguard {

namespace {

// Starts `exe` with `args` (the program's name first); its standard input and
// output come from the given descriptors when they are not -1.
pid_t FfmpegSpawn(const std::filesystem::path& exe, const std::vector<std::string>& args, int input, int output) {
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The pipes are made close-on-exec, but dup2 clears that mark on the copy, so the child keeps
    // this one end and no other.
    if (input >= 0) posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
    if (output >= 0) posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    // A group of its own keeps Ctrl+C at the terminal from ending it before
    // the game has handed over the last frame.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, exe.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
}

// Returns the raw wait status, or -1 when waiting fails. A signal that interrupts the wait just
// starts it again.
int FfmpegWait(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return status;
}

std::string FfmpegStatusText(int status) {
    if (status < 0) return "it could not be waited for";
    if (WIFEXITED(status)) return "it exited with status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return std::string("it was stopped by signal ") + strsignal(WTERMSIG(status));
    return "it ended abnormally";
}

// Whether `exe -encoders` lists the encoder.
bool FfmpegHasEncoder(const std::filesystem::path& exe, const std::string& encoder) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    const pid_t pid = FfmpegSpawn(exe, {"ffmpeg", "-hide_banner", "-loglevel", "error", "-encoders"}, -1, fds[1]);
    // Our copy of the write end has to go before reading starts, or read would never report the
    // end of the listing.
    close(fds[1]);
    std::string listing;
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(fds[0], buffer, sizeof buffer);
        if (got > 0) {
            listing.append(buffer, std::size_t(got));
        } else if (got == 0 || errno != EINTR) {
            break;
        }
    }
    close(fds[0]);
    // Collects the child so that it does not stay behind as a zombie.
    if (pid > 0) FfmpegWait(pid);
    // The spaces make the whole name match: "libx264" is not found in a line that lists just
    // "libx264rgb". When ffmpeg could not start, the listing is empty and the answer is false.
    return listing.find(" " + encoder + " ") != std::string::npos;
}

}  // namespace

FfmpegPipe::~FfmpegPipe() {
    // A destructor has no one to tell, so the error is dropped. Call Close first when the result
    // matters.
    std::string ignored;
    Close(ignored);
}

std::filesystem::path FfmpegPipe::Find() {
    const char* path = std::getenv("PATH");
    const std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        // An empty entry in PATH means the current directory: "/a::/b" gives "/a", "." and "/b".
        // Because the loop also runs when start equals the size, a trailing ':' gives "." as well.
        const std::string dir = end > start ? dirs.substr(start, end - start) : ".";
        const std::filesystem::path candidate = std::filesystem::path(dir) / "ffmpeg";
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec) && access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return {};
}

std::vector<std::string> FfmpegPipe::Arguments(const std::filesystem::path& file, int width, int height, int fps,
                                               bool h264) {
    // A name starting with '-' would read as an option.
    std::string output = file.string();
    if (!output.empty() && output.front() == '-') output = "./" + output;
    // Options before "-i" describe the raw input and those after it the output, so the order
    // matters and "-pix_fmt" appears twice. The raw frames carry no header, which is why size,
    // format and rate are spelled out. The pad filter rounds odd sides up: 405x721 becomes
    // 406x722.
    std::vector<std::string> args = {"ffmpeg", "-y", "-loglevel", "error", "-f", "rawvideo", "-pix_fmt", "rgba", "-s",
                                     std::to_string(width) + "x" + std::to_string(height), "-r", std::to_string(fps),
                                     "-i", "-",
                                     // 4:2:0 colour needs even sides.
                                     "-vf", "pad=ceil(iw/2)*2:ceil(ih/2)*2"};
    if (h264) {
        args.insert(args.end(), {"-c:v", "libx264"});
    } else {
        args.insert(args.end(), {"-c:v", "mpeg4", "-q:v", "3"});
    }
    // "+faststart" moves the index to the front of the file, so a player can start before it has
    // read everything.
    args.insert(args.end(), {"-pix_fmt", "yuv420p", "-movflags", "+faststart", output});
    return args;
}

bool FfmpegPipe::Open(const std::filesystem::path& exe, const std::filesystem::path& file, int width, int height,
                      int fps, std::string& error) {
    // A running ffmpeg is kept, and the new file, size and rate are ignored.
    if (open()) return true;
    const bool h264 = FfmpegHasEncoder(exe, "libx264");
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        error = std::string("no pipe to ffmpeg: ") + std::strerror(errno);
        return false;
    }
    pid_ = FfmpegSpawn(exe, Arguments(file, width, height, fps, h264), fds[0], -1);
    // The child has its own copy of the read end. If ours stayed open, a write after ffmpeg's
    // death would fill the pipe and block instead of failing.
    close(fds[0]);
    if (pid_ <= 0) {
        close(fds[1]);
        pid_ = -1;
        error = "cannot start " + exe.string();
        return false;
    }
    input_ = fds[1];
    // A stopped ffmpeg shows as a failed write instead of ending the game.
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    // The former action is saved for Close to put back.
    sigaction(SIGPIPE, &ignore, &previousPipeAction_);
    return true;
}

bool FfmpegPipe::Write(const std::vector<std::uint8_t>& frame, std::string& error) {
    if (input_ < 0) {
        error = "ffmpeg is not running";
        return false;
    }
    std::size_t done = 0;
    // A pipe may take just part of a frame at a time: at 720x1280 a frame has 3,686,400 bytes. The
    // loop goes on from `done` until all are handed over.
    while (done < frame.size()) {
        const ssize_t wrote = write(input_, frame.data() + done, frame.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) {
            error = std::string("ffmpeg stopped taking frames (") + std::strerror(errno) + ")";
            return false;
        }
        done += std::size_t(wrote);
    }
    return true;
}

bool FfmpegPipe::Close(std::string& error) {
    if (!open()) return true;
    // Closing the input is what tells ffmpeg that the video is complete. Waiting before that would
    // hang, as ffmpeg would still be waiting for frames.
    if (input_ >= 0) close(input_);
    input_ = -1;
    const int status = FfmpegWait(pid_);
    pid_ = -1;
    sigaction(SIGPIPE, &previousPipeAction_, nullptr);
    if (status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    error = "ffmpeg failed: " + FfmpegStatusText(status);
    return false;
}

}  // namespace railguard
