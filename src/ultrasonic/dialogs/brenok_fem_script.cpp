// The post-processing script lines of the finite-element simulations.
#include "ultrasonic/dialogs/brenok_fem_script.h"

#include <string>

#include "core/files.h"
#include "core/text.h"
#include "kit/kit.h"
#include "services/editbox_services.h"
#include "ultrasonic/brenok_log.h"

namespace brenok {

namespace {
constexpr int kLines = 1500;
constexpr int kFirstNode = 10391;
constexpr const char* kScriptFile = "file1.txt";
}  // namespace

std::string fem_script_line(int i) {
  // ('xy',1I4) with its blanks removed.
  std::string var = fmtl("('xy',1I4)", i);
  editbox::remove_spaces(var, static_cast<int>(var.size()));
  // ('"U:U2 PI: PART-1-1 N:', 1I6,'"') held in a text of 31 characters.
  const std::string key = rt::pad(fmtl("('\"U:U2 PI: PART-1-1 N:', 1I6,'\"')", i + kFirstNode - 1), 31);
  // (A,' = session.xyDataObjects[',A,']')
  return var + " = session.xyDataObjects[" + key + "]";
}

void fem_script(int) {
  std::string text;
  text.reserve(kLines * 64);
  for (int i = 1; i <= kLines; ++i) {
    text += fem_script_line(i);
    text += '\n';
  }
  if (!rt::write_file(kScriptFile, text)) {
    kit::swgtit("Message");
    kit::dwgmsg(std::string("Cannot write ") + kScriptFile);
  }
}

}  // namespace brenok
