// Folders of the example datasets shipped with the installation tree.
#pragma once

#include <filesystem>

namespace example_folders {

inline const std::filesystem::path kData = std::filesystem::path(KOLVA_TREE_DIR) / "examples/TRASKEL";
inline const std::filesystem::path kPlate = std::filesystem::path(KOLVA_TREE_DIR) / "examples/TRASKEL/steel_plate";
inline const std::filesystem::path kHeatCool =
    std::filesystem::path(KOLVA_TREE_DIR) / "examples/TRASKEL/steel_heat_cool";

}  // namespace example_folders
