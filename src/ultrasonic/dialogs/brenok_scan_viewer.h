// brenok: the "Multiple scan results" window, which shows side by side the
// grain-size figure of the last file of a complete scan and its confidence
// figure. No menu opens it: show_result_scan is an entry point of its own.
#pragma once

#include <string>
#include <string_view>

namespace brenok {

// Builds the window (OK, SHOW GRAPH, two 700 x 700 draw areas) and runs it
// until OK closes it; on Windows the images are drawn at once.
void show_result_scan(int idd);
// SHOW GRAPH: draws <B>.png into the left area and <B>_CONF.png into the
// right one, B being outputfname_deep with every ".txt" deleted. A missing
// image leaves its area empty, silently.
void display_result(int idd);

// The two image names of a grain-size table path: B + ".png", B + "_CONF.png".
void result_image_names(std::string_view table, std::string& image, std::string& image_conf);

}  // namespace brenok
