/*
 * Simulates keyboard input in memory: the installed hooks, the keys held down, the three lock bits
 * and a log of injected keys, all guarded by mutex_. installHook returns a handle whose destructor
 * clears the hook's installed flag and then drops it from the list. deliver copies the hook list
 * under the lock and calls the procedures without it, so a procedure may query key state or
 * install and remove hooks without deadlocking. Only after that does it update keysDown_. type
 * holds typingMutex_ for a whole text, so the events of two texts never interleave.
 */
#include "platform/sim/sim_keyboard_input.h"

#include <algorithm>
#include <cstdio>

#include "platform/virtual_keys.h"
#include "virtual_keyboards/key_typing.h"

namespace velmar::platform::sim {
namespace {

class SimKeyboardHook final : public KeyboardHook {
 public:
  SimKeyboardHook(SimKeyboardInput& input, std::shared_ptr<SimKeyboardInput::Hook> hook)
      : input_(input), hook_(std::move(hook)) {}
  // A call already running on another thread finishes; no new one starts. The procedure goes
  // now, while the library that installed it is still loaded.
  ~SimKeyboardHook() override {
    // The flag is cleared first, so a delivery that already copied the list skips this hook; its
    // shared_ptr copy keeps the Hook itself alive.
    hook_->installed = false;
    input_.removeHook(hook_);
  }

 private:
  SimKeyboardInput& input_;
  std::shared_ptr<SimKeyboardInput::Hook> hook_;
};

}  // namespace

std::unique_ptr<KeyboardHook> SimKeyboardInput::installHook(KeyboardHookProc proc,
                                                            const KeyboardFilter&) {
  // The Hook is built before the lock is taken, so only the push_back runs under it.
  auto hook = std::make_shared<Hook>();
  hook->proc = std::move(proc);
  std::lock_guard lock(mutex_);
  hooks_.push_back(hook);
  return std::make_unique<SimKeyboardHook>(*this, std::move(hook));
}

void SimKeyboardInput::removeHook(const std::shared_ptr<Hook>& hook) {
  std::lock_guard lock(mutex_);
  std::erase(hooks_, hook);
}

bool SimKeyboardInput::isKeyDown(std::uint8_t virtualKey) {
  std::lock_guard lock(mutex_);
  auto down = [&](std::uint8_t key) { return keysDown_.contains(key); };
  // The side-neutral Shift, Control and Menu keys count as down when either the left or the right
  // key is.
  switch (virtualKey) {
    case keys::kShift:
      return down(keys::kLeftShift) || down(keys::kRightShift);
    case keys::kControl:
      return down(keys::kLeftControl) || down(keys::kRightControl);
    case keys::kMenu:
      return down(keys::kLeftMenu) || down(keys::kRightMenu);
    default:
      return down(virtualKey);
  }
}

std::optional<bool> SimKeyboardInput::lockState(std::uint8_t virtualKey) {
  const int bit = lockBit(virtualKey);
  // A key that is not a lock key has bit 0 and no lock state.
  if (!bit) return std::nullopt;
  std::lock_guard lock(mutex_);
  return (lockMask_ & bit) != 0;
}

bool SimKeyboardInput::setLockState(std::uint8_t virtualKey, bool on) {
  const int bit = lockBit(virtualKey);
  if (!bit) return false;
  std::lock_guard lock(mutex_);
  // For example, a mask of 3 (Num and Caps) with Caps set off becomes 3 & ~2 = 1.
  lockMask_ = on ? (lockMask_ | bit) : (lockMask_ & ~bit);
  return true;
}

void SimKeyboardInput::injectKey(std::uint8_t virtualKey, std::uint8_t scanCode,
                                 std::uint32_t flags) {
  const bool down = (flags & kInjectKeyUp) == 0;
  {
    std::lock_guard lock(mutex_);
    char line[32];
    // For example, vk 0x41, scan 0x1e and flags 0 are logged as "41 1e 0"; the longest line, "ff
    // ff ffffffff", fits easily in 32 bytes.
    std::snprintf(line, sizeof line, "%02x %02x %x", virtualKey, scanCode, flags);
    injected_.emplace_back(line);
    // Only the press of a lock key toggles its bit; for any other key lockBit is 0, and XOR with 0
    // leaves the mask as it was.
    if (down) lockMask_ ^= lockBit(virtualKey);
  }
  // Delivery happens after the lock is released because deliver takes the same non-recursive mutex
  // itself.
  deliver({virtualKey, scanCode, down, /*injected=*/true, /*systemKey=*/false});
}

std::size_t SimKeyboardInput::type(std::string_view text) {
  // The events are worked out before the typing lock is taken; the count returned comes from
  // keyEventsFor and may be less than the length of the text.
  const velmar::sim::TypedKeys typed = velmar::sim::keyEventsFor(text);
  std::lock_guard typing(typingMutex_);
  for (const KeyEvent& event : typed.events)
    deliver(event);
  return typed.charactersTyped;
}

int SimKeyboardInput::hookCount() {
  std::lock_guard lock(mutex_);
  return static_cast<int>(hooks_.size());
}

int SimKeyboardInput::lockMask() {
  std::lock_guard lock(mutex_);
  return lockMask_;
}

void SimKeyboardInput::setLockMask(int mask) {
  std::lock_guard lock(mutex_);
  // Only the three lock bits are kept: a mask of 0xFF becomes 7.
  lockMask_ = mask & 7;
}

std::string SimKeyboardInput::injectedText() {
  std::lock_guard lock(mutex_);
  std::string text;
  for (const std::string& line : injected_)
    text += line + '\n';
  return text;
}

void SimKeyboardInput::deliver(const KeyEvent& event) {
  std::vector<std::shared_ptr<Hook>> hooks;
  {
    std::lock_guard lock(mutex_);
    // The list is copied so that the procedures run without mutex_ held.
    hooks = hooks_;
  }
  for (const auto& hook : hooks) {
    if (hook->installed) hook->proc(event);
  }
  std::lock_guard lock(mutex_);
  // The key state changes only after every hook has run, so a hook that calls isKeyDown sees the
  // state from before its event.
  if (event.down) {
    keysDown_.insert(event.virtualKey);
  } else {
    keysDown_.erase(event.virtualKey);
  }
}

// These bits match the mask layout that lockMask and setLockMask use: bit 0 Num, bit 1 Caps, bit 2
// Scroll.
int SimKeyboardInput::lockBit(std::uint8_t virtualKey) {
  switch (virtualKey) {
    case keys::kNumLock:
      return 1;
    case keys::kCapsLock:
      return 2;
    case keys::kScrollLock:
      return 4;
    default:
      return 0;
  }
}

}  // namespace velmar::platform::sim
