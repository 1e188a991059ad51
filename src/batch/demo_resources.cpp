/*
 * Builds the demo's resource price list and, for a chosen model, the monthly use of those
 * resources in each state, entirely from constant tables. Position links the tables: the place of
 * an entry in a price table is the number by which the care profiles and drug regimes refer to it.
 * A model is a list of pointers to care profiles, one per state, and several states may share a
 * profile, so an edit to one profile reaches each state that points to it. The tables count from 0
 * and the records from 1, hence the shifts by one when copying.
 */
#include "batch/demo_resources.h"

#include <array>
#include <span>

namespace batch {

using formats::ModelKind;
using formats::ResourceCategory;

namespace {

struct Resource {
    const char* name;
    double unit_cost;
};

// The order is the numbering used by CareProfile::staff_hours, so moving a row silently reassigns
// hours. Ward nurse is number 4, so the 60 in fourth place in kAcuteIllness means 60 nurse hours,
// or 60 x 13.50 = 810 pounds a month.
constexpr Resource kPersonnel[] = {
    {"Consultant physician", 42.00},
    {"Registrar", 28.50},
    {"Senior house officer", 19.00},
    {"Ward nurse", 13.50},
    {"Community nurse", 14.50},
    {"Health adviser", 15.00},
    {"Clinical psychologist", 22.00},
    {"Social worker", 16.00},
    {"Dietitian", 14.00},
    {"Physiotherapist", 14.00},
};

// Numbered along each row, then down: the inpatient bed day is 3 and the chest X-ray 6.
// CareProfile::sessions follows the same order.
constexpr Resource kFacilities[] = {
    {"Outpatient clinic visit", 45.00}, {"Day ward session", 110.00}, {"Inpatient bed day", 260.00},
    {"Intensive care bed day", 950.00}, {"Laboratory tests", 30.00},  {"Chest X-ray", 22.00},
    {"Bronchoscopy", 190.00},           {"CT scan", 160.00},          {"Hospice bed day", 170.00},
    {"Home care visit", 35.00},
};

constexpr Resource kDrugs[] = {
    {"Zidovudine (AZT)", 230.00},
    {"Co-trimoxazole", 6.50},
    {"Nebulised pentamidine", 55.00},
    {"Acyclovir", 90.00},
    {"Ganciclovir", 620.00},
    {"Fluconazole", 175.00},
    {"Pyrimethamine + sulfadiazine", 45.00},
    {"Chemotherapy (KS, lymphoma)", 480.00},
    {"Morphine", 18.00},
    {"Nutritional supplements", 40.00},
};

// Starts at 1 so that 0 stays free to mean an empty place in a regime. The order must match kDrugs
// row by row, since these values become the drug index in the allocation record.
enum Drug {
    kAzt = 1,
    kCotrimoxazole,
    kPentamidine,
    kAcyclovir,
    kGanciclovir,
    kFluconazole,
    kPyrimethamine,
    kChemotherapy,
    kMorphine,
    kSupplements
};

struct Regime {
    std::array<int, 3> drugs;  // drug numbers 1..10; 0 for none
    // Share of the state's patients on this regime; the four shares of each profile below add up
    // to 100.
    int percent;
};

/// The monthly use of a patient who needs one kind of care.
struct CareProfile {
    std::array<double, 10> staff_hours;  // personnel 1..10
    std::array<double, 10> sessions;     // facilities 1..10
    std::array<Regime, 4> regimes;
};

// An empty regime has two uses here: with 75 percent it stands for patients who take no drug,
// while with 0 percent it merely fills an unused place among the four.
constexpr CareProfile kAsymptomatic = {
    {0.5, 0.5, 0, 0, 0, 1.0, 0.25, 0.25, 0, 0},
    {0.33, 0, 0, 0, 0.33, 0.1, 0, 0, 0, 0},
    {{{{0, 0, 0}, 75}, {{kAzt, 0, 0}, 25}, {{0, 0, 0}, 0}, {{0, 0, 0}, 0}}}};

constexpr CareProfile kProphylaxis = {{0.5, 0.5, 0, 0, 0, 0.5, 0.25, 0.25, 0, 0},
                                      {0.5, 0, 0, 0, 0.5, 0.1, 0, 0, 0, 0},
                                      {{{{kAzt, kCotrimoxazole, 0}, 50},
                                        {{kCotrimoxazole, 0, 0}, 30},
                                        {{kAzt, kPentamidine, 0}, 20},
                                        {{0, 0, 0}, 0}}}};

constexpr CareProfile kSymptomatic = {{1, 1, 1, 0, 1, 0.5, 0.5, 0.5, 0.5, 0},
                                      {1, 0.5, 0, 0, 1, 0.25, 0, 0.1, 0, 0},
                                      {{{{kAzt, 0, 0}, 45},
                                        {{kAzt, kCotrimoxazole, 0}, 35},
                                        {{kAcyclovir, 0, 0}, 10},
                                        {{0, 0, 0}, 10}}}};

constexpr CareProfile kAcuteIllness = {{4, 8, 16, 60, 0, 0, 1, 2, 2, 3},
                                       {0, 0, 28, 1, 8, 3, 0.5, 0.5, 0, 0},
                                       {{{{kCotrimoxazole, 0, 0}, 40},
                                         {{kGanciclovir, 0, 0}, 15},
                                         {{kPyrimethamine, 0, 0}, 15},
                                         {{kFluconazole, kSupplements, 0}, 30}}}};

constexpr CareProfile kRemission = {{1, 1.5, 1, 0, 4, 0.5, 1, 1.5, 1, 0.5},
                                    {2, 1, 0, 0, 2, 0.5, 0, 0, 0, 2},
                                    {{{{kAzt, kCotrimoxazole, 0}, 50},
                                      {{kAzt, kPentamidine, kAcyclovir}, 20},
                                      {{kAzt, kFluconazole, 0}, 20},
                                      {{kCotrimoxazole, kSupplements, 0}, 10}}}};

constexpr CareProfile kCancer = {{2, 2, 2, 8, 3, 0, 1, 1.5, 1, 0},
                                 {2, 3, 4, 0, 2, 1, 0, 0.5, 0, 2},
                                 {{{{kChemotherapy, kAzt, 0}, 55},
                                   {{kAzt, kCotrimoxazole, 0}, 30},
                                   {{kChemotherapy, 0, 0}, 15},
                                   {{0, 0, 0}, 0}}}};

constexpr CareProfile kTerminal = {{2, 2, 4, 30, 8, 0, 1, 3, 0, 1},
                                   {0, 0, 8, 0, 2, 0, 0, 0, 16, 8},
                                   {{{{kMorphine, 0, 0}, 60},
                                     {{kMorphine, kFluconazole, 0}, 25},
                                     {{kMorphine, kCotrimoxazole, 0}, 15},
                                     {{0, 0, 0}, 0}}}};

/// The Simple model's AIDS holds acute illness, remission and the terminal phase at once.
constexpr CareProfile kAidsOverall = {{2, 3, 4, 15, 4, 0, 1, 2, 1, 1},
                                      {2, 1, 7, 0.25, 3, 1, 0.2, 0.2, 1, 2},
                                      {{{{kAzt, kCotrimoxazole, 0}, 45},
                                        {{kAzt, kPentamidine, 0}, 20},
                                        {{kAzt, kGanciclovir, 0}, 10},
                                        {{kFluconazole, kMorphine, 0}, 25}}}};

// Allocation states in the order of the model's living states.
constexpr const CareProfile* kSimpleCare[] = {&kAsymptomatic, &kAidsOverall};
// The second and third states share one profile, while acute illness, remission and the terminal
// phase are separate states here, unlike in kSimpleCare, which blends them.
constexpr const CareProfile* kWhoCare[] = {&kAsymptomatic, &kSymptomatic, &kSymptomatic,
                                           &kAcuteIllness, &kRemission,   &kTerminal};
constexpr const CareProfile* kCdcCare[] = {
    &kAsymptomatic,  // II
    &kProphylaxis,   // IIA
    &kSymptomatic,   // III
    &kSymptomatic,   // IV ARC
    &kAcuteIllness,  // IV C1, acute
    &kRemission,     // IV C1, remission
    &kCancer,        // IV D
    &kAcuteIllness,  // IV C1 plus D, acute
    &kCancer,        // IV C1 plus D, remission
    &kTerminal,      // Term C1
    &kTerminal,      // Term D
    &kTerminal,      // Term C1 plus D
};

// The arrays differ in length (2, 6 and 12 states), and the span carries that length to
// demo_allocation as its loop bound. It views constants with static lifetime, so it stays valid
// after the return. Any kind other than simple and who gets the CDC list.
std::span<const CareProfile* const> care_by_state(ModelKind model) {
    switch (model) {
        case ModelKind::simple:
            return kSimpleCare;
        case ModelKind::who:
            return kWhoCare;
        default:
            return kCdcCare;
    }
}

// Copies one price table into its category. The span is indexed without a bounds check, so the
// table needs at least kResourcesPerCategory rows.
void fill(formats::ResourceTable& table, ResourceCategory category,
          std::span<const Resource> resources) {
    for (int k = 1; k <= formats::kResourcesPerCategory; ++k) {
        formats::ResourceEntry& entry = table.entry(category, k);
        entry.name = resources[k - 1].name;
        entry.unit_cost = formats::to_real6(resources[k - 1].unit_cost);
    }
}

}  // namespace

formats::ResourceTable demo_resource_list() {
    formats::ResourceTable table;
    fill(table, ResourceCategory::personnel, kPersonnel);
    fill(table, ResourceCategory::facilities, kFacilities);
    fill(table, ResourceCategory::drugs, kDrugs);
    return table;
}

// Expands the profile of each state into the record's amounts and regimes. States past the end of
// the model's care list are not written and keep what a new AllocationRecord holds.
formats::AllocationRecord demo_allocation(ModelKind model) {
    formats::AllocationRecord record;
    std::span<const CareProfile* const> care = care_by_state(model);
    for (int s = 1; s <= static_cast<int>(care.size()); ++s) {
        const CareProfile& profile = *care[s - 1];
        for (int r = 1; r <= formats::kResourcesPerCategory; ++r) {
            record.monthly_amount[s][formats::kPersonnelKind][r] =
                formats::to_real6(profile.staff_hours[r - 1]);
            record.monthly_amount[s][formats::kFacilitiesKind][r] =
                formats::to_real6(profile.sessions[r - 1]);
        }
        for (int g = 1; g <= formats::kDrugRegimes; ++g) {
            const Regime& regime = profile.regimes[g - 1];
            // Turns the list of drug numbers into one flag per drug, so the order within a regime
            // has no effect. The second regime of kRemission sets flags 1, 3 and 4 and gets 20
            // percent.
            for (int drug : regime.drugs) {
                // Without this test an empty place would set the flag at index 0, which belongs to
                // no drug.
                if (drug != 0) {
                    record.regime_includes[s][g][drug] = 1;
                }
            }
            // The shares lie between 0 and 100, so the narrowing loses nothing.
            record.regime_percent[s][g] = static_cast<std::uint8_t>(regime.percent);
        }
    }
    return record;
}

}  // namespace batch
