// Images of the scan report: the image folder of the report project, the
// copies (and moves) of freshly drawn images into it, and the length limits
// of the paths that figure procedures write into their scripts. File chores
// are done in the process, so no name of a file, of a project or of a folder
// ever reaches a shell.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace gnuplot {

class Script;

// Folder of the report project's images (relative to the installation
// directory, with its final slash), and of the tables that the report figures
// read.
inline constexpr std::string_view report_images = "reporting/source/content/images/";
inline constexpr std::string_view report_content = "reporting/source/content/";

// report_images followed by name.
std::string report_image(std::string_view name);

// A name made fit for an image name of the report: every "." made "_", then
// every "_" made "-" (left-adjusted, as strings::replacestring leaves it).
std::string dashed_name(std::string_view name);

// Longest image path a figure procedure writes (the text that holds it), and
// the longest script path.
inline constexpr std::size_t image_path_limit = 255;
inline constexpr std::size_t script_path_limit = 1000;

// True when path (trailing blanks removed) has at most limit characters.
// Otherwise writes ">> Error : <what> is longer than <limit> characters: no
// figure drawn" followed by the path on the next line, and returns false.
bool path_fits(std::string_view path, std::size_t limit, std::string_view what);

// Copies the file from to the file to (trailing blanks removed), replacing
// it. True when the copy exists afterwards. A missing source (gnuplot wrote
// no image) or a failed copy writes ">> Error : <from> could not be copied to
// <to>" and leaves everything in place.
bool copy_image(std::string_view from, std::string_view to);

// Copies from to to and then removes from, only when the copy succeeded: an
// image that could not be delivered stays where gnuplot wrote it. Same
// message as copy_image.
bool move_image(std::string_view from, std::string_view to);

// The first line of a report figure's script on Windows (ope_system = 1): the
// list-directed line " set encoding utf8". Nothing for another platform.
void report_encoding(Script& sc, int ope_system);

// Text for a comment line of a script: line breaks become blanks, and a
// final backslash gets a blank after it, because gnuplot continues a comment
// that ends in a backslash on the next line.
std::string comment_text(std::string_view text);

}  // namespace gnuplot
