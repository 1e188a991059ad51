#include "sim/library.h"

#include <string>

namespace sim {

Entity* EventLibrary::create_entity(std::int16_t class_code, std::int16_t attribute) {
    Entity* entity = entities_.make();
    entity->class_code = class_code;
    entity->attribute = attribute;
    return entity;
}

void EventLibrary::dispose_entity(Entity* entity) {
    if (entity == nullptr) {
        return;
    }
    if (!entity->free) {
        report_error("disposing of a busy entity");
        return;
    }
    entities_.release(entity);
}

Queue EventLibrary::create_queue() {
    QueueNode* head = nodes_.make();
    head->next = head;
    head->previous = head;
    head->entity = create_entity(1, 0);
    return Queue{head};
}

void EventLibrary::free_queue(Queue queue) {
    entities_.release(queue.head->entity);
    nodes_.release(queue.head);
}

void EventLibrary::insert_after(Queue /*queue*/, QueueNode* node, Entity* entity) {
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

Entity* EventLibrary::remove_node(QueueNode* node, Queue queue) {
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

void EventLibrary::init_calendar() {
    calendar_ = create_queue();
    clock_ = 0.0L;
}

void EventLibrary::cause(std::int16_t event_number, Entity* entity, Real6 delay) {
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

void EventLibrary::next_event() {
    current_entity_ = take_first(calendar_);
    if (current_entity_ != nullptr) {
        current_entity_->free = true;
    }
}

void EventLibrary::report_error(std::string_view message) {
    if (sink_) {
        std::string line = "****  ERROR  ";
        line += message;
        line += "   ****";
        sink_(line);
    }
    run_ok_ = false;
}

}  // namespace sim
