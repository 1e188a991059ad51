#pragma once

// Where the acute episodes of a cycle stand on the acute/remission screen: six to a grid
// row, up to three rows, and which episode each movement key leads to.

namespace naturalhistory {

inline constexpr int kEpisodesPerGridRow = 6;

/// Grid row i (1..3) and column j (1..6) of episode c (1-based).
struct GridPlace {
    int row = 1;
    int column = 1;
};
GridPlace episode_place(int episode);

/// The episodes the movement keys go to from one episode, when `count` are in use. Up and
/// Down stay in the grid column and wrap between its first row and the last row that has
/// an episode there; the Ctrl arrows go to the previous and next episode, round the list.
struct EpisodeNeighbours {
    int up = 0;
    int down = 0;
    int previous = 0;
    int next = 0;
};
EpisodeNeighbours episode_neighbours(int episode, int count);

}  // namespace naturalhistory
