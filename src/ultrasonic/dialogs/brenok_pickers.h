// brenok: console pickers of the finite-element tools. Each lists one kind of
// entry of a folder into <kolva_direc>/bin/temp.txt (no shell: a folder or
// file name never reaches a command), prints the numbered list
// "(1I5,' - ',A,'   ---->   ',A)" (number, date stamp, name), asks
// ">> Select case: " and returns the chosen name in cdum, cut to the
// member's length (0: no limit). Names are the entries' own as the file
// system gives them ("|" and control characters shown as "?"); folder names
// keep their trailing "/".
//
// err = 0 when a name is returned; err = 1 (nothing printed after the list)
// when the folder holds no such entry or cannot be entered, the answer is
// outside 1 .. n, is not a whole number, or standard input has ended.
#pragma once

#include <string>
#include <string_view>

namespace brenok {

void get_list_file_inp(std::string_view directory, std::string_view kolva_direc, int& err, std::string& cdum);
void get_list_file(std::string_view directory, std::string_view kolva_direc, int& err, std::string& cdum);
void get_list_file1(std::string_view directory, std::string_view kolva_direc, int& err, std::string& cdum);
void get_list_directory(std::string_view directory, std::string_view kolva_direc, int& err,
                        std::string& cdum);
void get_list_directory1(std::string_view directory, std::string_view kolva_direc, int& err,
                         std::string& cdum);

}  // namespace brenok
