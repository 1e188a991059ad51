#pragma once

// The B-events of the three models as data: what each event records, whether the patient
// enters a new state, where it is filed, and what the visual display writes.

#include <array>
#include <cstdint>

#include "formats/model_kind.h"
#include "sim/pathway.h"

namespace sim {

// The actions that leave the patient where it is come first.
enum class EventAction : std::uint8_t {
    unused,          // the model has no such event: nothing happens
    nothing,         // the trigger event 0
    run_end,
    file,            // into `queue`
    begin_episode,   // episode_count + 1, then as `file`
    die,             // into the queue of the dead, deaths_in_run + 1
    enter_terminal,  // cause `next_event` after a terminal time of `terminal_phase`
};

struct EventRule {
    EventAction action = EventAction::unused;
    std::int8_t record = 0;  // series the stay being left is recorded in; 0 none
    bool enter = false;      // the patient's state_entry_time becomes the clock
    std::int8_t queue = 0;
    std::int8_t terminal_phase = 0;  // WHO 1; CDC 1 Term C1, 2 Term C1 plus D, 3 Term D
    std::int8_t next_event = 0;
    const char* text = nullptr;  // the state line: nullptr leaves it, "" only clears it
    bool with_episode_name = false;
};

using EventRules = std::array<EventRule, event::kCount>;

const EventRules& event_rules(formats::ModelKind model);

/// The series of the state that an entity's pending event shows (0: not recorded), for
/// the entities still on the calendar at the run end.
using PendingSeries = std::array<std::int8_t, event::kCount>;
const PendingSeries& pending_series(formats::ModelKind model);

/// "First episode" .. "Eighteenth episode" for counts 1..18; nullptr otherwise.
const char* episode_name(int episode_count);

}  // namespace sim
