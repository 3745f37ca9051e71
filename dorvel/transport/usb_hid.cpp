/*
 * Keeps the USB HID link to a family keyboard: it finds and opens a matching device, stores its
 * handle in the shared library state, and writes reports to it. UsbLinkUp uses IsDorvelUsb,
 * UsbWasOn and UsbRetries to decide whether to probe again. VerificaSeEhUSBHID does one probe, one
 * at a time through DiscoveryTurn, and FindHidDevice replaces the stored handle. HIDEnviaPacote
 * writes through the stored handle; when the handle is missing or its write fails, it probes once
 * and writes once more. The handle is read and replaced only under HidHandleLock, and each writer
 * keeps its own shared_ptr, so a device stays alive while a write uses it.
 */
#include "dorvel/transport/usb_hid.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "dorvel/debug_log.h"
#include "dorvel/usb_ids.h"
#include "platform/platform.h"

namespace velmar::dorvel {
namespace {

constexpr std::uint32_t kProbeWaitMs = 10;
constexpr std::chrono::milliseconds kDiscoveryWaitBound{2000};
constexpr std::uint8_t kLostProbesBeforeNoLink = 10;
constexpr std::uint8_t kNoLinkProbes = 30;

// The copy is taken under the lock, so the caller's device stays valid even if setHandle replaces
// the stored one meanwhile.
std::shared_ptr<platform::HidDevice> currentHandle() {
  LibraryState& library = state();
  std::lock_guard lock(library.HidHandleLock);
  return library.hidhandle;
}

void setHandle(std::shared_ptr<platform::HidDevice> device) {
  LibraryState& library = state();
  std::lock_guard lock(library.HidHandleLock);
  library.hidhandle = std::move(device);
}

// At most HidCaps bytes go out, the output report length that FindHidDevice stored. A longer
// report is cut to that length; a shorter one is written whole.
bool writeReport(platform::HidDevice& device, const Report& report) {
  const std::size_t length = std::min(state().HidCaps.load(), report.size());
  return device.write(std::span(report.data(), length));
}

// One discovery at a time; a discovery that waited its full bound for another gives up and
// leaves the link as that one finds it.
class DiscoveryTurn {
 public:
  DiscoveryTurn() : library_(state()) {
    std::unique_lock lock(library_.EnumLock);
    // wait_for with a predicate returns false only if EnumBusy is still set when the 2000 ms bound
    // runs out. That turn is then not owned, and its destructor leaves EnumBusy alone.
    owned_ =
        library_.EnumIdle.wait_for(lock, kDiscoveryWaitBound, [&] { return !library_.EnumBusy; });
    if (owned_) library_.EnumBusy = true;
  }
  ~DiscoveryTurn() {
    if (!owned_) return;
    {
      std::lock_guard lock(library_.EnumLock);
      library_.EnumBusy = false;
    }
    // The notification comes after the lock is released, so a waiting discovery can take its turn
    // at once.
    library_.EnumIdle.notify_all();
  }
  bool owned() const { return owned_; }

 private:
  LibraryState& library_;
  bool owned_ = false;
};

}  // namespace

// Byte 0 stays 0, byte 1 is the command, byte 2 the data length clipped to kReportDataMax, and the
// data starts at byte 3. For example, command 0x10 with three data bytes gives 00 10 03 d0 d1 d2,
// then zeros.
Report MakeReport(std::uint8_t command, std::span<const std::uint8_t> data) {
  Report report{};
  const std::size_t length = std::min(data.size(), kReportDataMax);
  report[1] = command;
  report[2] = static_cast<std::uint8_t>(length);
  std::copy_n(data.begin(), length, report.begin() + 3);
  return report;
}

bool UsbLinkUp() {
  LibraryState& library = state();
  if (library.IsDorvelUsb == kUsbOn) return true;
  // After a loss (UsbWasOn still set) every call probes again. More than 10 lost probes in a row
  // clear UsbWasOn and the count, so later calls move to the bounded probes below.
  if (library.UsbWasOn == kUsbOn) {
    VerificaSeEhUSBHID();
    if (library.IsDorvelUsb == kUsbOn) {
      library.UsbWasOn = kUsbOn;
      library.UsbRetries = 0;
      return true;
    }
    if (++library.UsbRetries > kLostProbesBeforeNoLink) {
      library.UsbWasOn = 0;
      library.UsbRetries = 0;
    }
    return false;
  }
  // Here only a successful probe raises UsbRetries. A failing probe leaves the count alone, so
  // probing goes on at every call until successes have pushed the count to 30.
  if (library.UsbRetries < kNoLinkProbes) {
    VerificaSeEhUSBHID();
    if (library.IsDorvelUsb == kUsbOn) {
      library.UsbWasOn = kUsbOn;
      ++library.UsbRetries;
      return true;
    }
    library.UsbWasOn = 0;
  }
  return false;
}

void VerificaSeEhUSBHID() {
  LibraryState& library = state();
  // The 10 ms sleep comes before the turn is taken, on every probe.
  platform::clock().sleepMs(kProbeWaitMs);
  DiscoveryTurn turn;
  // A probe that got no turn within the bound changes nothing, and IsDorvelUsb stays as the other
  // discovery leaves it.
  if (!turn.owned()) return;
  // The id lists are read afresh on each probe, so a changed configuration counts from the next
  // probe on.
  ReadUsbIds(library.VendorIds, library.ProductIds);
  if (FindHidDevice(kIdEntries, library.VendorIds, library.ProductIds, library.HidCaps) == -1) {
    library.IsDorvelUsb = 0;
    DebugLog("VerificaSeEhUSBHID = 0\n");
  } else {
    library.IsDorvelUsb = kUsbOn;
    DebugLog("VerificaSeEhUSBHID = 85\n");
  }
}

int FindHidDevice(int entries, const std::array<std::int32_t, kIdEntries>& vendorIds,
                  const std::array<std::int32_t, kIdEntries>& productIds,
                  std::atomic<std::size_t>& caps) {
  LibraryState& library = state();
  // ContaDebug keeps the last step reached, so the catch handler can log where the search stopped.
  std::atomic<std::uint8_t>& step = library.ContaDebug;
  std::size_t memberIndex = 0;
  platform::HidAttributes attributes;
  std::size_t detailLength = 0;
  try {
    // Step markers of the fault log: 1 listing the devices, 8 opening one, 10 reading its ids,
    // 131 its capabilities, 135 keeping it, 14 closing one that does not match, 16 moving on.
    step = 1;
    const std::vector<platform::HidDeviceInfo> devices = platform::hidBus().enumerate();
    step = 2;
    for (; memberIndex < devices.size(); ++memberIndex) {
      const platform::HidDeviceInfo& info = devices[memberIndex];
      detailLength = info.path.size() + 1;
      // Only keyboards of the family are opened: nothing is written to a stranger's device,
      // and a refused permission is told only for a keyboard the user wants to reach.
      if (!MatchingIdEntry(vendorIds, productIds, info.attributes)) continue;
      step = 8;
      std::shared_ptr<platform::HidDevice> device = platform::hidBus().open(info.path);
      if (device) {
        step = 10;
        attributes = device->attributes();
        step = 12;
        // The ids are checked again on the opened device, and the entry index must also be below
        // `entries`.
        const auto entry = MatchingIdEntry(vendorIds, productIds, attributes);
        if (entry && static_cast<int>(*entry) < entries) {
          step = 131;
          caps = device->outputReportLength();
          step = 135;
          setHandle(std::move(device));
          step = 136;
          DebugLog("Achei VID e PID!!!!\n");
          return static_cast<int>(*entry);
        }
        step = 14;
      }
      step = 16;
    }
    // When no device matches, the stored handle is cleared, so an earlier device is dropped.
    setHandle(nullptr);
    return -1;
  } catch (...) {
    DebugLogFormat("MemberIndex = %d, ContaDebug = %d, VID = 0x%4x, PID = 0x%0x, Length = %d\n",
                   static_cast<int>(memberIndex), static_cast<int>(step.load()),
                   attributes.vendorId, attributes.productId, static_cast<int>(detailLength));
    DebugLog("\n");
    DebugLog("#######################################################################\n");
    return -1;
  }
}

// Every path returns 0 after a successful write and -1 otherwise, and sets IsDorvelUsb to match.
// At most two writes and one probe happen per call.
int HIDEnviaPacote(const Report& report) {
  LibraryState& library = state();
  DebugLog("Inicio da funcao HIDEnviaPacote\n");
  std::shared_ptr<platform::HidDevice> device = currentHandle();
  if (device) {
    if (writeReport(*device, report)) {
      library.IsDorvelUsb = kUsbOn;
      return 0;
    }
    DebugLog("WriteFile retornou 0\n");
    CloseHid();
    library.IsDorvelUsb = 0;
    VerificaSeEhUSBHID();
    device = currentHandle();
    if (library.IsDorvelUsb != kUsbOn || !device) return -1;
    DebugLog("hidhandle Não é NULO\n");
    if (writeReport(*device, report)) {
      DebugLog("WriteFile retornou != 0; ISDORVELUSB <= 85; Funcao retorna 0\n");
      library.IsDorvelUsb = kUsbOn;
      return 0;
    }
    DebugLog("WriteFile retornou 0; ISDORVELUSB <= 0; Funcao retorna -1\n");
    library.IsDorvelUsb = 0;
    return -1;
  }
  DebugLog("hidhandle É NULO Já de Cara\n");
  library.IsDorvelUsb = 0;
  VerificaSeEhUSBHID();
  device = currentHandle();
  if (library.IsDorvelUsb != kUsbOn || !device) return -1;
  if (writeReport(*device, report)) {
    library.IsDorvelUsb = kUsbOn;
    return 0;
  }
  library.IsDorvelUsb = 0;
  return -1;
}

int SendReport(const Report& report) {
  const int result = HIDEnviaPacote(report);
  if (result == -1) state().IsDorvelUsb = 0;
  return result;
}

// Clearing the stored handle frees the device once no writer still holds its copy.
void CloseHid() {
  setHandle(nullptr);
}

}  // namespace velmar::dorvel
