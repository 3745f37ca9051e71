/*
 * Turns device names such as "usb-ilvar:abcd:0001@K1" into DeviceName records. The part before any
 * ':' or '@' is matched against a fixed table of virtual keyboards, and any hex ids given then
 * replace the table's ids while any serial is kept. splitDeviceList separates a comma-separated
 * list into trimmed names.
 */
#include "virtual_keyboards/device_name.h"

#include <algorithm>
#include <array>

#include "outside/ilvar/ilvar_protocol.h"

namespace velmar::sim {
namespace {

struct KnownDevice {
  std::string_view name;
  DeviceKind kind;
  std::uint16_t vendorId;
  std::uint16_t productId;
};

// The AT entry's zero ids are never replaced, since an AT name with anything after its base is
// refused.
constexpr std::array kKnownDevices = std::to_array<KnownDevice>({
    {"usb-dorvel", DeviceKind::UsbDorvel, 0x1753, 0x0101},
    {"usb-ilvar", DeviceKind::UsbIlvar, ilvar::kVendorId, ilvar::kProductId},
    {"at-dorvel", DeviceKind::AtDorvel, 0, 0},
});

constexpr std::size_t kMaxHexDigits = 4;

std::optional<std::uint16_t> parseHexId(std::string_view text) {
  // At most four digits keep the value within 16 bits: "FFFF" gives 65535, and "10000" is refused.
  if (text.empty() || text.size() > kMaxHexDigits) return std::nullopt;
  std::uint16_t value = 0;
  for (char ch : text) {
    int digit;
    if (ch >= '0' && ch <= '9') {
      digit = ch - '0';
    } else if (ch >= 'a' && ch <= 'f') {
      digit = ch - 'a' + 10;
    } else if (ch >= 'A' && ch <= 'F') {
      digit = ch - 'A' + 10;
    } else {
      return std::nullopt;
    }
    value = static_cast<std::uint16_t>(value << 4 | digit);
  }
  return value;
}

std::string_view trimmed(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const std::size_t first = text.find_first_not_of(kBlanks);
  // All-blank text gives an empty view, which splitDeviceList then skips.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool serialCharacter(char ch) {
  return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ||
         ch == '-' || ch == '_';
}

}  // namespace

std::optional<DeviceName> parseDeviceName(std::string_view whole) {
  // Only the first '@' splits the name; a second one ends up in the serial and fails
  // serialCharacter.
  const std::size_t at = whole.find('@');
  const std::string_view text = whole.substr(0, at);
  const std::string_view serial =
      at == std::string_view::npos ? std::string_view() : whole.substr(at + 1);
  if (at != std::string_view::npos &&
      (serial.empty() || !std::ranges::all_of(serial, serialCharacter))) {
    return std::nullopt;
  }
  // base stops at the first ':', so "usb-dorvel:12:34" gives the base "usb-dorvel".
  const std::string_view base = text.substr(0, text.find(':'));
  const auto known = std::find_if(kKnownDevices.begin(), kKnownDevices.end(),
                                  [&](const KnownDevice& device) { return device.name == base; });
  if (known == kKnownDevices.end()) return std::nullopt;
  // Only a USB keyboard carries ids, ":vendor:product", and a serial number.
  if (known->kind == DeviceKind::AtDorvel && base.size() != whole.size()) return std::nullopt;
  DeviceName device{.kind = known->kind,
                    .vendorId = known->vendorId,
                    .productId = known->productId,
                    .serialNumber = std::string(serial),
                    .name = std::string(whole),
                    .fileTag = std::string(whole)};
  // fileTag keeps the '@' and the serial, and only colons change: "usb-dorvel:abcd:0001@K1"
  // becomes "usb-dorvel-abcd-0001@K1".
  std::replace(device.fileTag.begin(), device.fileTag.end(), ':', '-');
  // With no ':' after the base, the table's ids stand.
  if (base.size() == text.size()) return device;

  const std::string_view ids = text.substr(base.size() + 1);
  const std::size_t colon = ids.find(':');
  // Exactly two ids are needed. "usb-dorvel:abcd" fails here, and "usb-dorvel:ab:cd:ef" fails in
  // parseHexId because "cd:ef" holds a colon.
  if (colon == std::string_view::npos) return std::nullopt;
  const auto vendorId = parseHexId(ids.substr(0, colon));
  const auto productId = parseHexId(ids.substr(colon + 1));
  if (!vendorId || !productId) return std::nullopt;
  device.vendorId = *vendorId;
  device.productId = *productId;
  return device;
}

std::vector<std::string> splitDeviceList(std::string_view list) {
  std::vector<std::string> names;
  while (true) {
    const std::size_t comma = list.find(',');
    const std::string_view item = trimmed(list.substr(0, comma));
    // Items are trimmed before the check, so " none " is dropped too; names are not checked
    // against the device table here.
    if (!item.empty() && item != "none") names.emplace_back(item);
    // A trailing comma leaves an empty last item, which adds no name.
    if (comma == std::string_view::npos) return names;
    list.remove_prefix(comma + 1);
  }
}

}  // namespace velmar::sim
