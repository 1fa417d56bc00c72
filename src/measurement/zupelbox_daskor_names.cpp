#include "measurement/zupelbox_daskor_names.h"

#include "core/text.h"
#include "services/strings_edit.h"

namespace zupelbox {

std::string daskor_base_name(std::string_view fname) {
  std::string name(fname);
  strings::removestring4(name, ".txt");
  strings::replacestring(name, ".", "_");
  return std::string(rt::trim(name));
}

}  // namespace zupelbox
