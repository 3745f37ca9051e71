#pragma once

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <vector>

#include "platform/native/key_sink.h"
#include "platform/native/keyboard_byte_splitter.h"
#include "platform/native/serio_keyboard_controller.h"
#include "platform/native/serio_port_lock.h"
#include "platform/native/serio_ports.h"
#include "platform/native/set1_key_decoder.h"
#include "platform/native/set1_translation.h"

namespace velmar::platform::native {

// Where the kernel shows the serio bus (/sys/bus/serio) and the device nodes (/dev, uinput's
// among them), where the ports' locks live (/run/velmar) and what loads serio_raw when it is a
// module (modprobe).
struct SerioRoots {
  std::filesystem::path serioBus;
  std::filesystem::path deviceDir;
  std::filesystem::path lockDir;
  std::filesystem::path moduleLoader;
  bool sysfsOnly = true;  // every drvctl written must be the kernel's; a test's tree is not
};

// The one owner of the keyboard's serio port in the process. The keyboard stays with atkbd,
// typing for the desktop and the keyboard hooks, except while bytes flow: the first byte binds
// the port to serio_raw and the bytes go through its node; once none has flowed for the hold
// asked for, atkbd gets the port back. While the port is held, the link is the keyboard's
// driver: a thread of its own reads every byte as it comes, keeps the answers for `receive`
// and types the keys on a keyboard of the process (uinput's), which lives as long as the
// binding. Between processes a port lock decides: one binding at a time, and only the process
// that made a binding gives it back.
class SerioRawLink final : public KeyboardLink {
 public:
  // Makes the keyboard the keys typed while the port is held go to; null when there is none.
  using KeySinkMaker = std::function<std::unique_ptr<KeySink>()>;

  // Without a maker, the keys go to a uinput keyboard made through the device folder's node.
  explicit SerioRawLink(SerioRoots roots, KeySinkMaker makeKeys = {});
  ~SerioRawLink() override;
  SerioRawLink(const SerioRawLink&) = delete;
  SerioRawLink& operator=(const SerioRawLink&) = delete;

  bool send(std::uint8_t byte, std::chrono::milliseconds hold) override;
  std::optional<std::uint8_t> receive(std::chrono::milliseconds wait) override;
  // A library's command to the keyboard starts: nothing of the link's own (the desktop's lock
  // lights) goes between its bytes. Sequences nest.
  void beginSequence();
  // The outermost one ended. `displayData`: the keyboard is left taking display data, so the
  // lights go framed in leaving that mode and entering it again, and atkbd, whose probe would
  // be written on the display, gets the port only once the keyboard has been taken out of it.
  // Bytes sent outside any sequence (a layout write's) leave the keyboard's state unknown: the
  // lights then wait for the next sequence's end, or for atkbd, which sets them. `holdPort`:
  // the program keeps talking to the keyboard (display data, echo), so the port stays held
  // until a sequence ends without it, or the program lets go of the port or ends.
  void endSequence(bool displayData, bool holdPort);
  // The ports a keyboard driver holds: atkbd, or serio_raw (a process's or a killed one's).
  std::vector<SerioPort> keyboardPorts() const;
  // Whether there is a keyboard port whose driver this process may change (root may).
  bool bindable() const;
  // Gives the keyboard back to atkbd now, if this process bound it, and waits for the port's
  // reader to end: a host may unload the library right after.
  void release();
  // Bytes of keys typed while this process held the port, as set 1 scan codes ("a" is two:
  // 0x1E 0x9E): kept apart from the answers and typed on the process's keyboard.
  std::uint64_t keyBytes();

 private:
  using Clock = std::chrono::steady_clock;

  bool bindLocked(std::unique_lock<std::mutex>& lock);
  bool rawDriverReadyLocked();
  std::optional<SerioPort> claimPortLocked();
  std::unique_ptr<KeySink> makeUinputKeyboard();
  void releaseLocked(std::unique_lock<std::mutex>& lock);
  void endBindingLocked(std::unique_lock<std::mutex>& lock);
  bool readerRunsLocked() const;
  void closeNodeLocked();
  void extendLocked(std::chrono::milliseconds hold);
  void startReaderLocked();
  void serve(std::stop_token stop);
  bool readNodeLocked();
  void takeLocked(std::uint8_t fromKeyboard);
  void rememberFarewellLocked() const;
  bool lightsMayGoLocked() const;
  void sendLightsLocked(std::unique_lock<std::mutex>& lock);
  void sendOwnLocked(std::uint8_t byte, std::unique_lock<std::mutex>& lock, bool givingBack);
  void wakeReader() const;
  void reportOnce(bool& reported, const std::string& text);

  const SerioRoots roots_;
  const KeySinkMaker makeKeys_;
  std::mutex mutex_;
  std::condition_variable_any changed_;
  int fd_ = -1;
  int wakeFd_ = -1;                // wakes the reader out of its wait on the node, while it runs
  std::unique_ptr<KeySink> keys_;  // while held
  Set1Translation translation_;
  KeyboardByteSplitter splitter_;
  Set1KeyDecoder decoder_;
  std::deque<std::uint8_t> answers_;
  std::uint64_t keyBytes_ = 0;
  std::optional<SerioPort> port_;      // the port held, while held
  std::optional<SerioPortLock> lock_;  // its lock, while held
  // A forked child inherits the binding, not its ownership; read out of the lock by `release`.
  std::atomic<pid_t> boundBy_ = 0;
  bool translating_ = true;  // as the held port's type says; a PC's controller translates
  Clock::time_point releaseAt_{};
  std::chrono::milliseconds hold_{0};
  bool endAsked_ = false;  // the reader gives the port back at once, whatever comes meanwhile
  int sequenceDepth_ = 0;
  bool betweenSequences_ = false;       // a sequence ended and no byte has gone outside one since
  bool displayData_ = false;            // as the last sequence left the keyboard
  bool displayDataLeft_ = false;        // taken out of display data for atkbd at the last give-back
  bool holdPort_ = false;               // as the last sequence asked
  std::optional<std::uint8_t> lights_;  // asked for by the desktop, not yet sent
  std::uint8_t lightsAtBind_ = 0;       // as atkbd left them; the process's keyboard starts so
  bool sendingLights_ = false;          // the reader is sending them: no other byte goes
  Clock::time_point nextBind_{};        // no bind is tried before, after one failed
  bool reportedNoPort_ = false;
  bool reportedModule_ = false;
  bool reportedLock_ = false;
  bool reportedBind_ = false;
  bool reportedNode_ = false;
  bool reportedKeys_ = false;
  // Runs while a port is held. A forked child inherits the object, not the thread.
  bool reading_ = false;
  pid_t readerOf_ = 0;
  std::jthread reader_;  // last: stops before the rest goes
};

}  // namespace velmar::platform::native
