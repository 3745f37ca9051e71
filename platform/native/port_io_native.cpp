/*
 * Adapts the process's shared serio keyboard to the PortIo interface. Reads and writes go to the
 * keyboard controller model, and every write carries the hold fixed at construction. Port listing,
 * the count of key bytes set aside and the bracketing of keyboard sequences go straight to the raw
 * link. Callers get an instance only through makeHeldPorts, as the class has no name outside this
 * file.
 */
#include "platform/native/native_services.h"

namespace velmar::platform::native {
namespace {

class HeldPorts final : public PortIo {
 public:
  HeldPorts(std::shared_ptr<SerioKeyboard> keyboard, std::chrono::milliseconds hold)
      : keyboard_(std::move(keyboard)), hold_(hold) {}

  std::optional<std::uint8_t> read(std::uint16_t port) override {
    return keyboard_->controller.read(port);
  }
  bool write(std::uint16_t port, std::uint8_t value) override {
    // Each byte written keeps the port with serio_raw for hold_ after the last byte flows, for
    // instance 2500 ms with kProgrammingHold.
    return keyboard_->controller.write(port, value, hold_);
  }
  std::vector<KeyboardPortInfo> keyboardPorts() override {
    std::vector<KeyboardPortInfo> found;
    // The link lists only ports bound to atkbd or serio_raw, already sorted by name.
    for (const SerioPort& port : keyboard_->link.keyboardPorts())
      found.push_back({.port = port.name, .driver = port.driver});
    return found;
  }
  std::uint64_t keyBytesSetAside() override { return keyboard_->link.keyBytes(); }
  void beginKeyboardSequence() override { keyboard_->link.beginSequence(); }
  void endKeyboardSequence(bool displayData, bool holdPort) override {
    keyboard_->link.endSequence(displayData, holdPort);
  }

 private:
  std::shared_ptr<SerioKeyboard> keyboard_;
  const std::chrono::milliseconds hold_;
};

}  // namespace

std::unique_ptr<PortIo> makeHeldPorts(std::shared_ptr<SerioKeyboard> keyboard,
                                      std::chrono::milliseconds hold) {
  return std::make_unique<HeldPorts>(std::move(keyboard), hold);
}

}  // namespace velmar::platform::native
