/*
 * Makes and releases the entities and queues of the patient in hand, starts the calendar and
 * reports misuse. Everything made comes from two pools that drop_patient resets, so init_calendar
 * must follow it before the next cause.
 */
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

void EventLibrary::init_calendar() {
    calendar_ = create_queue();
    clock_ = 0.0L;
}

// Clears run_ok even with no sink set; it stays false until set_run_ok.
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
