#include "sim/event_rules.h"

namespace sim {

namespace {

using A = EventAction;

constexpr EventRule kNothing{A::nothing};
constexpr EventRule kRunEnd{A::run_end};

// A patient who stays where it is: filed without recording or entering.
constexpr EventRule stays(int queue, const char* text = nullptr) {
    return {A::file, 0, false, static_cast<std::int8_t>(queue), 0, 0, text};
}
constexpr EventRule moves(int record, int queue, const char* text = nullptr) {
    return {A::file, static_cast<std::int8_t>(record), true, static_cast<std::int8_t>(queue), 0, 0,
            text};
}
constexpr EventRule diagnosed(int queue, const char* text = nullptr) {
    return {A::file, 0, true, static_cast<std::int8_t>(queue), 0, 0, text};
}
constexpr EventRule episode(int record, int queue, const char* text, bool with_name) {
    return {A::begin_episode,
            static_cast<std::int8_t>(record),
            true,
            static_cast<std::int8_t>(queue),
            0,
            0,
            text,
            with_name};
}
constexpr EventRule dies(int record) {
    return {A::die, static_cast<std::int8_t>(record), true, kDeadQueue, 0, 0, "Dead"};
}
constexpr EventRule terminal(int record, int phase, int death_event, const char* text) {
    return {A::enter_terminal,
            static_cast<std::int8_t>(record),
            true,
            0,
            static_cast<std::int8_t>(phase),
            static_cast<std::int8_t>(death_event),
            text};
}

constexpr EventRules simple_rules() {
    EventRules r{};
    r[0] = kNothing;
    r[1] = stays(15, "HIV+");
    r[14] = moves(1, 13, "AIDS");
    r[20] = dies(2);
    r[34] = kRunEnd;
    return r;
}

constexpr EventRules who_rules() {
    EventRules r{};
    r[0] = kNothing;
    r[1] = stays(15, "1: HIV+");
    r[4] = moves(1, 13);
    r[5] = moves(1, 4, "2: PGL");
    r[10] = moves(2, 16, "3: ARC");
    r[13] = moves(1, 16, "3: ARC");
    r[14] = moves(2, 13, "");
    r[17] = moves(3, 13);
    r[19] = episode(5, 18, "4 : AIDS,  Acute, ", true);
    r[20] = dies(4);
    r[21] = terminal(4, 1, 22, "4: Terminal AIDS");
    r[22] = dies(6);
    r[23] = moves(4, 17, "4: AIDS,  Remission");
    r[34] = kRunEnd;
    return r;
}

constexpr EventRules cdc_rules() {
    EventRules r{};
    r[0] = kNothing;
    r[1] = stays(15, "II: HIV+, asymptomatic");
    r[2] = stays(1);
    r[3] = moves(1, 2, "IIA: HIV+, asymptomatic, with prophylaxis");
    r[4] = moves(1, 3);
    r[5] = moves(1, 4, "III: PGL");
    r[6] = stays(5);
    r[7] = moves(2, 6, "III: PGL");
    r[8] = moves(2, 7);
    r[9] = stays(8);
    r[10] = moves(3, 9);
    r[11] = stays(10);
    r[12] = moves(3, 11);
    // Entering Group IV recorded the stay before it; the diagnosis only enters.
    r[13] = diagnosed(16, "IV ARC");
    r[14] = diagnosed(13, "");
    r[15] = diagnosed(14, "IV D");
    r[16] = stays(12);
    r[17] = moves(4, 13);
    r[18] = moves(4, 14, "IV D");
    r[19] = episode(6, 18, "IV C1 : Acute, ", true);
    r[20] = dies(5);
    r[21] = terminal(5, 1, 22, "Terminal IV C1");
    r[22] = dies(10);
    r[23] = moves(5, 17, "IV C1 : Remission");
    r[24] = episode(5, 20, "IV C1 : Acute, First episode", false);
    r[25] = dies(8);
    r[26] = terminal(8, 2, 27, "Terminal IV C1 and D");
    r[27] = dies(12);
    r[28] = episode(9, 20, "IV C1 and D : Acute, ", true);
    r[29] = moves(8, 19, "IV C1 and D : Remission");
    r[30] = episode(7, 20, "IV C1 and D : Acute, First episode", false);
    r[31] = dies(7);
    r[32] = terminal(7, 3, 33, "Terminal IV D");
    r[33] = dies(11);
    r[34] = kRunEnd;
    return r;
}

constexpr PendingSeries pending(std::initializer_list<std::pair<int, int>> entries) {
    PendingSeries p{};
    for (auto [event, series] : entries) {
        p[static_cast<std::size_t>(event)] = static_cast<std::int8_t>(series);
    }
    return p;
}

constexpr EventRules kSimpleRules = simple_rules();
constexpr EventRules kWhoRules = who_rules();
constexpr EventRules kCdcRules = cdc_rules();

constexpr PendingSeries kSimplePending = pending({{14, 1}, {20, 2}});
constexpr PendingSeries kWhoPending = pending({{3, 1},
                                               {4, 1},
                                               {5, 1},
                                               {10, 2},
                                               {12, 2},
                                               {13, 1},
                                               {14, 2},
                                               {17, 3},
                                               {18, 3},
                                               {19, 5},
                                               {20, 4},
                                               {21, 4},
                                               {22, 6},
                                               {23, 4}});
constexpr PendingSeries kCdcPending =
    pending({{3, 1},  {4, 1},  {5, 1},   {7, 2},  {8, 2},  {10, 3},  {12, 3}, {17, 4},
             {18, 4}, {19, 6}, {20, 5},  {21, 5}, {23, 5}, {22, 10}, {24, 5}, {25, 8},
             {26, 8}, {29, 8}, {27, 12}, {28, 9}, {30, 7}, {31, 7},  {32, 7}, {33, 11}});

constexpr const char* kEpisodeNames[] = {
    "First episode",       "Second episode",     "Third episode",     "Fourth episode",
    "Fifth episode",       "Sixth episode",      "Seventh episode",   "Eighth episode",
    "Ninth episode",       "Tenth episode",      "Eleventh episode",  "Twelfth episode",
    "Thirteenth episode",  "Fourteenth episode", "Fifteenth episode", "Sixteenth episode",
    "Seventeenth episode", "Eighteenth episode",
};

}  // namespace

const EventRules& event_rules(formats::ModelKind model) {
    switch (model) {
        case formats::ModelKind::who:
            return kWhoRules;
        case formats::ModelKind::cdc:
            return kCdcRules;
        default:
            return kSimpleRules;
    }
}

const PendingSeries& pending_series(formats::ModelKind model) {
    switch (model) {
        case formats::ModelKind::who:
            return kWhoPending;
        case formats::ModelKind::cdc:
            return kCdcPending;
        default:
            return kSimplePending;
    }
}

const char* episode_name(int episode_count) {
    if (episode_count < 1 || episode_count > 18) {
        return nullptr;
    }
    return kEpisodeNames[episode_count - 1];
}

}  // namespace sim
