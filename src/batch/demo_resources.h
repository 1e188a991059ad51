#pragma once

#include "formats/allocation_record.h"
#include "formats/model_kind.h"
#include "formats/resource_table.h"

namespace batch {

/// Ten kinds of staff with their cost per hour, ten facilities with their cost per
/// session and ten drugs with their cost per month, in pounds.
formats::ResourceTable demo_resource_list();

/// What a patient in each living state of `model` uses per month of the demo resource
/// list: staff hours, facility sessions and up to four drug regimes shared out by
/// percentage, by the kind of care the state needs.
formats::AllocationRecord demo_allocation(formats::ModelKind model);

}  // namespace batch
