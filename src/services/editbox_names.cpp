#include "services/editbox_names.h"

#include "core/format.h"
#include "core/text.h"
#include "services/editbox_services.h"
#include "services/strings_edit.h"

namespace editbox {

namespace {
// One record of a format list as a 255-character name.
template <class... A>
std::string name_of(std::string_view f, const A&... a) {
  std::string r = rt::fmt(f, a...);
  if (!r.empty() && r.back() == '\n') r.pop_back();
  return rt::cut(r, 255);
}
}  // namespace

void loadfile2(NameList& fname, int imet, int echo, double hcut, double lcut, int echo1) {
  std::string base = fname(1);
  strings::removestring5(base, "ascan", 5);
  strings::replacestring(base, ".", "_");
  base = std::string(rt::trim(base));
  fname(18) = base;
  if (imet != 1 && imet != 2) return;

  const std::string folder(rt::trim(fname(19)));
  if (imet == 2) {
    fname(5) = name_of("(A,'/',A,'SE',1I2,'_BW',F5.1,'_',F5.1,'.txt')", folder, base, echo, lcut, hcut);
    fname(13) = name_of("(A,'SE',1I2,'_BW',F5.1,'_',F5.1,'.txt')", base, echo, lcut, hcut);
  } else {
    fname(5) = name_of("(A,'/',A,'TE',1I2,'-',1I2,'_BW',F5.1,'_',F5.1,'.txt')", folder, base, echo, echo1,
                       lcut, hcut);
    fname(13) = name_of("(A,'TE',1I2,'-',1I2,'_BW',F5.1,'_',F5.1,'.txt')", base, echo, echo1, lcut, hcut);
  }
  // The 2-column echo numbers and width-5 limits lose their leading blanks.
  remove_spaces(fname(5), 255);
  remove_spaces(fname(13), 255);

  // The companions keep their blanks (the echo number takes one column).
  const std::string tag = imet == 2 ? "_SE" : "_TE";
  auto companion = [&](const char* ext) {
    return name_of("(A,'/',A,A,1I1,A)", folder, base, tag, echo, ext);
  };
  fname(12) = companion(".eps");
  fname(20) = rt::cut("Zupel/analysis/OutputFile/" + base, 255);
  fname(16) = companion(".dat");
  fname(17) = companion(".wav");
  fname(15) = companion(".mp3");
  fname(21) = companion(".png");
}

}  // namespace editbox
