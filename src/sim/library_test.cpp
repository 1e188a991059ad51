/*
 * Checks the event library through its public calls: calendar order, rounding of due times, misuse
 * reports, FIFO queues and reuse of nodes. The fixture gives each test a started calendar and a
 * sink that collects the reported lines, so a test can compare the links, the messages and run_ok
 * after a call. The tests set the clock by hand, since next_event takes an entity off without
 * moving it.
 */
#include "sim/library.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace sim {
namespace {

class LibraryTest : public ::testing::Test {
  protected:
    LibraryTest() : library([this](std::string_view line) { lines.emplace_back(line); }) {
        library.init_calendar();
    }

    /// Entities of the calendar, first to last.
    std::vector<Entity*> calendar_order() const {
        // Walks the links without taking anything off, and stops at the head, so the head's dummy
        // entity is not listed.
        std::vector<Entity*> order;
        Queue calendar = library.calendar();
        for (QueueNode* node = calendar.head->next; node != calendar.head; node = node->next) {
            order.push_back(node->entity);
        }
        return order;
    }

    // Declared before the library so that it is constructed first and destroyed last: the sink
    // appends to it.
    std::vector<std::string> lines;
    EventLibrary library;
};

TEST_F(LibraryTest, EqualTimesLeaveInTheOrderCaused) {
    Entity* a = library.create_entity(1, 1);
    Entity* b = library.create_entity(1, 1);
    Entity* c = library.create_entity(1, 1);
    Entity* early = library.create_entity(1, 1);
    library.cause(1, a, 5.0L);
    library.cause(2, b, 5.0L);
    library.cause(3, c, 5.0L);
    // Due at 2, it stops at the first entry with a later time, a at 5, and goes in before it.
    library.cause(4, early, 2.0L);
    EXPECT_EQ(calendar_order(), (std::vector<Entity*>{early, a, b, c}));
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(library.run_ok());
}

TEST_F(LibraryTest, DelayZeroRunsAfterEverythingAlreadyDue) {
    Entity* a = library.create_entity(1, 1);
    Entity* b = library.create_entity(1, 1);
    Entity* later = library.create_entity(1, 1);
    library.cause(1, a, 3.0L);
    library.cause(2, b, 3.0L);
    library.cause(3, later, 4.0L);
    library.set_clock(3.0L);
    library.next_event();
    ASSERT_EQ(library.current_entity(), a);
    EXPECT_TRUE(a->free);
    // Due at 3 + 0 = 3: the search passes b, also due at 3, and stops at the entity due at 4. Only
    // next_event having set a free again lets this call through.
    library.cause(9, a, 0.0L);  // caused again while the step at week 3 is executing
    EXPECT_EQ(calendar_order(), (std::vector<Entity*>{b, a, later}));
    EXPECT_EQ(a->event_time, 3.0L);
    EXPECT_EQ(a->event_number, 9);
}

TEST_F(LibraryTest, DueTimeIsRoundedToReal6) {
    Entity* a = library.create_entity(1, 1);
    // The sum is 10/21, which has no finite binary form, so rounding to Real6 must change it and
    // the two expectations below can differ.
    library.set_clock(1.0L / 3.0L);
    library.cause(1, a, 1.0L / 7.0L);
    EXPECT_EQ(a->event_time, formats::to_real6(1.0L / 3.0L + 1.0L / 7.0L));
    EXPECT_NE(a->event_time, 1.0L / 3.0L + 1.0L / 7.0L);
}

TEST_F(LibraryTest, CausingABusyEntityIsRefusedAndLeavesTheCalendarAlone) {
    Entity* a = library.create_entity(1, 1);
    Entity* b = library.create_entity(1, 1);
    library.cause(1, a, 1.0L);
    library.cause(2, b, 2.0L);
    // Refused before any field is written, so a keeps event 1 and time 1 from the first call.
    library.cause(3, a, 5.0L);
    EXPECT_EQ(calendar_order(), (std::vector<Entity*>{a, b}));
    EXPECT_EQ(a->event_number, 1);
    EXPECT_EQ(a->event_time, 1.0L);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "****  ERROR  causing an entity already entered in the calendar   ****"}));
    EXPECT_FALSE(library.run_ok());
}

// Each misuse reports its message, clears run_ok and changes nothing.
TEST_F(LibraryTest, MisuseIsReportedWithItsMessage) {
    struct Case {
        const char* message;
        std::function<void(EventLibrary&, Queue)> misuse;
    };
    const Case cases[] = {
        {"causing a non-existent entity",
         [](EventLibrary& l, Queue) { l.cause(1, nullptr, 1.0L); }},
        {"causing time negative",
         [](EventLibrary& l, Queue) { l.cause(1, l.create_entity(1, 1), -0.5L); }},
        {"adding a non-existent entity",
         [](EventLibrary& l, Queue q) { l.append_entity(q, nullptr); }},
        {"taking a nil link",
         [](EventLibrary& l, Queue q) { EXPECT_EQ(l.remove_node(nullptr, q), nullptr); }},
        {"taking a queue head",
         [](EventLibrary& l, Queue q) { EXPECT_EQ(l.take_first(q), nullptr); }},
        {"disposing of a busy entity",
         [](EventLibrary& l, Queue) {
             Entity* e = l.create_entity(1, 1);
             l.cause(1, e, 1.0L);
             l.dispose_entity(e);
             EXPECT_FALSE(e->free);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        lines.clear();
        // The drop comes before init_calendar, which takes its head from the pools; run_ok must be
        // set again because the previous case left it false.
        library.drop_patient();
        library.init_calendar();
        library.set_run_ok(true);
        Queue queue = library.create_queue();
        // Counted once both heads exist, the calendar's and this queue's, so a rise can come only
        // from the misuse itself.
        std::size_t nodes_before = library.live_nodes();
        c.misuse(library, queue);
        EXPECT_EQ(lines,
                  (std::vector<std::string>{std::string("****  ERROR  ") + c.message + "   ****"}));
        EXPECT_FALSE(library.run_ok());
        EXPECT_TRUE(EventLibrary::queue_empty(queue));
        // Only the busy entity of the last case holds a calendar node.
        EXPECT_LE(library.live_nodes(), nodes_before + 1);
    }
}

TEST_F(LibraryTest, QueuesAreFirstInFirstOut) {
    Queue queue = library.create_queue();
    EXPECT_TRUE(EventLibrary::queue_empty(queue));
    Entity* a = library.create_entity(1, 1);
    Entity* b = library.create_entity(1, 1);
    library.append_entity(queue, a);
    library.append_entity(queue, b);
    EXPECT_EQ(a->queue_link, queue.head->next);
    EXPECT_EQ(library.take_first(queue), a);
    EXPECT_EQ(a->queue_link, nullptr);
    EXPECT_TRUE(a->free);  // being queued does not make an entity busy
    EXPECT_EQ(library.take_first(queue), b);
    EXPECT_TRUE(EventLibrary::queue_empty(queue));
    EXPECT_TRUE(lines.empty());
}

TEST_F(LibraryTest, InitCalendarResetsTheClockAndEmptiesTheCalendar) {
    library.cause(1, library.create_entity(1, 1), 80.0L);
    library.set_clock(60.0L);
    // Forgets the pending entity together with the old calendar head, so the calendar is unusable
    // until the next line makes a new one.
    library.drop_patient();
    library.init_calendar();
    EXPECT_EQ(library.clock(), 0.0L);
    EXPECT_TRUE(EventLibrary::queue_empty(library.calendar()));
    EXPECT_EQ(library.calendar().head->entity->class_code, 1);
}

TEST_F(LibraryTest, FreedNodesAreReusedWithinThePatient) {
    Entity* a = library.create_entity(1, 1);
    // Just the calendar's head at this point. Each round below takes one node in cause and
    // releases it in next_event, so the count must return here.
    std::size_t nodes = library.live_nodes();
    for (int i = 0; i < 1000; ++i) {
        library.cause(1, a, 1.0L);
        library.next_event();
    }
    EXPECT_EQ(library.live_nodes(), nodes);
    library.drop_patient();
    EXPECT_EQ(library.live_nodes(), 0u);
    EXPECT_EQ(library.live_entities(), 0u);
}

}  // namespace
}  // namespace sim
