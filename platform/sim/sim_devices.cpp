/*
 * Simulates the keyboards a test run plugs in. USB keyboards appear as HID devices, and at most
 * one AT keyboard sits behind a simulated keyboard controller. Each slot holds a keyboard model, a
 * generation, injected write failures, an absence deadline and recorded traffic, all under mutex_.
 * HID reports and controller bytes reach the models. afterChanges turns what a model reports
 * changed into EEPROM, display and state files. For USB keyboards it also starts a restart, which
 * hides the device for a second and gives it a new generation. Attach and detach lines taken from
 * the files are applied at each enumeration.
 */
#include "platform/sim/sim_devices.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace velmar::platform::sim {
namespace {

using velmar::sim::AtDorvelKeyboard;
using velmar::sim::DeviceKind;
using velmar::sim::UsbDorvelKeyboard;
using velmar::sim::UsbIlvarKeyboard;

// A slot named X is listed and opened as sim:X.
constexpr std::string_view kPathPrefix = "sim:";
// A restarting keyboard is off the bus about as long as a real one takes to enumerate again.
constexpr std::chrono::milliseconds kRestartAbsence{1000};
// Traffic kept per keyboard; the oldest half goes when a long run fills it.
constexpr std::size_t kTrafficLimit = 4 * 1024 * 1024;

}  // namespace

// A handle keeps only the slot's name and its generation when opened. After a restart, detach or
// re-attach, writes through it fail, because writeReport compares generations.
class SimHidDevice final : public HidDevice {
 public:
  SimHidDevice(SimDevices& devices, std::string name, std::uint64_t generation,
               HidAttributes attributes)
      : devices_(devices),
        name_(std::move(name)),
        generation_(generation),
        attributes_(attributes) {}

  HidAttributes attributes() const override { return attributes_; }
  // Every simulated HID device reports the Dorvel report length, the Ilvar keyboard included.
  std::size_t outputReportLength() const override { return UsbDorvelKeyboard::kReportLength; }
  bool write(std::span<const std::uint8_t> report) override {
    return devices_.writeReport(name_, generation_, report);
  }

 private:
  SimDevices& devices_;
  const std::string name_;
  const std::uint64_t generation_;
  const HidAttributes attributes_;
};

SimDevices::SimDevices(SimFiles& files) : files_(files) {
  // Bytes the simulated controller passes on to the keyboard come back through keyboardPort, with
  // its answers collected into the vector.
  controller_.connect([this](std::uint8_t byte, std::vector<std::uint8_t>& answers) {
    keyboardPort(byte, answers);
  });
}

bool SimDevices::attach(std::string_view name) {
  std::optional<velmar::sim::DeviceName> parsed = velmar::sim::parseDeviceName(name);
  if (!parsed) return false;
  std::lock_guard lock(mutex_);
  // Duplicate names are refused, and so is a second AT keyboard, since the controller has one
  // keyboard port.
  if (find(name) || (parsed->kind == DeviceKind::AtDorvel && atSlot())) return false;
  // Without a stored EEPROM, the keyboard starts from a value-initialized image.
  const SimFiles::Eeprom eeprom = files_.readEeprom(parsed->fileTag).value_or(SimFiles::Eeprom{});
  Keyboard keyboard = [&]() -> Keyboard {
    switch (parsed->kind) {
      case DeviceKind::UsbDorvel:
        return UsbDorvelKeyboard(eeprom);
      case DeviceKind::UsbIlvar:
        return UsbIlvarKeyboard(eeprom);
      case DeviceKind::AtDorvel:
        break;
    }
    return AtDorvelKeyboard(eeprom);
  }();
  // Generations grow across all slots, so a re-attached name never matches handles opened on its
  // old slot.
  Slot& slot = slots_.emplace_back(Slot{.name = *parsed,
                                        .keyboard = std::move(keyboard),
                                        .generation = nextGeneration_++,
                                        .failingWrites = 0,
                                        .absentUntil = {},
                                        .traffic = {}});
  afterChanges(slot, {.state = true});
  return true;
}

bool SimDevices::detach(std::string_view name) {
  std::lock_guard lock(mutex_);
  // Removes the slot and its in-memory traffic; handles opened on it fail their writes from then
  // on.
  const auto erased =
      std::erase_if(slots_, [&](const Slot& slot) { return slot.name.name == name; });
  return erased > 0;
}

std::vector<HidDeviceInfo> SimDevices::enumerate() {
  // Pending plug lines take effect first, so a line written before this call is seen by it.
  applyPlugLines();
  std::lock_guard lock(mutex_);
  // Each call consumes one injected fault: failEnumerations(2) makes the next two calls throw
  // instead of listing.
  if (failingEnumerations_ > 0) {
    --failingEnumerations_;
    throw std::runtime_error("HID enumeration fault");
  }
  std::vector<HidDeviceInfo> devices;
  for (const Slot& slot : slots_) {
    // The AT keyboard is never a HID device, and a restarting keyboard stays unlisted until its
    // absence ends.
    if (slot.name.kind == DeviceKind::AtDorvel || !present(slot)) continue;
    const std::string path = std::string(kPathPrefix) + slot.name.name;
    devices.push_back({.path = path,
                       .attributes = {slot.name.vendorId, slot.name.productId},
                       .serialNumber = slot.name.serialNumber,
                       .busPath = path});
  }
  return devices;
}

std::unique_ptr<HidDevice> SimDevices::open(const std::string& path) {
  if (!path.starts_with(kPathPrefix)) return nullptr;
  std::lock_guard lock(mutex_);
  Slot* slot = find(std::string_view(path).substr(kPathPrefix.size()));
  // Same filters as enumerate, so only a path that would be listed opens.
  if (!slot || slot->name.kind == DeviceKind::AtDorvel || !present(*slot)) return nullptr;
  return std::make_unique<SimHidDevice>(*this, slot->name.name, slot->generation,
                                        HidAttributes{slot->name.vendorId, slot->name.productId});
}

std::uint64_t SimDevices::writesFailed() {
  std::lock_guard lock(mutex_);
  return writesFailed_;
}

bool SimDevices::writeReport(const std::string& name, std::uint64_t generation,
                             std::span<const std::uint8_t> report) {
  std::lock_guard lock(mutex_);
  Slot* slot = find(name);
  bool taken = false;
  // A write counts only for a slot with the handle's generation that is not restarting. An
  // injected failure consumes one count before the length is checked, and a report of the wrong
  // length also fails.
  if (slot && slot->generation == generation && present(*slot)) {
    if (slot->failingWrites > 0) {
      --slot->failingWrites;
    } else {
      taken = report.size() == UsbDorvelKeyboard::kReportLength;
    }
  }
  // Every refusal, whatever its cause, is counted and records no traffic.
  if (!taken) {
    ++writesFailed_;
    return false;
  }
  record(*slot, report);
  velmar::sim::DeviceChanges changes;
  // Only the two USB models receive reports, since open never hands out a handle to the AT slot.
  if (auto* dorvel = std::get_if<UsbDorvelKeyboard>(&slot->keyboard)) {
    changes = dorvel->receive(report);
  } else if (auto* ilvar = std::get_if<UsbIlvarKeyboard>(&slot->keyboard)) {
    changes = ilvar->receive(report);
  }
  afterChanges(*slot, changes);
  return true;
}

std::uint8_t SimDevices::readPort(std::uint16_t port) {
  std::lock_guard lock(mutex_);
  return controller_.read(port);
}

void SimDevices::writePort(std::uint16_t port, std::uint8_t value) {
  std::lock_guard lock(mutex_);
  controller_.write(port, value);
}

// Runs inside writePort, with the lock held.
void SimDevices::keyboardPort(std::uint8_t byte, std::vector<std::uint8_t>& answers) {
  // With no AT keyboard attached, the byte vanishes and no answers are added.
  Slot* slot = atSlot();
  if (!slot) return;
  record(*slot, std::span(&byte, 1));
  afterChanges(*slot, std::get<AtDorvelKeyboard>(slot->keyboard).receive(byte, answers));
}

std::vector<KeyboardPortInfo> SimDevices::keyboardPorts() {
  std::lock_guard lock(mutex_);
  const Slot* slot = atSlot();
  if (!slot) return {};
  return {{.port = slot->name.name, .driver = "virtual"}};
}

bool SimDevices::eeprom(std::string_view name, std::span<std::uint8_t, 512> out) {
  std::lock_guard lock(mutex_);
  Slot* slot = find(name);
  if (!slot) return false;
  std::visit([&](const auto& keyboard) { std::ranges::copy(keyboard.eeprom(), out.begin()); },
             slot->keyboard);
  return true;
}

std::optional<std::vector<std::uint8_t>> SimDevices::traffic(std::string_view name) {
  std::lock_guard lock(mutex_);
  Slot* slot = find(name);
  if (!slot) return std::nullopt;
  // A copy, so the caller reads it after the lock is released.
  return slot->traffic;
}

bool SimDevices::clearTraffic(std::string_view name) {
  std::lock_guard lock(mutex_);
  Slot* slot = find(name);
  if (!slot) return false;
  slot->traffic.clear();
  return true;
}

bool SimDevices::failWrites(std::string_view name, int count) {
  std::lock_guard lock(mutex_);
  Slot* slot = find(name);
  // Only USB keyboards take injected write failures; a count of 0 clears any still pending.
  if (!slot || slot->name.kind == DeviceKind::AtDorvel || count < 0) return false;
  slot->failingWrites = count;
  return true;
}

bool SimDevices::failEnumerations(int count) {
  if (count < 0) return false;
  std::lock_guard lock(mutex_);
  failingEnumerations_ = count;
  return true;
}

std::optional<std::string> SimDevices::state(std::string_view name) {
  std::lock_guard lock(mutex_);
  Slot* slot = find(name);
  if (!slot) return std::nullopt;
  return std::visit([](const auto& keyboard) { return keyboard.stateText(); }, slot->keyboard);
}

std::string SimDevices::display() {
  std::lock_guard lock(mutex_);
  // The keyboard whose display last changed wins. Otherwise the first slot with a display is used,
  // and the result is empty when none has one.
  if (Slot* source = find(displaySource_); source && displayOf(*source)) {
    return displayOf(*source)->text();
  }
  for (const Slot& slot : slots_) {
    if (const auto* display = displayOf(slot)) return display->text();
  }
  return {};
}

bool SimDevices::setAtSilent(bool silent) {
  std::lock_guard lock(mutex_);
  Slot* slot = atSlot();
  if (!slot) return false;
  std::get<AtDorvelKeyboard>(slot->keyboard).setSilent(silent);
  // The changed behaviour is written out at once as the AT keyboard's state.
  afterChanges(*slot, {.state = true});
  return true;
}

bool SimDevices::requestAtResends(int count) {
  std::lock_guard lock(mutex_);
  Slot* slot = atSlot();
  if (!slot || count < 0) return false;
  std::get<AtDorvelKeyboard>(slot->keyboard).requestResends(count);
  afterChanges(*slot, {.state = true});
  return true;
}

bool SimDevices::setControllerBusy(int reads) {
  // Counts below -1 are refused; any other count goes to the controller unchanged.
  if (reads < -1) return false;
  std::lock_guard lock(mutex_);
  controller_.setBusy(reads);
  return true;
}

// Takes mutex_ through attach and detach, so it runs before enumerate holds it.
void SimDevices::applyPlugLines() {
  // Serializes plug-line handling between concurrent enumerations.
  std::lock_guard lock(plugMutex_);
  for (const std::string& line : files_.takePlugLines()) {
    std::istringstream words(line);
    std::string command;
    std::string device;
    // Lines with another command or no words are ignored, and the results of attach and detach are
    // dropped.
    words >> command >> device;
    if (command == "attach") {
      attach(device);
    } else if (command == "detach") {
      detach(device);
    }
  }
}

SimDevices::Slot* SimDevices::find(std::string_view name) {
  auto it = std::ranges::find_if(slots_, [&](const Slot& slot) { return slot.name.name == name; });
  return it == slots_.end() ? nullptr : &*it;
}

SimDevices::Slot* SimDevices::atSlot() {
  auto it = std::ranges::find_if(
      slots_, [](const Slot& slot) { return slot.name.kind == DeviceKind::AtDorvel; });
  return it == slots_.end() ? nullptr : &*it;
}

bool SimDevices::present(const Slot& slot) const {
  // A value-initialized absentUntil is the clock's epoch, so a newly attached slot is present at
  // once.
  return Clock::now() >= slot.absentUntil;
}

void SimDevices::record(Slot& slot, std::span<const std::uint8_t> bytes) {
  // Once the limit would be passed, about half the kept bytes go, rounded down to whole reports
  // for USB so kept reports stay aligned. Example: AT traffic at 4194304 bytes plus one more byte
  // drops the oldest 2097152.
  if (slot.traffic.size() + bytes.size() > kTrafficLimit) {
    const std::size_t unit =
        slot.name.kind == DeviceKind::AtDorvel ? 1 : UsbDorvelKeyboard::kReportLength;
    const std::size_t drop = slot.traffic.size() / 2 / unit * unit;
    slot.traffic.erase(slot.traffic.begin(), slot.traffic.begin() + static_cast<long>(drop));
  }
  slot.traffic.insert(slot.traffic.end(), bytes.begin(), bytes.end());
  // The traffic file gets every byte, even when the in-memory copy has been trimmed.
  files_.appendTraffic(slot.name.name, bytes);
}

void SimDevices::afterChanges(Slot& slot, const velmar::sim::DeviceChanges& changes) {
  // Only USB keyboards leave the bus. A reset of the AT keyboard just rewrites its state file
  // below.
  if (changes.reset && slot.name.kind != DeviceKind::AtDorvel) {
    slot.absentUntil = Clock::now() + kRestartAbsence;
    slot.generation = nextGeneration_++;
  }
  if (changes.eeprom) {
    std::visit(
        [&](const auto& keyboard) { files_.writeEeprom(slot.name.fileTag, keyboard.eeprom()); },
        slot.keyboard);
  }
  if (changes.display && displayOf(slot)) {
    // Remembered so that display() keeps showing this keyboard.
    displaySource_ = slot.name.name;
    files_.writeDisplay(displayOf(slot)->text());
  }
  if (changes.state || changes.reset) {
    std::visit(
        [&](const auto& keyboard) { files_.writeState(slot.name.fileTag, keyboard.stateText()); },
        slot.keyboard);
  }
}

const velmar::sim::CharacterDisplay* SimDevices::displayOf(const Slot& slot) {
  // Only the Dorvel models have a display, so an Ilvar keyboard gives null.
  if (const auto* usb = std::get_if<UsbDorvelKeyboard>(&slot.keyboard)) return &usb->display();
  if (const auto* at = std::get_if<AtDorvelKeyboard>(&slot.keyboard)) return &at->display();
  return nullptr;
}

}  // namespace velmar::platform::sim
