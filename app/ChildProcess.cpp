/*
 * Starts child processes whose output goes to a log file, and reads back the end of a text file.
 * SpawnLogged returns as soon as the child has started; nothing here waits for it, so collecting
 * its exit status is the caller's part. ThisExecutable can supply the first entry of the argument
 * list, and LastLines can show how the log ended.
 */
#include "app/ChildProcess.h"

#include <csignal>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <unistd.h>

extern char** environ;

namespace railguard {

pid_t SpawnLogged(const std::vector<std::string>& argv, const std::filesystem::path& log, std::string& why) {
    if (argv.empty()) {
        why = "the command is empty";
        return 0;
    }
    std::vector<char*> args;
    // The pointers borrow the strings of argv, which therefore must stay unchanged until
    // posix_spawn has returned.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&files);
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The actions run in the order they were added. Standard output must already be the log when
    // standard error becomes a copy of it.
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    posix_spawnattr_setpgroup(&attributes, 0);
    sigset_t defaults;
    // A signal ignored here would stay ignored in the child across exec, so these three go back to
    // their default action.
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    sigaddset(&defaults, SIGHUP);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = 0;
    const int error = posix_spawn(&pid, args[0], &files, &attributes, args.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attributes);
    // posix_spawn returns the error number itself, so errno is not consulted.
    if (error != 0) {
        why = "cannot start '" + argv[0] + "': " + std::strerror(error);
        return 0;
    }
    return pid;
}

std::filesystem::path ThisExecutable() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path("/proc/self/exe") : exe;
}

std::string LastLines(const std::filesystem::path& file, std::size_t lines) {
    std::ifstream in(file, std::ios::binary);
    std::deque<std::string> last;
    for (std::string line; std::getline(in, line);) {
        last.push_back(line);
        // Dropping from the front keeps memory down to the tail: with `lines` 2, a file of a, b, c
        // ends as b, c.
        if (last.size() > lines) last.pop_front();
    }
    std::string text;
    for (const std::string& line : last) text += line + "\n";
    return text;
}

}  // namespace railguard
