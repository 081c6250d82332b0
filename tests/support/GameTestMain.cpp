#include <gtest/gtest.h>

#include "game/GameModule.h"

int main(int argc, char** argv) {
    RegisterGame();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
