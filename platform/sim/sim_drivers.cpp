/*
 * Simulates the port driver service and its devices through flags that SimDriverHost holds under
 * its mutex: installed_, running_ and fault_. The service manager and the services it opens keep a
 * reference to the host and change those flags under the same lock. Starting the service is what
 * lets openDevice hand out the NT device, while the 9x device depends only on the simulated OS
 * kind. The system folder is made lazily in a fresh temporary folder when none was given, and
 * installDriverFile checks its source before asking for that folder.
 */
#include "platform/sim/sim_drivers.h"

#include <stdlib.h>

#include "platform/common/driver_file_copy.h"
#include "platform/common/port_driver_device.h"

namespace velmar::platform::sim {

class SimService final : public Service {
 public:
  explicit SimService(SimDriverHost& host) : host_(host) {}

  bool start() override {
    std::lock_guard lock(host_.mutex_);
    // A start under the StartFails fault fails, and so does a second start while the service
    // already runs.
    if (host_.fault_ == ServiceFault::StartFails || host_.running_) return false;
    host_.running_ = true;
    return true;
  }

  bool stop() override {
    std::lock_guard lock(host_.mutex_);
    if (!host_.running_) return false;
    host_.running_ = false;
    return true;
  }

 private:
  SimDriverHost& host_;
};

class SimServiceManager final : public ServiceManager {
 public:
  explicit SimServiceManager(SimDriverHost& host) : host_(host) {}

  std::unique_ptr<Service> openService(std::string_view name) override {
    std::lock_guard lock(host_.mutex_);
    // Any other name gets no service, and so does the driver service while it is not installed,
    // which after setFault(Absent) lasts until createService succeeds.
    if (name != kDriverService || !host_.installed_) return nullptr;
    return std::make_unique<SimService>(host_);
  }

  bool createService(std::string_view name, std::string_view, std::string_view) override {
    std::lock_guard lock(host_.mutex_);
    // Creation succeeds only while the service is not installed, so with the default installed_ =
    // true it is refused.
    if (name != kDriverService || host_.installed_) return false;
    host_.installed_ = true;
    return true;
  }

 private:
  SimDriverHost& host_;
};

SimDriverHost::SimDriverHost(PortIo& ports, SettableOsVersion& os,
                             std::filesystem::path systemDirectory)
    : ports_(ports), os_(os), systemDirectory_(std::move(systemDirectory)) {}

std::unique_ptr<DriverDevice> SimDriverHost::openDevice(std::string_view name) {
  // The NT device is handed out only while the service runs, checked under the lock so that a
  // concurrent stop is seen.
  if (name == kNtDriverDevice) {
    std::lock_guard lock(mutex_);
    return running_ ? makePortDriverDevice(ports_, false) : nullptr;
  }
  if (name == k9xDriverDevice && os_.kind() == OsKind::Windows9x) {
    return makePortDriverDevice(ports_, true);
  }
  return nullptr;
}

ServiceManagerOpen SimDriverHost::openServiceManager(ServiceManagerAccess access) {
  std::lock_guard lock(mutex_);
  // Only Full access is refused, and it comes back as a null manager with the flag set; every
  // other request gets a manager with the flag clear.
  if (access == ServiceManagerAccess::Full && fault_ == ServiceFault::AccessDenied) {
    return {nullptr, true};
  }
  return {std::make_unique<SimServiceManager>(*this), false};
}

std::string SimDriverHost::systemDirectory() {
  std::lock_guard lock(mutex_);
  std::error_code error;
  // The folder is made once, and later calls reuse systemDirectory_; if mkdtemp fails the path
  // stays empty, so the next call tries again.
  if (systemDirectory_.empty()) {
    // A name no one can foresee, made by this process alone.
    std::string folder = (std::filesystem::temp_directory_path(error) / "velmar-sim-XXXXXX");
    // mkdtemp rewrites the XXXXXX in place, so it must be given the string's own writable buffer.
    if (::mkdtemp(folder.data()) == nullptr) return {};
    systemDirectory_ = std::filesystem::path(folder) / "system";
  }
  // This runs on every call, and errors are only collected in `error`, so Drivers exists before
  // any copy.
  std::filesystem::create_directories(systemDirectory_ / "Drivers", error);
  return systemDirectory_.string();
}

DriverFileCopy SimDriverHost::installDriverFile(const std::filesystem::path& source,
                                                std::string_view name) {
  // The temporary system folder is made only for a copy that can take place.
  std::error_code error;
  // symlink_status does not follow links, so a symbolic link counts as no source.
  if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(source, error))) {
    return DriverFileCopy::NoSource;
  }
  const std::filesystem::path system = systemDirectory();
  // An empty result means the temporary folder could not be made.
  if (system.empty()) return DriverFileCopy::Failed;
  return copyDriverFile(source, system / "Drivers", name);
}

void SimDriverHost::setFault(ServiceFault fault) {
  std::lock_guard lock(mutex_);
  fault_ = fault;
  // Every fault except Absent leaves the service installed; Absent also stops it, and going back
  // to None reinstalls it but does not restart it.
  installed_ = fault != ServiceFault::Absent;
  if (!installed_) running_ = false;
}

bool SimDriverHost::running() {
  std::lock_guard lock(mutex_);
  return running_;
}

}  // namespace velmar::platform::sim
