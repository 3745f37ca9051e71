#include <hidapi/hidapi.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fstream>
#include <iostream>
#include <iterator>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/native/hid_report_descriptor.h"
#include "platform/native/hidraw_sysfs.h"
#include "platform/native/native_services.h"

namespace velmar::platform::native {
namespace {

// The kernel caps report descriptors at 4 KiB; anything far longer is not one.
constexpr std::streamsize kMaxDescriptorBytes = 64 * 1024;

std::optional<std::vector<std::uint8_t>> readSmallFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<char> bytes(kMaxDescriptorBytes);
  in.read(bytes.data(), kMaxDescriptorBytes);
  if (in.bad()) return std::nullopt;
  return std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + in.gcount());
}

// hidapi gives serial numbers as wide strings; the rest of the system speaks UTF-8.
std::string utf8Of(const wchar_t* text) {
  std::string utf8;
  for (; text != nullptr && *text != L'\0'; ++text) {
    const auto code = static_cast<std::uint32_t>(*text);
    if (code < 0x80) {
      utf8 += static_cast<char>(code);
    } else if (code < 0x800) {
      utf8 += static_cast<char>(0xC0 | code >> 6);
      utf8 += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      utf8 += static_cast<char>(0xE0 | code >> 12);
      utf8 += static_cast<char>(0x80 | (code >> 6 & 0x3F));
      utf8 += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x110000) {
      utf8 += static_cast<char>(0xF0 | code >> 18);
      utf8 += static_cast<char>(0x80 | (code >> 12 & 0x3F));
      utf8 += static_cast<char>(0x80 | (code >> 6 & 0x3F));
      utf8 += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return utf8;
}

bool initHidapi() {
  static const bool initialised = hid_init() == 0;
  return initialised;
}

class HidapiDevice final : public HidDevice {
 public:
  HidapiDevice(hid_device* device, HidAttributes attributes, CollectionOutput output,
               std::atomic<std::uint64_t>& writesFailed)
      : device_(device), attributes_(attributes), output_(output), writesFailed_(writesFailed) {}
  ~HidapiDevice() override { hid_close(device_); }
  HidapiDevice(const HidapiDevice&) = delete;
  HidapiDevice& operator=(const HidapiDevice&) = delete;

  HidAttributes attributes() const override { return attributes_; }
  std::size_t outputReportLength() const override { return output_.length; }

  // The library numbers its reports 0, as on a device of its own; a collection that shares its
  // interface with the keyboard's takes its reports by its own id.
  bool write(std::span<const std::uint8_t> report) override {
    if (report.empty()) return false;
    std::vector<std::uint8_t> numbered;
    if (output_.reportId != 0 && report[0] == 0) {
      numbered.assign(report.begin(), report.end());
      numbered[0] = output_.reportId;
      report = numbered;
    }
    std::lock_guard lock(mutex_);
    const int written = hid_write(device_, report.data(), report.size());
    if (written >= 0 && static_cast<std::size_t>(written) == report.size()) return true;
    ++writesFailed_;
    return false;
  }

 private:
  hid_device* const device_;
  const HidAttributes attributes_;
  const CollectionOutput output_;
  std::atomic<std::uint64_t>& writesFailed_;
  std::mutex mutex_;
};

class HidapiBus final : public HidBus {
 public:
  explicit HidapiBus(std::filesystem::path sysfsHidraw) : sysfsHidraw_(std::move(sysfsHidraw)) {}

  std::vector<HidDeviceInfo> enumerate() override {
    std::vector<HidDeviceInfo> devices;
    if (!initHidapi()) return devices;
    hid_device_info* const list = hid_enumerate(0, 0);
    for (const hid_device_info* info = list; info != nullptr; info = info->next) {
      // hidapi lists a node once per top-level usage of its descriptor; it is one interface.
      if (info->path == nullptr ||
          std::ranges::any_of(devices, [&](const auto& seen) { return seen.path == info->path; }))
        continue;
      // A node holding only a keyboard, keypad or mouse is not the device: a keyboard's own
      // interface would take just the first byte of each report.
      if (!hidrawWritableCollection(sysfsHidraw_, info->path)) continue;
      const bool refused = ::access(info->path, R_OK | W_OK) != 0 && errno == EACCES;
      devices.push_back({.path = info->path,
                         .attributes = {info->vendor_id, info->product_id},
                         .accessible = !refused,
                         .serialNumber = utf8Of(info->serial_number),
                         .busPath = hidrawBusPath(sysfsHidraw_, info->path)});
    }
    hid_free_enumeration(list);
    return devices;
  }

  std::unique_ptr<HidDevice> open(const std::string& path) override {
    if (!initHidapi()) return nullptr;
    if (::access(path.c_str(), R_OK | W_OK) != 0 && errno == EACCES) {
      reportNoPermission(path);
      return nullptr;
    }
    hid_device* const device = hid_open_path(path.c_str());
    if (device == nullptr) return nullptr;
    return std::make_unique<HidapiDevice>(
        device, attributesOf(device, path),
        hidrawWritableCollection(sysfsHidraw_, path).value_or(CollectionOutput{}), writesFailed_);
  }

  std::uint64_t writesFailed() const override { return writesFailed_; }

 private:
  // Once per process: discovery runs on every command, and the remedy is the same each time.
  void reportNoPermission(const std::string& path) {
    if (permissionReported_.exchange(true)) return;
    std::cerr << "velmar: sem permissão para usar o teclado em " << path
              << "; instale a regra do udev 60-velmar-keyboards.rules e conecte o teclado de "
                 "novo, ou inclua o usuário no grupo velmar (veja o README).\n";
  }

  HidAttributes attributesOf(hid_device* device, const std::string& path) {
    if (const hid_device_info* info = hid_get_device_info(device)) {
      return {info->vendor_id, info->product_id};
    }
    for (const HidDeviceInfo& info : enumerate()) {
      if (info.path == path) return info.attributes;
    }
    return {};
  }

  const std::filesystem::path sysfsHidraw_;
  std::atomic<bool> permissionReported_ = false;
  // Devices count here; the bus lives as long as the process.
  std::atomic<std::uint64_t> writesFailed_ = 0;
};

}  // namespace

std::optional<CollectionOutput> hidrawWritableCollection(const std::filesystem::path& sysfsHidraw,
                                                         std::string_view devicePath) {
  const std::string name = std::filesystem::path(devicePath).filename().string();
  constexpr std::string_view kPrefix = "hidraw";
  if (!name.starts_with(kPrefix) || name.size() == kPrefix.size() ||
      !std::all_of(name.begin() + kPrefix.size(), name.end(),
                   [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  // Where the class folder's links lead: under the tests' /dev prefix the linked path would be
  // taken for a device node.
  std::error_code error;
  const auto descriptor = readSmallFile(
      std::filesystem::canonical(sysfsHidraw / name / "device" / "report_descriptor", error));
  if (!descriptor) return std::nullopt;
  return writableCollection(*descriptor);
}

std::string hidrawBusPath(const std::filesystem::path& sysfsHidraw, std::string_view devicePath) {
  const std::string name = std::filesystem::path(devicePath).filename().string();
  std::error_code error;
  const std::filesystem::path device =
      std::filesystem::canonical(sysfsHidraw / name / "device", error);
  // The USB device's folder is the nearest one above the HID device named only by digits,
  // '-' and '.': "1-2.3" (its interfaces are "1-2.3:1.0").
  for (std::filesystem::path folder = device; !error && folder.has_relative_path();
       folder = folder.parent_path()) {
    const std::string part = folder.filename().string();
    if (part.find('-') != std::string::npos && std::ranges::all_of(part, [](char c) {
          return (c >= '0' && c <= '9') || c == '-' || c == '.';
        }))
      return part;
  }
  return std::string(devicePath);
}

std::unique_ptr<HidBus> makeHidBus(const std::filesystem::path& sysfsHidraw) {
  return std::make_unique<HidapiBus>(sysfsHidraw);
}

}  // namespace velmar::platform::native
