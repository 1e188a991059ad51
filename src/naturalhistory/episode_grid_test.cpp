/*
 * Tests the grid arithmetic at the row edges and the movement keys for full, partly filled and
 * single-row grids.
 */
#include "naturalhistory/episode_grid.h"

#include <gtest/gtest.h>

namespace naturalhistory {
namespace {

// Episodes 6 and 7 lie on either side of a row break, and 18 is the last place of the third row.
TEST(EpisodeGrid, PlacesSixEpisodesToARow) {
    EXPECT_EQ(episode_place(1).row, 1);
    EXPECT_EQ(episode_place(6).column, 6);
    EXPECT_EQ(episode_place(7).row, 2);
    EXPECT_EQ(episode_place(7).column, 1);
    EXPECT_EQ(episode_place(18).row, 3);
    EXPECT_EQ(episode_place(18).column, 6);
}

TEST(EpisodeGrid, UpAndDownWrapWithinTheColumn) {
    struct Case {
        int episode, count, up, down, previous, next;
    };
    // Columns are episode, count, up, down, previous, next. In the row for 2 of 14, Up wraps from
    // row 1 to 14 in row 3 and Down goes to 8, while 5 of 14 wraps to 11 because row 3 stops at
    // column 2.
    const Case cases[] = {
        {1, 7, 7, 7, 7, 2},    // column 1 has episodes 1 and 7
        {2, 7, 2, 2, 1, 3},    // column 2 has only episode 2
        {7, 7, 1, 1, 6, 1},
        {3, 3, 3, 3, 2, 1},    // one row: Up and Down stay
        {1, 1, 1, 1, 1, 1},
        {2, 14, 14, 8, 1, 3},  // column 2 of three rows
        {14, 14, 8, 2, 13, 1},
        {5, 14, 11, 11, 4, 6},  // column 5 ends in row 2
        {18, 18, 12, 6, 17, 1},
    };
    for (const Case& c : cases) {
        const EpisodeNeighbours n = episode_neighbours(c.episode, c.count);
        // The message names the episode and count, since the loop would otherwise not show which
        // row failed.
        EXPECT_EQ(n.up, c.up) << c.episode << " of " << c.count;
        EXPECT_EQ(n.down, c.down) << c.episode << " of " << c.count;
        EXPECT_EQ(n.previous, c.previous) << c.episode << " of " << c.count;
        EXPECT_EQ(n.next, c.next) << c.episode << " of " << c.count;
    }
}

}  // namespace
}  // namespace naturalhistory
