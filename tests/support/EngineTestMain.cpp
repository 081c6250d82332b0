#include <gtest/gtest.h>

#include "engine/Modules.h"

int main(int argc, char** argv) {
    engine::RegisterStandardModules();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
