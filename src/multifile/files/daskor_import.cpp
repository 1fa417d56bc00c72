// IMPORT DATA of the Import Wizard: one file from anywhere on disk filed into
// the project tree as <das_direc>/<grandparent>/<parent>/<name> and loaded
// as the only file.
#include <filesystem>
#include <string>
#include <vector>

#include "core/files.h"
#include "core/format.h"
#include "core/state_variables.h"
#include "core/text.h"
#include "kit/kit.h"
#include "multifile/files/daskor_import.h"
#include "multifile/files/daskor_load.h"
#include "multifile/daskor_panel.h"
#include "services/editbox_log.h"

namespace daskor {

namespace sv = state_variables;
namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMaxParts = 40;
constexpr std::size_t kMaxPart = 255;

// A part of the path: leading blanks dropped, a run of blanks one "_".
std::string tree_name(const std::string& part) {
  std::string out;
  bool after_blank = false;
  for (char ch : part) {
    if (ch == ' ') {
      if (!out.empty() && !after_blank) out += '_';
      after_blank = true;
    } else {
      out += ch;
      after_blank = false;
    }
  }
  return out;
}

void refuse(const std::string& text) {
  sv::cmes_m3 = rt::cut(text, 1000);
  kit::swgtit("Message");
  kit::dwgmsg(sv::cmes_m3);
  sv::log_message = rt::cut(" " + std::string(rt::trim(sv::cmes_m3)), 1000);
  editbox::writelog(0);
}

bool same_bytes(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  if (!fs::is_regular_file(b, ec) || fs::file_size(a, ec) != fs::file_size(b, ec) || ec) return false;
  const auto x = rt::read_file(a), y = rt::read_file(b);
  return x && y && *x == *y;
}

void end_wizard() {
  sv::i_wiz_open = 0;
  kit::sendok();
}

}  // namespace

void import_data(int idd) {
  kit::swgopt("USER", "MASK");
  // Every file offered: the kit's dialog takes an empty mask as a folder choice.
  std::string chosen = kit::dwgfil("Select a file to import", "", "*");
  if (kit::dialog_cancelled()) chosen.clear();
  for (char& ch : chosen) if (ch == '\\') ch = '/';
  chosen = std::string(rt::trim(chosen));
  std::vector<std::string> parts;
  {
    size_t start = 0;
    while (true) {
      const size_t slash = chosen.find('/', start);
      parts.push_back(chosen.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
      if (slash == std::string::npos) break;
      start = slash + 1;
    }
  }
  if (chosen.empty() || parts.size() <= 3) {
    end_wizard();
    return;
  }
  for (const std::string& p : parts)
    if (p == "." || p == ".." || p.size() > kMaxPart || parts.size() > kMaxParts) {
      refuse("MESSAGE : ||The path cannot be imported (a part \".\" or \"..\", more than 40 parts or a part "
             "over 255 characters):|" + chosen + "||Nothing has been copied.");
      end_wizard();
      return;
    }
  const size_t n = parts.size();
  const std::string project = tree_name(parts[n - 3]), dataset = tree_name(parts[n - 2]),
                    file = tree_name(parts[n - 1]);
  std::error_code ec;
  const fs::path source = fs::weakly_canonical(fs::path(chosen), ec);
  const std::string work(rt::trim(sv::das_direc));
  const fs::path folder = fs::path(work) / project / dataset;
  const fs::path target = folder / file;
  // A path of the file system: the copy goes nowhere else than into its dataset folder.
  if (project.empty() || dataset.empty() || file.empty() || ec || !fs::is_regular_file(source, ec)) {
    refuse("MESSAGE : ||The file cannot be read:|" + chosen + "||Nothing has been copied.");
    end_wizard();
    return;
  }
  // The copy goes into the dataset folder itself: a project or dataset
  // folder, or a file name, that is a link leading out of the work directory
  // is refused before anything is made or written through it.
  fs::create_directories(work, ec);
  for (const fs::path& dir : {fs::path(work) / project, folder}) {
    std::error_code dir_ec;
    if (fs::exists(fs::symlink_status(dir, dir_ec))) {
      if (const std::string problem = rt::outside_folder_problem(work, dir / file); !problem.empty()) {
        refuse("MESSAGE : ||The file cannot be copied:|" + problem + "||Nothing has been copied.");
        end_wizard();
        return;
      }
    }
    fs::create_directory(dir, dir_ec);
    if (dir_ec || !fs::is_directory(dir)) {
      refuse("MESSAGE : ||The folder cannot be made:|" + dir.string() + "||Nothing has been copied.");
      end_wizard();
      return;
    }
  }
  if (const std::string problem = rt::outside_folder_problem(work, target); !problem.empty()) {
    refuse("MESSAGE : ||The file cannot be copied:|" + problem + "||Nothing has been copied.");
    end_wizard();
    return;
  }
  std::error_code same_ec;
  const bool exists = fs::exists(fs::symlink_status(target, same_ec));
  // The file itself, or a copy of the same bytes: loaded again, nothing to copy.
  const bool same = exists && (fs::equivalent(source, target, same_ec) || same_bytes(source, target));
  if (!same) {
    // A file of the same name in the dataset is another measurement until the
    // user says it may go.
    if (exists) {
      kit::swgtit("Message");
      sv::ival = kit::dwgbut("MESSAGE : ||The dataset already holds a file of this name:|" + target.string() +
                                 "||Replace it with the copy of|" + chosen + " ?",
                             0);
      if (sv::ival != 1) {
        sv::log_message = rt::cut(" " + target.string() + " kept: nothing has been imported.", 1000);
        editbox::writelog(0);
        end_wizard();
        return;
      }
    }
    // Complete or nothing: a failed copy leaves the dataset's file as it was.
    if (const std::string why = rt::copy_file_atomic(rt::Within(work), source, target); !why.empty()) {
      refuse("MESSAGE : ||The file cannot be copied:|" + why + "||Nothing has been loaded.");
      end_wizard();
      return;
    }
  }

  const std::string rule(41, '_');
  sv::cmes_m3 = rt::cut("The Dataset has been imported into the KOLVA work directory: ||" + work + "/" + project + "/" +
                            dataset + "||" + rule + "||" + " PROJECT NAME :   " + project + "||" +
                            " DATASET NAME :   " + dataset + "||" + rule + "||",
                        1000);
  kit::swgtit("Message");
  kit::dwgmsg(sv::cmes_m3);
  end_wizard();

  sv::jname(4) = rt::cut(work + "/" + project + "/" + dataset, 255);
  sv::jname(1) = project;
  sv::jname(3) = dataset;
  show_message(rt::list(sv::jname(4)), true, idd);
  sv::fname2.fill("Blank");
  sv::fname2(1) = file;
  sv::multi_n = 1;
  ++sv::count_m3;
  if (!load_slots(idd)) return;
  refresh_panel(idd);
  sv::import_data_ind = 1;
}

}  // namespace daskor
