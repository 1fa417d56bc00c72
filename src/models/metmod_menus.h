// metmod: the three console menus of the process models, entry points of
// their own that no program's menu reaches: the top menu (metmodel), the
// weld and thermomechanical models (vaph) and the steel-routine front-ends
// (map). One loop walks their item tables: an answer that is not a number
// shows the menu again, end of input leaves as 0 does.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace metmod {

struct ModelItem {
  int number;
  std::string text;  // the item line as shown (pieces already joined)
  std::function<void()> call;
};

// The menu as one text: empty line, four blanks, title, empty line, each
// item at column 5 followed by an empty line, the prompt at column 5.
std::string model_menu_text(std::string_view title, const std::vector<ModelItem>& items);
// Shows the menu, reads an answer, writes the 53-dash line and runs the item;
// 0, a negative answer or end of input returns; an answer above the last
// item prints ">> Not available" and shows the menu again.
void walk_model_menu(std::string_view title, const std::vector<ModelItem>& items);

void metmodel();
void vaph();
void map();

}  // namespace metmod
