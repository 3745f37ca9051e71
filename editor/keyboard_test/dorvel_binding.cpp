/*
 * Implements DorvelCalls by looking up each export of dorvel_32 by name in a LazyLibrary and
 * calling it with the given arguments. Every public method forwards to Call, for exports with a
 * result, or to CallVoid, for those without. Both return nullopt when the lookup yields no
 * function. Exports that write through a pointer (GetMCRBuf, GetMCRMsg, ReadOpKey) get a local
 * buffer, whose content is returned after the call.
 */
#include "keyboard_test/dorvel_binding.h"

#include <array>

namespace lavrix {

// Only the library's name and the address it is sought beside are given here; lookups happen in
// Call and CallVoid.
DorvelBinding::DorvelBinding(const void* besideAddress) : library_("dorvel_32", besideAddress) {}

template <typename Result, typename... Args>
std::optional<Result> DorvelBinding::Call(std::string_view entryName, Args... args) {
  Result (*entry)(Args...) = nullptr;
  {
    // The mutex covers only the lookup. The export itself runs unlocked, so a long call on one
    // thread does not hold up lookups from the other.
    std::lock_guard lock(mutex_);
    entry = library_.Function<Result(Args...)>(entryName);
  }
  if (!entry) return std::nullopt;
  // The entry pointer's type is built from Result and the deduced argument types. Each forward
  // must therefore pass exactly the types the export takes, for example text.c_str() as const
  // char* for DispStr.
  return entry(args...);
}

template <typename... Args>
std::optional<bool> DorvelBinding::CallVoid(std::string_view entryName, Args... args) {
  void (*entry)(Args...) = nullptr;
  {
    std::lock_guard lock(mutex_);
    entry = library_.Function<void(Args...)>(entryName);
  }
  if (!entry) return std::nullopt;
  entry(args...);
  return true;
}

std::optional<std::int32_t> DorvelBinding::OpenDorvel() {
  return Call<std::int32_t>("OpenDorvel");
}
std::optional<std::uint32_t> DorvelBinding::CloseDorvel() {
  return Call<std::uint32_t>("CloseDorvel");
}
std::optional<std::uint8_t> DorvelBinding::IsDorvelUsbOn() {
  return Call<std::uint8_t>("IsDorvelUsbOn");
}
std::optional<std::int32_t> DorvelBinding::TxKbd(std::int32_t byte) {
  return Call<std::int32_t>("TxKbd", byte);
}
std::optional<std::int32_t> DorvelBinding::DispStr(const std::string& text) {
  return Call<std::int32_t>("DispStr", text.c_str());
}
std::optional<bool> DorvelBinding::GoToXY(std::int32_t x, std::int32_t y) {
  return CallVoid("GoToXY", x, y);
}
std::optional<bool> DorvelBinding::FormFeed() {
  return CallVoid("FormFeed");
}
std::optional<std::int32_t> DorvelBinding::LcdSetBright(std::int32_t level) {
  return Call<std::int32_t>("LcdSetBright", level);
}
std::optional<bool> DorvelBinding::ModoCursor(std::int32_t mode) {
  return CallVoid("ModoCursor", mode);
}
std::optional<bool> DorvelBinding::BeepOn(std::int32_t on) {
  return CallVoid("BeepOn", on);
}
std::optional<bool> DorvelBinding::BeepKeyOn(std::int32_t on) {
  return CallVoid("BeepKeyOn", on);
}
std::optional<std::int32_t> DorvelBinding::KeyboardOnOff(std::int32_t on) {
  return Call<std::int32_t>("KeyboardOnOff", on);
}
std::optional<std::int32_t> DorvelBinding::AutoRepeatOnOff(std::int32_t on) {
  return Call<std::int32_t>("AutoRepeatOnOff", on);
}
std::optional<std::int32_t> DorvelBinding::ShowFirmCheckSum(std::int32_t on) {
  return Call<std::int32_t>("ShowFirmCheckSum", on);
}
std::optional<bool> DorvelBinding::Reset() {
  return CallVoid("Reset");
}
std::optional<bool> DorvelBinding::SetNumL(std::int32_t on) {
  return CallVoid("SetNumL", on);
}
std::optional<bool> DorvelBinding::SetCapsL(std::int32_t on) {
  return CallVoid("SetCapsL", on);
}
std::optional<bool> DorvelBinding::SetCard(std::int32_t on) {
  return CallVoid("SetCard", on);
}
std::optional<std::int32_t> DorvelBinding::CardTrackOnOff(std::int32_t on, std::int32_t track) {
  return Call<std::int32_t>("CardTrackOnOff", on, track);
}
std::optional<std::string> DorvelBinding::GetMCRBuf() {
  // The library copies up to 400 bytes, its terminating 0 included.
  std::array<std::uint8_t, 401> buffer{};
  // The zero-filled buffer has one byte past the 400 the library may write, so the string built
  // below always finds a terminating 0.
  if (!CallVoid("GetMCRBuf", buffer.data())) return std::nullopt;
  return std::string(reinterpret_cast<const char*>(buffer.data()));
}
std::optional<std::uint32_t> DorvelBinding::GetMCRMsg() {
  std::uint32_t message = 0;
  // A missing export gives nullopt rather than the untouched 0 in message, which callers could not
  // tell from a real result.
  if (!CallVoid("GetMCRMsg", &message)) return std::nullopt;
  return message;
}
std::optional<bool> DorvelBinding::SetEcho(std::int32_t on, std::int32_t mask) {
  return CallVoid("SetEcho", on, mask);
}
std::optional<bool> DorvelBinding::SetOpKey(std::int32_t on) {
  return CallVoid("SetOpKey", on);
}
std::optional<std::uint8_t> DorvelBinding::ReadOpKey() {
  std::uint8_t key = 0;
  if (!CallVoid("ReadOpKey", &key)) return std::nullopt;
  return key;
}

}  // namespace lavrix
