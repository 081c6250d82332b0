/*
 * Registers the standard modules before the tests run; the temporary folder outlives them.
 */
#include <gtest/gtest.h>

#include "engine/Modules.h"
#include "tests/support/OwnTempFolder.h"

int main(int argc, char** argv) {
    const testsupport::OwnTempFolder temp;
    engine::RegisterStandardModules();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
