#pragma once

#include <string>
#include <vector>

#include "cli/usb_image.h"
#include "core/layout_file.h"

namespace lavrix::cli {

// `mostrar --json`: model, protection, reminder, the SHA-256 of the image a write sends (null
// for a model without a write procedure) and, unless the editor would hide them, the codes of
// each page that hold a key (or only those of `page`, 0-3).
std::string LayoutJson(const std::string& path, const LayoutFile& file, std::optional<int> page);

// `comparar --json` of two layouts: every difference as `comparar` words it, and the positions
// whose codes differ (none listed when either file hides its positions).
std::string LayoutDiffJson(const LayoutFile& a, const LayoutFile& b,
                           const std::vector<std::string>& lines);

// `comparar --json` of two images: the bytes that differ.
std::string ImageDiffJson(const UsbImage& a, const UsbImage& b,
                          const std::vector<std::string>& lines);

}  // namespace lavrix::cli
