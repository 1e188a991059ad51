/*
 * Maps an episode number to its grid place and works out where each movement key leads, by
 * arithmetic alone. Episodes count from 1, hence the shifts by one around each division.
 */
#include "naturalhistory/episode_grid.h"

namespace naturalhistory {

// Episode 14 gives row 13 / 6 + 1 = 3 and column 14 - 12 = 2.
GridPlace episode_place(int episode) {
    const int row = (episode - 1) / kEpisodesPerGridRow + 1;
    return {row, episode - kEpisodesPerGridRow * (row - 1)};
}

EpisodeNeighbours episode_neighbours(int episode, int count) {
    const GridPlace at = episode_place(episode);
    // The last grid row that has an episode in this column.
    int last_row = (count - 1) / kEpisodesPerGridRow + 1;
    // Only the last row can be partly filled, so one step back is enough: with 14 episodes, column
    // 5 would need episode 17 in row 3, so it ends in row 2.
    if (kEpisodesPerGridRow * (last_row - 1) + at.column > count) {
        --last_row;
    }
    auto in_row = [&](int row) { return kEpisodesPerGridRow * (row - 1) + at.column; };
    EpisodeNeighbours n;
    n.up = in_row(at.row == 1 ? last_row : at.row - 1);
    n.down = in_row(at.row == last_row ? 1 : at.row + 1);
    n.previous = episode == 1 ? count : episode - 1;
    n.next = episode == count ? 1 : episode + 1;
    return n;
}

}  // namespace naturalhistory
