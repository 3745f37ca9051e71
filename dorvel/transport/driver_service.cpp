/*
 * Starts, stops and installs the "kbdorvel" driver service through the platform's service manager.
 * Start and stop share one path, which asks for full access first and falls back to read-only
 * access only when full access is refused.
 */
#include "dorvel/transport/driver_service.h"

#include <filesystem>

#include "platform/platform.h"

namespace velmar::dorvel {
namespace {

using platform::ServiceManagerAccess;

enum class Control { Start, Stop };

// With full access, a missing service gives 1, a working control gives 0 and a failed one 3. With
// read-only access, a missing manager or service gives 1, a working control also 1, and a failed
// one 4.
int controlService(Control control) {
  auto act = [control](platform::Service& service) {
    return control == Control::Start ? service.start() : service.stop();
  };
  platform::ServiceManagerOpen full =
      platform::drivers().openServiceManager(ServiceManagerAccess::Full);
  if (full.manager) {
    auto service = full.manager->openService(platform::kDriverService);
    if (!service) return 1;
    return act(*service) ? 0 : 3;
  }
  // Any failure to open the manager other than a refusal ends here at 1, with no read-only retry.
  if (!full.accessDenied) return 1;
  platform::ServiceManagerOpen reduced =
      platform::drivers().openServiceManager(ServiceManagerAccess::ReadOnly);
  if (!reduced.manager) return 1;
  auto service = reduced.manager->openService(platform::kDriverService);
  if (!service) return 1;
  return act(*service) ? 1 : 4;
}

}  // namespace

int StartDriverService() {
  return controlService(Control::Start);
}

int StopDriverService() {
  return controlService(Control::Stop);
}

int InstallDriverService() {
  std::error_code error;
  const std::filesystem::path source = std::filesystem::current_path(error) / "kbdorvel.sys";
  if (error) return -1;
  switch (platform::drivers().installDriverFile(source, "kbdorvel.sys")) {
    case platform::DriverFileCopy::Copied:
      break;
    case platform::DriverFileCopy::NoSource:
      return -1;
    case platform::DriverFileCopy::Failed:
      return -2;
  }
  platform::ServiceManagerOpen full =
      platform::drivers().openServiceManager(ServiceManagerAccess::Full);
  // The result of createService is not checked, so an existing service still returns 0.
  if (!full.manager) return full.accessDenied ? 5 : 0;
  full.manager->createService(platform::kDriverService, "kbdorvel",
                              "System32\\Drivers\\kbdorvel.sys");
  return 0;
}

}  // namespace velmar::dorvel
