#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "formats/real6.h"
#include "sim/arena.h"
#include "sim/real6_rounding.h"

namespace sim {

using formats::Real6;

/// Receives every line the engine would print: library errors ("****  ERROR  ...   ****")
/// and the collectors' cell overflow message.
using ErrorSink = std::function<void(std::string_view line)>;

struct QueueNode;

/// A patient, a run-end marker, a trigger or a queue head's dummy.
struct Entity {
    bool free = true;  // not on the calendar
    std::int16_t attribute = 0;
    std::int16_t event_number = 0;
    QueueNode* queue_link = nullptr;
    Real6 state_entry_time = 0.0L;
    Real6 event_time = 0.0L;
    std::int16_t class_code = 0;
    std::uint8_t episode_count = 0;  // acute episodes of the present acute-remission cycle
};

struct QueueNode {
    QueueNode* next = nullptr;
    QueueNode* previous = nullptr;
    Entity* entity = nullptr;
};

/// A circular doubly linked list reached through its head node; empty when the head
/// links to itself. The first entity is at head->next, the last at head->previous.
struct Queue {
    QueueNode* head = nullptr;
};

/// The discrete-event library: entities, FIFO queues and a calendar kept in ascending
/// event time, where equal times leave in the order they were caused. Everything it
/// makes comes from one patient's arena, dropped whole by `drop_patient`. Misuse is
/// reported through the sink and clears `run_ok`, which ends only the patient in hand.
class EventLibrary {
  public:
    explicit EventLibrary(ErrorSink sink = {}) : sink_(std::move(sink)) {}

    Entity* create_entity(std::int16_t class_code, std::int16_t attribute);
    void dispose_entity(Entity* entity);

    Queue create_queue();
    void insert_after(Queue queue, QueueNode* node, Entity* entity);
    Entity* remove_node(QueueNode* node, Queue queue);
    void append_entity(Queue queue, Entity* entity) {
        insert_after(queue, queue.head->previous, entity);
    }
    Entity* take_first(Queue queue) { return remove_node(queue.head->next, queue); }
    static bool queue_empty(Queue queue) { return queue.head->next == queue.head; }

    /// A fresh empty calendar and the clock at 0.
    void init_calendar();
    /// Puts the entity on the calendar at clock + delay (rounded to Real6), after every
    /// entity due at or before that time.
    void cause(std::int16_t event_number, Entity* entity, Real6 delay);
    /// Takes the first entity off the calendar into `current_entity`.
    void next_event();

    void report_error(std::string_view message);

    /// Forgets every entity, node and queue of the patient in hand.
    void drop_patient() {
        entities_.reset();
        nodes_.reset();
    }

    Queue calendar() const { return calendar_; }
    Real6 clock() const { return clock_; }
    void set_clock(Real6 clock) { clock_ = clock; }
    Entity* current_entity() const { return current_entity_; }
    bool run_ok() const { return run_ok_; }
    void set_run_ok(bool ok) { run_ok_ = ok; }

    /// Objects of the patient in hand not yet freed (for tests of the heap discipline).
    std::size_t live_entities() const { return entities_.live(); }
    std::size_t live_nodes() const { return nodes_.live(); }

  private:
    ErrorSink sink_;
    Pool<Entity> entities_;
    Pool<QueueNode> nodes_;
    Queue calendar_;
    Real6 clock_ = 0.0L;
    Entity* current_entity_ = nullptr;
    bool run_ok_ = true;
};

// The operations every event goes through are inline.

inline void EventLibrary::insert_after(Queue /*queue*/, QueueNode* node, Entity* entity) {
    if (entity == nullptr) {
        report_error("adding a non-existent entity");
        return;
    }
    QueueNode* added = nodes_.make();
    added->next = node->next;
    added->previous = node;
    node->next->previous = added;
    node->next = added;
    added->entity = entity;
    entity->queue_link = added;
}

inline Entity* EventLibrary::remove_node(QueueNode* node, Queue queue) {
    if (node == nullptr) {
        report_error("taking a nil link");
        return nullptr;
    }
    if (node == queue.head) {
        report_error("taking a queue head");
        return nullptr;
    }
    node->previous->next = node->next;
    node->next->previous = node->previous;
    Entity* entity = node->entity;
    entity->queue_link = nullptr;
    nodes_.release(node);
    return entity;
}

inline void EventLibrary::cause(std::int16_t event_number, Entity* entity, Real6 delay) {
    if (entity == nullptr) {
        report_error("causing a non-existent entity");
        return;
    }
    if (!entity->free) {
        report_error("causing an entity already entered in the calendar");
        return;
    }
    if (delay < 0.0L) {
        report_error("causing time negative");
        return;
    }
    const Real6 due = round_real6(clock_ + delay);
    entity->event_time = due;
    entity->event_number = event_number;
    entity->free = false;
    QueueNode* stop = calendar_.head->next;
    while (stop != calendar_.head && stop->entity->event_time <= due) {
        stop = stop->next;
    }
    insert_after(calendar_, stop->previous, entity);
}

inline void EventLibrary::next_event() {
    current_entity_ = take_first(calendar_);
    if (current_entity_ != nullptr) {
        current_entity_->free = true;
    }
}

}  // namespace sim
