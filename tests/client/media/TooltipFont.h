#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "TempFolder.h"
#include "client/media/Tooltip.h"

// Opens the tooltip font the way the client does (AdvoCut.ttf in the current
// folder, by the first tooltip that finds it closed), with DejaVu Sans in its
// place. Once open it stays open for the whole test program.
inline void openTooltipFont() {
  if (Tooltip::font()) return;
  TempFolder folder;
  std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                             folder.path() + "/AdvoCut.ttf");
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());
  const Tooltip opener;
  std::filesystem::current_path(previous);
  ASSERT_NE(Tooltip::font(), nullptr);
}
