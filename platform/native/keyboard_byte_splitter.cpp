/*
 * Sorts bytes read from a keyboard port into scancodes and answers to commands. sent() sets which
 * acknowledgement is awaited. take() follows the identify and reset replies through that state
 * while keeping a set of held keys, so a byte equal to an answer code counts as a release when its
 * key is held.
 */
#include "platform/native/keyboard_byte_splitter.h"

#include "platform/native/set1_scan_codes.h"

namespace velmar::platform::native {
namespace {

constexpr std::uint8_t kIdentify = 0xF2;
constexpr std::uint8_t kReset = 0xFF;

constexpr std::uint8_t kAcknowledge = 0xFA;
constexpr std::uint8_t kResend = 0xFE;
constexpr std::uint8_t kEcho = 0xEE;
constexpr std::uint8_t kSelfTestPassed = 0xAA;
constexpr std::uint8_t kSelfTestFailed = 0xFC;
constexpr std::uint8_t kIdentityKeyboard = 0xAB;
constexpr std::uint8_t kIdentityOther = 0xAC;

}  // namespace

// Any other command drops a wait still pending for identify or reset.
void KeyboardByteSplitter::sent(std::uint8_t byte) {
  awaited_ = byte == kIdentify ? Awaited::IdentifyAck
             : byte == kReset  ? Awaited::ResetAck
                               : Awaited::Nothing;
}

KeyboardByteSplitter::Kind KeyboardByteSplitter::take(std::uint8_t byte) {
  // Bytes after a prefix are scancodes whatever their value, and they are not tracked as held
  // keys.
  if (prefixedBytesDue_ > 0) {
    --prefixedBytesDue_;
    return Kind::Scancode;
  }
  switch (awaited_) {
    case Awaited::IdentityFirst:
      awaited_ = Awaited::Nothing;
      // A keyboard without an identity says nothing more; the byte is then a key's.
      if (byte == kIdentityKeyboard || byte == kIdentityOther) {
        awaited_ = Awaited::IdentitySecond;
        return Kind::Answer;
      }
      break;
    case Awaited::IdentitySecond:
      awaited_ = Awaited::Nothing;
      return Kind::Answer;
    case Awaited::ResetResult:
      if (byte == kSelfTestPassed || byte == kSelfTestFailed) {
        awaited_ = Awaited::Nothing;
        down_.reset();
        return Kind::Answer;
      }
      // Until the self-test result arrives, the state stays ResetResult and other bytes go on as
      // keys.
      break;
    default:
      break;
  }
  if (byte == kExtendedPrefix || byte == kPausePrefix) {
    prefixedBytesDue_ = byte == kExtendedPrefix ? 1 : 2;
    return Kind::Scancode;
  }
  if (byte == kAcknowledge || byte == kResend || byte == kEcho || byte == kSelfTestPassed)
    return answerOrBreak(byte);
  down_.set(byte & ~kBreakBit, (byte & kBreakBit) == 0);
  return Kind::Scancode;
}

KeyboardByteSplitter::Kind KeyboardByteSplitter::answerOrBreak(std::uint8_t byte) {
  const std::size_t key = byte & ~kBreakBit;
  if (down_.test(key)) {
    down_.reset(key);
    return Kind::Scancode;
  }
  if (byte == kAcknowledge) {
    // Only an acknowledgement advances the wait: after sent(kIdentify), kAcknowledge moves to
    // IdentityFirst, and a following kIdentityKeyboard moves to IdentitySecond.
    if (awaited_ == Awaited::IdentifyAck) awaited_ = Awaited::IdentityFirst;
    if (awaited_ == Awaited::ResetAck) awaited_ = Awaited::ResetResult;
  }
  return Kind::Answer;
}

}  // namespace velmar::platform::native
