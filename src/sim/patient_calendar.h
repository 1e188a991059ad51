#pragma once

// The calendar of the patient engine, sized for what one patient puts on it: the patient
// itself, the run-end marker and a trigger, each at most once. It keeps the order of the
// general calendar (ascending event time, equal times in the order they were caused) in a
// few slots, without nodes, so that nothing is made anew for a patient or an event.

#include <array>
#include <cstddef>
#include <cstdint>

namespace sim {

/// A patient, the run-end marker or a trigger. Its times are six-byte reals, which a double
/// holds exactly; the engine keeps them in double, so that storing, loading and comparing
/// them costs what it costs for any double.
struct PatientEntity {
    double event_time = 0.0;
    double state_entry_time = 0.0;
    std::int16_t event_number = 0;
    std::int16_t class_code = 0;
    std::int16_t attribute = 0;
    std::uint8_t episode_count = 0;  // acute episodes of the present acute-remission cycle
    bool free = true;                // not on the calendar
};

class PatientCalendar {
  public:
    /// Every entity of a patient at once.
    static constexpr std::size_t kCapacity = 3;

    void clear() { size_ = 0; }
    bool empty() const { return size_ == 0; }
    bool full() const { return size_ == kCapacity; }
    PatientEntity* first() const { return entries_[0]; }

    /// Puts the entity, whose event_time is set, after every entity due at or before it.
    void book(PatientEntity* entity) {
        std::size_t i = size_;
        while (i > 0 && entries_[i - 1]->event_time > entity->event_time) {
            entries_[i] = entries_[i - 1];
            --i;
        }
        entries_[i] = entity;
        ++size_;
    }

    /// Moves every slot up by one, whatever the size: a slot past the size holds a stale
    /// pointer that nothing reads, and three fixed moves cost less than a loop of one or two.
    PatientEntity* take_first() {
        static_assert(kCapacity == 3);
        PatientEntity* entity = entries_[0];
        entries_[0] = entries_[1];
        entries_[1] = entries_[2];
        --size_;
        return entity;
    }

  private:
    std::array<PatientEntity*, kCapacity> entries_{};
    std::size_t size_ = 0;
};

}  // namespace sim
