#pragma once

#include <filesystem>

// Gives a keyboard port taken from atkbd back when the process that took it ends: at normal
// exit and on a signal whose default action ends it, where nothing but a write to the port's
// drvctl file is safe. A forked child's end, or a signal the program handles itself, gives
// nothing back.
namespace velmar::platform::native {

// Remembers the port's drvctl file; the first call also installs the exit and signal handlers.
void armKeyboardRestore(const std::filesystem::path& driverControl);

// Forgets the port; true when it was remembered, so that the caller gives it back itself and
// a signal arriving meanwhile does not do it twice.
bool disarmKeyboardRestore();

}  // namespace velmar::platform::native
