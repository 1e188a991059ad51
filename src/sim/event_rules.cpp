/*
 * Builds, at compile time, one table per disease model, indexed by event number, whose entries say
 * which action to take, which series records the stay just ended, which queue the patient joins
 * and which text goes with it. A second table per model gives the series number alone for the
 * events that record a stay. Small helpers fill in the rule for each kind of step, so the model
 * functions read as lists of transitions. The lookups at the end return references to these
 * constants, so callers share one copy.
 */
#include "sim/event_rules.h"

namespace sim {

namespace {

using A = EventAction;

constexpr EventRule kNothing{A::nothing};
constexpr EventRule kRunEnd{A::run_end};

// A patient who stays where it is: filed without recording or entering.
constexpr EventRule stays(int queue, const char* text = nullptr) {
    // The numbers are narrowed to eight bits, here and in the helpers below, so they must stay
    // under 128; the cast would alter a larger one without a message.
    return {A::file, 0, false, static_cast<std::int8_t>(queue), 0, 0, text};
}
// The record number names the series of the state being left, while the queue belongs to the state
// being entered.
constexpr EventRule moves(int record, int queue, const char* text = nullptr) {
    return {A::file, static_cast<std::int8_t>(record), true, static_cast<std::int8_t>(queue), 0, 0,
            text};
}
constexpr EventRule diagnosed(int queue, const char* text = nullptr) {
    return {A::file, 0, true, static_cast<std::int8_t>(queue), 0, 0, text};
}
// with_name is true where the text stops at "Acute, " and leaves room for a name such as "Second
// episode", and false where the text already says "First episode".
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
    return {A::die, static_cast<std::int8_t>(record), true, queue::kDead, 0, 0, "Dead"};
}
// The queue is left at 0; the rule carries instead the number of the terminal phase and the event
// by which the patient dies in it.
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
    namespace e = simple_event;
    EventRules r{};
    r[event::kTrigger] = kNothing;
    r[e::kHivPositive] = stays(queue::kHivPositive, "HIV+");
    r[e::kAids] = moves(1, queue::kAids, "AIDS");
    r[e::kDeath] = dies(2);
    r[event::kRunEnd] = kRunEnd;
    return r;
}

constexpr EventRules who_rules() {
    namespace e = who_event;
    EventRules r{};
    r[event::kTrigger] = kNothing;
    r[e::kHivPositive] = stays(queue::kHivPositive, "1: HIV+");
    r[e::kHivToAids] = moves(1, queue::kAids);
    r[e::kHivToPgl] = moves(1, queue::kPgl, "2: PGL");
    r[e::kPglToArc] = moves(2, queue::kArc, "3: ARC");
    // Patients from HIV+ and from PGL arrive in the same ARC queue, but the stay recorded differs:
    // series 1 when they come straight from HIV+, 2 when they come from PGL.
    r[e::kHivToArc] = moves(1, queue::kArc, "3: ARC");
    r[e::kPglToAids] = moves(2, queue::kAids, "");
    r[e::kArcToAids] = moves(3, queue::kAids);
    // A new episode records series 5, the remission it ends. Leaving the episode by death,
    // terminal illness or remission records 4, and death when terminal records 6.
    r[e::kAcuteEpisode] = episode(5, queue::kAcuteEpisode, "4 : AIDS,  Acute, ", true);
    r[e::kDeathInEpisode] = dies(4);
    r[e::kTerminal] = terminal(4, 1, e::kDeathWhenTerminal, "4: Terminal AIDS");
    r[e::kDeathWhenTerminal] = dies(6);
    r[e::kRemission] = moves(4, queue::kRemission, "4: AIDS,  Remission");
    r[event::kRunEnd] = kRunEnd;
    return r;
}

constexpr EventRules cdc_rules() {
    namespace e = cdc_event;
    EventRules r{};
    r[event::kTrigger] = kNothing;
    r[e::kHivPositive] = stays(queue::kHivPositive, "II: HIV+, asymptomatic");
    r[e::kStayInII] = stays(queue::kStayingInII);
    r[e::kIIToIIA] = moves(1, queue::kIIA, "IIA: HIV+, asymptomatic, with prophylaxis");
    r[e::kIIToGroupIV] = moves(1, queue::kIIToGroupIV);
    r[e::kIIToIII] = moves(1, queue::kPgl, "III: PGL");
    r[e::kStayInIIA] = stays(queue::kStayingInIIA);
    // Patients who reach III from IIA get queues of their own, yet their stay in III is recorded
    // in series 3 like that of the others.
    r[e::kIIAToIII] = moves(2, queue::kIIIFromIIA, "III: PGL");
    r[e::kIIAToGroupIV] = moves(2, queue::kIIAToGroupIV);
    r[e::kStayInIII] = stays(queue::kStayingInIII);
    r[e::kIIIToGroupIV] = moves(3, queue::kIIIToGroupIV);
    r[e::kStayInIIIFromIIA] = stays(queue::kStayingInIIIFromIIA);
    r[e::kIIIFromIIAToGroupIV] = moves(3, queue::kIIIFromIIAToGroupIV);
    // Entering Group IV recorded the stay before it; the diagnosis only enters.
    r[e::kDiagnosedIvArc] = diagnosed(queue::kArc, "IV ARC");
    r[e::kDiagnosedIvC1] = diagnosed(queue::kAids, "");
    r[e::kDiagnosedIvD] = diagnosed(queue::kIvD, "IV D");
    r[e::kStayInIvArc] = stays(queue::kStayingInIvArc);
    r[e::kIvArcToC1] = moves(4, queue::kAids);
    r[e::kIvArcToD] = moves(4, queue::kIvD, "IV D");
    r[e::kC1AcuteEpisode] = episode(6, queue::kAcuteEpisode, "IV C1 : Acute, ", true);
    r[e::kC1DeathInEpisode] = dies(5);
    r[e::kC1Terminal] = terminal(5, 1, e::kC1DeathWhenTerminal, "Terminal IV C1");
    r[e::kC1DeathWhenTerminal] = dies(10);
    r[e::kC1Remission] = moves(5, queue::kRemission, "IV C1 : Remission");
    // The first episode with both C1 and D ends a C1 episode and records 5, or ends a stay in D
    // and records 7 further down; later ones end a remission and record 9.
    r[e::kC1FirstEpisodeOfC1AndD] =
        episode(5, queue::kC1AndDAcuteEpisode, "IV C1 : Acute, First episode", false);
    r[e::kC1AndDDeathInEpisode] = dies(8);
    r[e::kC1AndDTerminal] = terminal(8, 2, e::kC1AndDDeathWhenTerminal, "Terminal IV C1 and D");
    r[e::kC1AndDDeathWhenTerminal] = dies(12);
    r[e::kC1AndDAcuteEpisode] =
        episode(9, queue::kC1AndDAcuteEpisode, "IV C1 and D : Acute, ", true);
    r[e::kC1AndDRemission] = moves(8, queue::kC1AndDRemission, "IV C1 and D : Remission");
    r[e::kDToC1AndD] =
        episode(7, queue::kC1AndDAcuteEpisode, "IV C1 and D : Acute, First episode", false);
    r[e::kDDeath] = dies(7);
    // Phases 1, 2 and 3 end in deaths recorded in series 10, 12 and 11, so the series does not
    // follow the order of the phases.
    r[e::kDTerminal] = terminal(7, 3, e::kDDeathWhenTerminal, "Terminal IV D");
    r[e::kDDeathWhenTerminal] = dies(11);
    r[event::kRunEnd] = kRunEnd;
    return r;
}

// Events left out keep 0, which stands for no series; an event listed twice would take the later
// number.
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

// Each pair repeats the record number in the same event's rule, in all three models, and events
// whose rule records 0 are absent. A change to a record number in one table needs the same change
// in the other.
constexpr PendingSeries kSimplePending =
    pending({{simple_event::kAids, 1}, {simple_event::kDeath, 2}});
constexpr PendingSeries kWhoPending = [] {
    namespace e = who_event;
    return pending({{e::kHivToAids, 1},
                    {e::kHivToPgl, 1},
                    {e::kHivToArc, 1},
                    {e::kPglToArc, 2},
                    {e::kPglToAids, 2},
                    {e::kArcToAids, 3},
                    {e::kAcuteEpisode, 5},
                    {e::kDeathInEpisode, 4},
                    {e::kTerminal, 4},
                    {e::kDeathWhenTerminal, 6},
                    {e::kRemission, 4}});
}();
constexpr PendingSeries kCdcPending = [] {
    namespace e = cdc_event;
    return pending({{e::kIIToIIA, 1},
                    {e::kIIToGroupIV, 1},
                    {e::kIIToIII, 1},
                    {e::kIIAToIII, 2},
                    {e::kIIAToGroupIV, 2},
                    {e::kIIIToGroupIV, 3},
                    {e::kIIIFromIIAToGroupIV, 3},
                    {e::kIvArcToC1, 4},
                    {e::kIvArcToD, 4},
                    {e::kC1AcuteEpisode, 6},
                    {e::kC1DeathInEpisode, 5},
                    {e::kC1Terminal, 5},
                    {e::kC1Remission, 5},
                    {e::kC1DeathWhenTerminal, 10},
                    {e::kC1FirstEpisodeOfC1AndD, 5},
                    {e::kC1AndDDeathInEpisode, 8},
                    {e::kC1AndDTerminal, 8},
                    {e::kC1AndDRemission, 8},
                    {e::kC1AndDDeathWhenTerminal, 12},
                    {e::kC1AndDAcuteEpisode, 9},
                    {e::kDToC1AndD, 7},
                    {e::kDDeath, 7},
                    {e::kDTerminal, 7},
                    {e::kDDeathWhenTerminal, 11}});
}();

constexpr const char* kEpisodeNames[] = {
    "First episode",       "Second episode",     "Third episode",     "Fourth episode",
    "Fifth episode",       "Sixth episode",      "Seventh episode",   "Eighth episode",
    "Ninth episode",       "Tenth episode",      "Eleventh episode",  "Twelfth episode",
    "Thirteenth episode",  "Fourteenth episode", "Fifteenth episode", "Sixteenth episode",
    "Seventeenth episode", "Eighteenth episode",
};

}  // namespace

// The default branch serves the simple model and any value that is not a named model, so a table
// is returned in every case.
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

// Gives null outside 1 to 18, the number of names in the table, so callers must be ready for an
// episode without a name. Adding names means raising this limit too.
const char* episode_name(int episode_count) {
    if (episode_count < 1 || episode_count > 18) {
        return nullptr;
    }
    return kEpisodeNames[episode_count - 1];
}

}  // namespace sim
