/*
 * Registers the game before the tests run; the temporary folder outlives them.
 */
#include <gtest/gtest.h>

#include "game/GameModule.h"
#include "tests/support/OwnTempFolder.h"

int main(int argc, char** argv) {
    const testsupport::OwnTempFolder temp;
    RegisterGame();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
