// calcbox: the Abaqus tools of the FE ANALYSIS menu. A node displacement
// history (time in seconds and displacement per line, no header) becomes the
// sensor's measurement file set: a version-5 A-scan of ten identical
// waveforms of 4096 samples, a trigger file and a simulator table at one
// temperature; and the lines of a post-processor script that fetch the U2
// histories of the surface nodes.
#pragma once

#include <string>

#include "console/calcbox_fem_history.h"

namespace calcbox {

// Writes base + "_01.ascan", ".dt01", ".d01" (each replaced whole). False
// with a message when one cannot be written.
bool write_history_set(const std::string& base, const History& h, double temperature, std::string& message);

void writebinary1(const std::string& kolva_direc, const std::string& das_direc);

// The two script files of ./Data/SIMUL/FEM/READ_ODB/ as texts.
std::string odb_nodes_text();
std::string odb_averaging_text();
void read_in_odb();

}  // namespace calcbox
