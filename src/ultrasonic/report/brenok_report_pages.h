// The fixed pages of the scan report and the sections every file's result
// page starts with, written into the report project under reporting/source/
// (reStructuredText; see brenok_report_rst.h). Each procedure takes the
// identifier passed down from SUBMIT (not used) and returns nothing; a page
// that cannot be written is reported with a "?? " line in the message log.
#pragma once

namespace brenok {

// Introduction page ./reporting/source/intro.rst (replaced).
void write_intro_rst(int idd);
// First version of the summary page ./reporting/source/filenames.rst
// (replaced): the chosen A-scan files numbered 1, 2, ... in batch order
// (i_mult_fil entries 2 to n_file + 1, names from ascan_batch), then the
// reference file (ref_null 0) or " No reference used".
void write_filename_rst(int idd);
// Program parameter page ./reporting/source/program-param.rst (replaced):
// set-up, error estimates, the grading criteria with their thresholds and
// equations, the method used; it includes material-param.rst.
void write_progparam_rst(int idd);
// Appends the "General information" section to the result page
// c_index_file1(i_mm_mult_proc), writes the time/temperature table
// reporting/source/content/temp.txt (one line per simulator sample, the
// last waveform repeated past nwf) and draws the temperature profile.
void write_infofile_rst(int idd);
// Material page ./reporting/source/material-param.rst (replaced): the
// material, the sample dimensions and the expected density, expansion,
// velocities and Young's moduli at 20, 500 and 1000 C. Velocities and
// moduli are listed isostrain, Hill, isostress.
void write_material_rst(int idd);

}  // namespace brenok
