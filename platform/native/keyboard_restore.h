#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

// Gives a keyboard port taken from atkbd back when the process that took it ends: at normal
// exit and on a signal whose default action ends it, where nothing but a write to the port's
// drvctl file (and one byte to its raw node before, with its answer awaited) is safe. A forked
// child's end, or a signal the program handles itself, gives nothing back.
namespace velmar::platform::native {

// Remembers the port's drvctl file; the first call also installs the exit and signal handlers.
void armKeyboardRestore(const std::filesystem::path& driverControl);

// The byte the keyboard gets through the port's open raw node before atkbd has it back (one
// that takes it out of display data, where atkbd's probe would be written on the display).
void rememberFarewell(int node, std::optional<std::uint8_t> byte);

// Forgets the port; true when it was remembered, so that the caller gives it back itself and
// a signal arriving meanwhile does not do it twice.
bool disarmKeyboardRestore();

}  // namespace velmar::platform::native
