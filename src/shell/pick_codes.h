#pragma once

// The pick code of every item of the main menus. The menu tree gives them to its items and
// dispatch_command finds each command by them, so both read this one list.

namespace shell::pick {

// "MAIN"
inline constexpr int kSelectModel = 101;
inline constexpr int kDataFiles = 102;
inline constexpr int kRun = 103;
inline constexpr int kViewOutput = 104;
inline constexpr int kCreateCostings = 105;
inline constexpr int kQuit = 999;

// "Models": the model number is the code less kModelBase.
inline constexpr int kModelBase = 210;
inline constexpr int kSimpleModel = 211;
inline constexpr int kWhoModel = 212;
inline constexpr int kCdcModel = 213;

// "Data Files"
inline constexpr int kNaturalHistory = 221;
inline constexpr int kResources = 222;
inline constexpr int kPatient = 223;
inline constexpr int kSimulationRun = 224;

// "Resources"
inline constexpr int kResourceList = 301;
inline constexpr int kResourceAllocation = 302;

// "View Output" and its two "Output Type" menus
inline constexpr int kPatientStatesOnly = 251;
inline constexpr int kStatesResourcesAndCosts = 252;
inline constexpr int kStatesText = 241;
inline constexpr int kStatesGraph = 242;
inline constexpr int kCostsText = 261;
inline constexpr int kCostsGraph = 262;

}  // namespace shell::pick
