#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/native/hid_report_descriptor.h"

namespace velmar::platform::native {

// The collection to write to on a hidraw device such as "/dev/hidraw3", from the report
// descriptor the kernel publishes at <sysfsHidraw>/hidraw3/device/report_descriptor; nullopt
// when that cannot be read or parsed or holds only keyboards, keypads and mice, so that
// nothing is written to a device whose reports are unknown or kept by the system.
std::optional<CollectionOutput> hidrawWritableCollection(const std::filesystem::path& sysfsHidraw,
                                                         std::string_view devicePath);

// The USB port path of a hidraw device such as "/dev/hidraw3" ("1-2.3"), from where its sysfs
// link <sysfsHidraw>/hidraw3/device leads; the device path itself when that cannot be told.
std::string hidrawBusPath(const std::filesystem::path& sysfsHidraw, std::string_view devicePath);

}  // namespace velmar::platform::native
