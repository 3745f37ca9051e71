/*
 * Keeps the USB program image in VarnoState: it clears all of it or its first 200 bytes, stores
 * four-code blocks into it and copies it out, each under VarnoLock.
 */
#include "varno/program_image.h"

#include <algorithm>

#include "platform/platform.h"
#include "platform/virtual_keys.h"

namespace velmar::varno {
namespace {

constexpr std::size_t kClearedBytes = 200;
constexpr std::uint8_t kMarkKey = 0x59;  // Y

}  // namespace

void ClearImageStart() {
  VarnoState& varno = state();
  std::lock_guard lock(varno.VarnoLock);
  std::fill_n(varno.ProgramImage.begin(), kClearedBytes, 0);
}

void ClearImage() {
  VarnoState& varno = state();
  std::lock_guard lock(varno.VarnoLock);
  varno.ProgramImage.fill(0);
}

void StoreBlock(std::uint32_t offset, const BlockCodes& codes) {
  VarnoState& varno = state();
  {
    std::lock_guard lock(varno.VarnoLock);
    if (offset == 0) std::fill_n(varno.ProgramImage.begin(), kClearedBytes, 0);
    for (std::size_t i = 0; i < codes.size(); ++i) {
      // Codes past the image's end are dropped one by one: at offset 510, codes 0 and 1 land in
      // bytes 510 and 511 and codes 2 and 3 are lost.
      if (offset < kImageSize - i) varno.ProgramImage[offset + i] = codes[i];
    }
  }
  // The key is injected after the lock's scope has closed, so VarnoLock is not held while the key
  // event is delivered.
  platform::keyboard().injectKey(kMarkKey, platform::keys::scanCodeOf(kMarkKey), 0);
}

std::array<std::uint8_t, kImageSize> ImageSnapshot() {
  VarnoState& varno = state();
  std::lock_guard lock(varno.VarnoLock);
  return varno.ProgramImage;
}

}  // namespace velmar::varno
