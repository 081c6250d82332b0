#include <gtest/gtest.h>

#include "game/level/PathSide.h"

namespace {

TEST(PathSide, EachSideShowsThePathTheNodeLaysOutThere) {
    struct Case {
        int paths;
        int left, centre, right;
    };
    // Three paths are laid out centre, left, right; two left, right; one in the centre.
    for (const Case k : {Case{0, -1, -1, -1}, Case{1, -1, 0, -1}, Case{2, 0, -1, 1}, Case{3, 1, 0, 2},
                         Case{4, 0, 1, 2}, Case{-1, -1, -1, -1}}) {
        SCOPED_TRACE(k.paths);
        EXPECT_EQ(PathOptionOnSide(PathSide::Left, k.paths), k.left);
        EXPECT_EQ(PathOptionOnSide(PathSide::Centre, k.paths), k.centre);
        EXPECT_EQ(PathOptionOnSide(PathSide::Right, k.paths), k.right);
    }
}

}  // namespace
