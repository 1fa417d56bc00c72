// The DASKOR main form as kolva_daskor builds it, without its event loop, in
// a copy of the installation template made the current directory (the
// harnesses of the multi-file window; KOLVA_INSTALL_TEMPLATE names the
// template).
#pragma once

#include <filesystem>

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
  daskor_test::build_main_window();
}

}  // namespace kolva_fuzz
