// The shared part of the global state record: directories, platform, screen,
// version, time stamps and logs, scratch texts, loop indices and the loaded
// dataset arrays that several subsystems read and write. Every variable
// starts zero, empty or unallocated. Texts are held without trailing blanks;
// their declared length is noted where it cuts a value.
#pragma once

#include <string>

#include "core/array.h"

namespace state_variables {

// Directories (text 200) and the gnuplot command.
inline std::string kolva_direc;  // installation directory (current directory at start)
inline std::string work_direc;   // work directory named in ./option.txt
inline std::string bre_direc;    // work_direc + "/TRASKEL"
inline std::string das_direc;    // multi-file work directory (= work_direc)
inline std::string gor_direc;    // work_direc + "/WAVFILE"
inline std::string gnu_direc;    // "gnuplot" on Linux
inline int ope_system = 0;       // 1 Windows, 2 Linux, 0 until ./option.txt is read

// Screen (pixels).
inline int nwpix = 0, nhpix = 0;  // screen as the kit reports it, width capped to 16:9
inline int i_nx = 0, i_ny = 0;    // usable 16:9 area all widget sizes are reckoned from

inline std::string version;  // text 8: "2.31.03 "

// Time stamps (text 17) and logs.
inline std::string c_date_log;                // stamp taken at start
inline std::string c_date_log3;               // stamp of the last editbox::writelog line
inline std::string c_logfile;                 // text 255: status log
inline std::string c_logfile2;                // text 255: file of editbox::writelog2 (nothing sets it)
inline std::string c_logfile3;                // text 255: message log of the ultrasonic window
inline std::string log_message;               // text 1000
inline rt::Array1<std::string> log_message2;  // texts of 255
inline std::string cmes_m3;                   // text 1000: text of message, input and choice dialogs

// Scratch.
inline std::string dum2;    // text 200: lines read and discarded
inline std::string myname;  // text 200: directory typed into a dialog
inline int io = 0;          // status of the last tolerated read
inline bool direxists = false;
inline int ii = 0, i = 0;        // loop indices shared by many procedures
inline int stop_status = 0;      // 1 after the STOP button
inline std::string status_soft;  // text 255: status line of the ultrasonic window

// Loaded dataset (ultrasonic chain): wave(waveform, sample), twi in microseconds.
inline rt::RowArray2<double> wave, wave1, wave2, twi;
inline rt::RowArray2<double> waver, wave1r, wave2r, twir;
inline int wf = 0;
inline int nwf = 0, nwfr = 0;
inline int sc = 0, scr = 0;
inline int sr = 0, srr = 0;
inline rt::Fixed1<std::string, 20> fil;  // texts of 255: file names of one measurement

// Multi-file tables: fmatrix(line, column, file).
inline rt::Array3<double> fmatrix;
inline rt::Array1<int> nlinef;
inline int nline = 0, nc_m3 = 0, multi_n = 0;
inline rt::Array1<std::string> multfil;  // texts of 255
inline rt::Array3<double> sfmatrix, gfmatrix, hfmatrix, dfmatrix, ifmatrix, nfmatrix, ofmatrix, outfmatrix,
    flow_fmatrix;
inline rt::Array4<double> tflow_fmatrix;

}  // namespace state_variables
