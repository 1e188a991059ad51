/*
 * Checks that the calendar hands entities back by ascending time, with ties in booking order, both
 * when filled once and when booked again between takes. The calendar holds only pointers, so each
 * test keeps its entities in a local array and sets event_time before booking.
 */
#include "sim/patient_calendar.h"

#include <array>
#include <vector>

#include <gtest/gtest.h>

namespace sim {
namespace {

TEST(PatientCalendar, AscendingTimesAndEqualTimesInTheOrderBooked) {
    struct Case {
        const char* name;
        std::array<double, 3> times;   // of entities 0, 1, 2, booked in that order
        std::array<int, 3> leaving;    // the entities in the order they leave
    };
    const Case cases[] = {
        {"ascending", {1.0, 2.0, 3.0}, {0, 1, 2}},
        {"descending", {3.0, 2.0, 1.0}, {2, 1, 0}},
        {"all equal", {5.0, 5.0, 5.0}, {0, 1, 2}},
        {"a tie behind the first", {4.0, 2.0, 4.0}, {1, 0, 2}},
        {"a tie ahead of the last", {2.0, 9.0, 2.0}, {0, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::array<PatientEntity, 3> entities{};
        PatientCalendar calendar;
        for (std::size_t i = 0; i < entities.size(); ++i) {
            entities[i].event_time = c.times[i];
            calendar.book(&entities[i]);
        }
        EXPECT_TRUE(calendar.full());
        std::vector<int> leaving;
        while (!calendar.empty()) {
            // The distance from the array's start turns the returned pointer back into the
            // entity's index: for times 4, 2, 4 this gives 1, 0, 2.
            leaving.push_back(static_cast<int>(calendar.take_first() - entities.data()));
        }
        EXPECT_EQ(leaving, std::vector<int>(c.leaving.begin(), c.leaving.end()));
    }
}

TEST(PatientCalendar, BookingAfterTakingKeepsTheOrder) {
    std::array<PatientEntity, 3> e{};
    PatientCalendar calendar;
    e[0].event_time = 10.0;  // the run end
    e[1].event_time = 3.0;
    calendar.book(&e[0]);
    calendar.book(&e[1]);
    ASSERT_EQ(calendar.take_first(), &e[1]);
    // The time may change here because the entity has been taken; book() sorts only on entry and
    // would not move one already booked.
    e[1].event_time = 10.0;  // due with the run end, caused after it: leaves after it
    calendar.book(&e[1]);
    e[2].event_time = 3.0;
    // Fills the last slot and shifts both entities due at 10.
    calendar.book(&e[2]);
    EXPECT_EQ(calendar.take_first(), &e[2]);
    EXPECT_EQ(calendar.take_first(), &e[0]);
    EXPECT_EQ(calendar.take_first(), &e[1]);
    EXPECT_TRUE(calendar.empty());
    calendar.book(&e[0]);
    calendar.clear();
    EXPECT_TRUE(calendar.empty());
}

}  // namespace
}  // namespace sim
