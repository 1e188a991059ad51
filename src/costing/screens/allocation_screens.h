#pragma once

#include <string>

#include "costing/screens/editor_context.h"
#include "costing/screens/entry_frame.h"
#include "formats/allocation_record.h"
#include "formats/resource_table.h"

namespace costing {

/// One state's screens of the allocation editor: the state, its text and the resource list
/// whose names they show.
struct StateScreens {
    ResourceEditor& editor;
    const formats::ResourceTable& resources;
    int state = 1;  // 1..S
    std::string state_name;
    EntryColours colours;
};

/// The personnel (kind 0) or facilities (kind 1) screen: the monthly amounts of the
/// state's ten resources of that kind; F10 or Esc keeps what was typed.
void edit_monthly_amounts(const StateScreens& screens, int kind, formats::AllocationRecord& record);

/// The drug screen: which drugs each of the four regimes includes and the share of the
/// state's patients on each regime. It is shown again, with the values as typed, until the
/// four percentages add up to 100.
void edit_drug_regimes(const StateScreens& screens, formats::AllocationRecord& record);

}  // namespace costing
