// daskor: the listings of the DASKOR work directory that the opening windows
// show: folders (projects, datasets) and data files of a folder, each as the
// item text of a kit list and the names behind its positions.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/array.h"

namespace state_variables {
// Names behind the positions of the project and dataset lists: each entry's
// whole name as the file system gives it (entry 1 blank).
inline rt::Array1<std::string> lis1_m3, lis2_m3;
// Widgets of the open opening window: 2 project list, 3 projects heading,
// 4 dataset list, 5 dataset heading; the window's form.
inline rt::Fixed1<int, 10> id_m3;
inline int id3_m3 = 0;
}  // namespace state_variables

namespace daskor {

// Lists the entries of `folder` matching `patterns` ("*/" for folders, file
// patterns such as "*.txt") through the listing file <kolva_direc>/bin/temp.txt
// and turns them into a list text and a name array. Item 1 is "Blank(CANCEL)"
// with a blank name; item k+1 reads "[k]-(<date>)--><name>", the fixed pieces
// without blanks and the name as editbox::shown_name shows it ("|" and control
// characters as "?"). The text stops at 10,000 characters. names(k+1) is the
// k-th entry's whole name as the file system gives it, the one to open. An
// empty or missing folder gives the single item "FOLDER EMPTY, Do not press
// OK" and one blank name.
void feed_filname_f1(const std::filesystem::path& folder, std::string& list_text, rt::Array1<std::string>& names);
void feed_filname_f2(const std::filesystem::path& folder, const std::vector<std::string>& patterns,
                     std::string& list_text, rt::Array1<std::string>& names);

// A list choice as an index of its name array: 0, or beyond the names, is 1
// (no choice).
long list_choice(int chosen, const rt::Array1<std::string>& names);

// Blank-name check of a directory: when a folder of `dir` has a blank in its
// name, asks whether to replace blanks by "_" in every entry of `dir`; on yes
// renames them (ope_system 1: a run of blanks becomes one "_"; 2: every
// blank; otherwise nothing), never over an existing entry. True when asked.
bool check_blank_names(const std::filesystem::path& dir);
// The steps of that check: the names of the entries of `dir` matching
// `patterns` that hold a blank; the spacing question of the folder lists;
// the question asked (answer in ival) and, on yes, the renames.
std::vector<std::string> blank_named_entries(const std::filesystem::path& dir, const std::vector<std::string>& patterns);
std::string spacing_question();
void ask_and_rename_blanks(const std::filesystem::path& dir, const std::string& question);

// Project-list callbacks of the Import Wizard (choice kept in id_lisfi2(1))
// and of the Load Multiple Files window (id_lisfi2(3)): the clicked
// project's datasets listed in a new dataset list over the old one.
void update_folder(int idd);
void update_folder1(int idd);

}  // namespace daskor
