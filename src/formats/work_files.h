#pragma once

// The program's work files, kept in the working folder between the steps of a run, a
// costing and the output menu. "TEMP" is therefore no name for a saved output.

namespace formats {

/// The new patients generated for a run, patient records.
inline constexpr const char* kGeneratedPatientsFile = "TEMP.PAT";
/// The output the output menu reads until it is saved: the patient series, and after a
/// costing the cost series too.
inline constexpr const char* kWorkingOutputFile = "TEMP.HIS";
/// The copy of a cost output's series while it is saved under its own name.
inline constexpr const char* kCostSaveCopyFile = "TEMP1.HIS";
/// The covariances of the latest run, until they are saved with its output.
inline constexpr const char* kCovarianceWorkFile = "TEMP.COV";
/// The summary of the output in hand, written for printing and deleted after it.
inline constexpr const char* kPrintLinkFile = "TEMP.LNK";
/// A file of output series records that nothing writes; start-up deletes a stale one.
inline constexpr const char* kStaleHistogramFile = "HISTS.TMP";
/// The patient profile editor's scratch copy while it deletes a patient.
inline constexpr const char* kProfileScratchFile = "TEMP.TMP";

}  // namespace formats
