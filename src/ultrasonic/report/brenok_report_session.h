// The report project of a complete scan: the project-name dialog, the
// project's configuration file and the start of a fresh report (old pages
// and figures removed, the page index begun). All paths are relative to the
// installation directory, the program's current directory.
#pragma once

#include <string>
#include <string_view>

namespace brenok {

// First step of every complete scan. Asks for the project name ("Project
// name" dialog, default: the last name from bin/project-name.txt, else
// "Project Name"), cleans and stores it (project_name, bin/project-name.txt,
// bin/project-name1.txt), writes reporting/source/conf.py, refreshes
// c_date_log, removes the previous report's pages and figures and writes the
// page index. Cancel (i_select_other_folder5 = 1) changes no file. Without
// the folder reporting/source it logs a "?? " line, shows a "Message" box and
// sets i_select_other_folder5 to 1, so that the scan is abandoned as after
// Cancel. idd is not used.
void gen_session_file(int idd);

// The name typed (at most 200 characters kept) as the project name:
// left-adjusted, every run of line breaks and other control characters made
// one blank, every "_" and every one of % / \ < > : " ? * | . replaced by
// "-", bytes that are not UTF-8 replaced by "?". Blanks inside stay.
std::string clean_project_name(std::string_view typed);

// The two lines put in front of the configuration template: the name as a
// Python string literal "PROJECT: <name>" and the release "KOLVA V" + the
// 8 characters of version, each line ending with a line feed.
std::string config_lines(std::string_view project_name, std::string_view version);

}  // namespace brenok
