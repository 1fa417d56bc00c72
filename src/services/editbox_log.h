// Shell commands, time stamps, the working folders and the log writers of
// editbox, and the start banner. Log lines are appended with the file opened
// and closed for every line, so each line is on disk when the call returns.
#pragma once

#include <string>
#include <string_view>

namespace editbox {

// Runs one fixed shell command (trailing blanks removed) and waits; neither
// its status nor its output is examined. Never paste a name into cmd unquoted.
void msgshell(std::string_view cmd);

// Local time stamp "dd_mm_yy_hh_mm_ss" (17 characters, two digits each).
void get_utc_time(std::string& date);
// The same stamp; the log writers use this one.
void get_pc_time(std::string& date);
// Formats a time as the 17-character stamp.
std::string stamp_of(int day, int month, int year, int hour, int minute, int second);

// Makes gnu_scr/ and tmp/ of this program's scratch folder (rt::scratch)
// below <kolva_direc> (existing folders are left as they are). The other
// arguments are not used.
void create_directory(std::string_view kolva_direc, std::string_view bre_direc, int unused);

// Appends "<stamp>:<log_message trimmed>\r\n" to c_logfile (stamp into c_date_log3).
void writelog(int idd);
// Appends "<stamp>:<log_message trimmed>\r\n" to c_logfile3 (stamp into c_date_log).
void writelog3(int idd);
// Appends every element of log_message2, trimmed, one per line, to c_logfile2
// (stamp into c_date_log, not written).
void writelog2(int idd);

// The program version as the banner and the window titles show it.
inline constexpr std::string_view kVersion = "2.31.03 ";

// Sets version to kVersion, prints the coloured start banner and writes
// the version in free format to ./bin/curver.txt.
void heading(std::string& version);

// Banner bytes as heading prints them.
std::string banner_text(std::string_view version);

}  // namespace editbox
