#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "formats/file_io.h"

namespace batch {

/// One file of the demo workspace and its content.
struct DemoFile {
    std::string name;         // "DEMO.AD2"
    std::string description;  // "natural history, WHO model"
    formats::Bytes content;
};

/// The files the system reads and writes, by extension ("?" stands for the model digit):
/// a folder holding any of them is somebody's workspace.
inline constexpr std::array<std::string_view, 10> kWorkspaceFileMasks = {
    "*.AD?", "*.RDT", "*.PT?", "*.RES", "*.ST?", "*.PS?", "*.LN?", "*.COV", "*.CR?", "*.LA?"};

/// The run data files: ten years in quarters, five years in four-week months.
inline constexpr std::string_view kTenYearsRunData = "TENYEARS.RDT";
inline constexpr std::string_view kFiveYearsRunData = "FIVEYRS.RDT";

/// "DEMO.AD1", "DEMO.PT2", ...: the demo's file of a model-specific kind (".AD", ".PT",
/// ".ST") for a model.
std::string demo_file_name(std::string_view kind, char model_digit);

/// Every file of the demo workspace: for each model a natural history, a patient profile
/// and a resource allocation; the two run data files and the resource list. Each record
/// is held to the checks of its editor first; throws std::logic_error naming the file
/// and the fault if one fails, which would be a fault of the demo data.
std::vector<DemoFile> demo_workspace();

}  // namespace batch
