#include <csignal>
#include <iostream>
#include <string_view>
#include <vector>

#include "app/Backend.h"
#include "app/Runner.h"
#include "game/GameModule.h"

int main(int argc, char** argv) {
    // Past a file-size limit a write fails with EFBIG, which the writers report,
    // instead of the signal killing the game mid-save.
    std::signal(SIGXFSZ, SIG_IGN);
    RegisterGame();
    std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return railguard::Run(args, std::cout, std::cerr, railguard::DesktopBackend());
}
