/*
 * Builds the process's operating system services once, on first use, and hands them out through
 * the free functions below. The environment decides which set is built. The simulated set is a
 * world rooted at VELMAR_SIM_DIR holding the devices named by VELMAR_SIM_DEVICES. The native set
 * shares one serio keyboard between the port and driver services. The port, driver, HID,
 * configuration and keyboard accessors pick the world's part whenever world() is non-null and the
 * native object otherwise. Message boxes, hooks, window messages, mutexes, OS version, clock and
 * libraries come from the instance in both modes.
 */
#include "platform/platform.h"

#include <cstdlib>
#include <iostream>
#include <string_view>

#include "platform/internal.h"
#include "platform/native/native_roots.h"
#include "platform/native/native_services.h"

namespace velmar::platform {
namespace internal {
namespace {

// A set-user-id, set-group-id or capability-raised program gets none of them: whoever started
// it must not choose its devices or folders.
std::string_view environment(const char* name, std::string_view fallback = {}) {
  const char* value = ::secure_getenv(name);
  // An unset or withheld variable gives the fallback, so VELMAR_SIM_DEVICES defaults to usb-dorvel
  // and the others to an empty view. A variable set to an empty string stays empty.
  return value ? std::string_view(value) : fallback;
}

Instance* build() {
  auto* instance = new Instance;
  if (environment("VELMAR_PLATFORM") == "sim") {
    // A program that drives real keyboards must not switch to virtual ones unnoticed.
    std::cerr << "velmar: plataforma simulada em uso (VELMAR_PLATFORM=sim): teclados virtuais, "
                 "nenhum teclado real é alcançado.\n";
    // On this path the native service pointers stay null, so each accessor below must reach the
    // world's parts instead.
    instance->world =
        std::make_unique<sim::World>(environment("VELMAR_SIM_DIR"),
                                     environment("VELMAR_SIM_DEVICES", "usb-dorvel"), instance->os);
    sim::SimFiles& files = instance->world->files;
    instance->messageBoxes =
        std::make_unique<HostMessageBoxes>(true, [&files](const ShownMessage& message) {
          files.appendMessage(message.caption, message.text);
        });
    return instance;
  }
  instance->messageBoxes = std::make_unique<HostMessageBoxes>(false);
  const native::NativeRoots roots = native::NativeRoots::fromEnvironment();
  // One SerioKeyboard serves both the port and the driver services, so both act on the same
  // keyboard port. sysfsOnly follows !roots.moved.
  auto serioKeyboard =
      std::make_shared<native::SerioKeyboard>(native::SerioRoots{.serioBus = roots.serioSysfs,
                                                                 .deviceDir = roots.deviceDir,
                                                                 .lockDir = roots.lockDir,
                                                                 .moduleLoader = roots.moduleLoader,
                                                                 .sysfsOnly = !roots.moved});
  instance->nativePorts = native::makePortIo(serioKeyboard);
  instance->nativeDrivers = native::makeDriverHost(serioKeyboard, roots.systemDir);
  instance->nativeHidBus = native::makeHidBus(roots.hidrawSysfs);
  instance->nativeConfig = native::makeConfigStore(roots.configDir);
  instance->nativeKeyboard = native::makeKeyboardInput(roots.inputDir);
  instance->nativeSystemDir = roots.systemDir;
  return instance;
}

}  // namespace

// Never destroyed: libraries use the services from their own unload handling, which may run
// after this library's static objects would have been destroyed.
Instance& instance() {
  // The function-local static is initialized once, even with concurrent first calls, so build runs
  // a single time per process.
  static Instance* const instance = build();
  return *instance;
}

}  // namespace internal

using internal::instance;
using internal::world;

bool isSimulated() {
  return world() != nullptr;
}

PortIo& ports() {
  // Each call asks world() afresh, and the native pointer is dereferenced only when there is no
  // world; build sets all five in native mode.
  return world() ? world()->ports : *instance().nativePorts;
}
DriverHost& drivers() {
  return world() ? world()->drivers : *instance().nativeDrivers;
}
HidBus& hidBus() {
  return world() ? static_cast<HidBus&>(world()->hid) : *instance().nativeHidBus;
}
ConfigStore& config() {
  return world() ? world()->config : *instance().nativeConfig;
}
KeyboardInput& keyboard() {
  return world() ? world()->keyboard : *instance().nativeKeyboard;
}
MessageHooks& messageHooks() {
  return instance().messageHooks;
}
WindowMessages& windowMessages() {
  return instance().windowMessages;
}
MessageBoxes& messageBoxes() {
  return *instance().messageBoxes;
}
NamedMutexes& mutexes() {
  return instance().mutexes;
}
OsVersion& osVersion() {
  return instance().os;
}
Clock& clock() {
  return instance().clock;
}
DynamicLibraries& libraries() {
  return instance().libraries;
}
std::filesystem::path systemFolder() {
  if (!world()) return instance().nativeSystemDir;
  const std::filesystem::path& simulated = world()->files.directory();
  // Example: with VELMAR_SIM_DIR=/tmp/s this gives /tmp/s/var/lib/velmar. Without it, the empty
  // path is returned as is rather than joined.
  return simulated.empty() ? simulated : simulated / "var/lib/velmar";
}

}  // namespace velmar::platform
