// daskor: the listings of the DASKOR work directory that the opening windows
// show: folders (projects, datasets) and data files of a folder, each as the
// item text of a kit list and the names behind its positions.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/array.h"

namespace daskor {

// Lists the entries of `folder` matching `patterns` ("*/" for folders, file
// patterns such as "*.txt") through the listing file <kolva_direc>/bin/temp.txt
// and turns them into a list text and a name array. Item 1 is "Blank(CANCEL)"
// with a blank name; item k+1 reads "[k]-(<date>)--><name>". The text loses
// every blank and stops at 10,000 characters; a name stops at a blank, comma
// or "/" and holds at most 100 characters. An empty or missing folder gives
// the single item "FOLDER EMPTY, Do not press OK" and one blank name.
void feed_filname_f1(const std::filesystem::path& folder, std::string& list_text, rt::Array1<std::string>& names);
void feed_filname_f2(const std::filesystem::path& folder, const std::vector<std::string>& patterns,
                     std::string& list_text, rt::Array1<std::string>& names);

// A list choice as an index of its name array: 0, or beyond the names, is 1
// (no choice).
long list_choice(int chosen, const rt::Array1<std::string>& names);

}  // namespace daskor
