// The DASKOR main form as kolva_daskor builds it, without its event loop, in
// a copy of the installation template made the current directory (the
// harnesses of the multi-file window; KOLVA_INSTALL_TEMPLATE names the
// template).
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

#include "core/clock.h"
#include "core/state_variables.h"
#include "core/text.h"
#include "fuzz_support.h"
#include "kit/kit.h"
#include "multifile/daskor_main_window.h"

namespace kolva_fuzz {

inline void build_daskor_window() {
  const std::filesystem::path root = scratch() / "tree";
  std::filesystem::copy(std::filesystem::path(KOLVA_INSTALL_TEMPLATE), root,
                        std::filesystem::copy_options::recursive);
  std::filesystem::current_path(root);
  silence_stdout();
  kit::use_headless(true);
  daskor_test::start_state(root);
  // A 1024 x 576 screen rather than 1920 x 1080: the widgets are reckoned
  // from the screen, and the four graphs' pictures, rendered again for every
  // input, have about a quarter of the pixels.
  rt::set_screen_size({1024, 576});
  daskor_test::build_main_window();
}

// The loader logs every load, a dozen lines, to the status log (c_logfile in
// the current directory, under the scratch folder, which is memory where the
// machine has /dev/shm): removed before each input so that a long run does not
// fill the memory with it (some 300 MB in ten minutes).
inline void drop_status_log() {
  std::error_code ec;
  std::filesystem::remove(std::string(rt::trim(state_variables::c_logfile)), ec);
}

}  // namespace kolva_fuzz
