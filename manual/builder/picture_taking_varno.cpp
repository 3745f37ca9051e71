/*
 * Passes each block write through to the wrapped Varno. Before each call it checks whether the
 * watched window's progress bar has reached its midpoint, and keeps only the first image taken at
 * that point.
 */
#include "picture_taking_varno.h"

#include <QProgressBar>

namespace lavrix::manual {

VarnoCall PictureTakingVarno::GravaBloco512(std::int32_t page, std::int32_t address,
                                            std::int32_t code1, std::int32_t code2,
                                            std::int32_t code3, std::int32_t code4) {
  TakeAtHalfway();
  return varno_.GravaBloco512(page, address, code1, code2, code3, code4);
}

VarnoCall PictureTakingVarno::GravaBloco256(std::int32_t address, std::int32_t code1,
                                            std::int32_t code2, std::int32_t code3,
                                            std::int32_t code4) {
  TakeAtHalfway();
  return varno_.GravaBloco256(address, code1, code2, code3, code4);
}

void PictureTakingVarno::TakeAtHalfway() {
  if (!window_ || !picture_.isNull()) return;
  const auto* bar = window_->findChild<QProgressBar*>("ProgressBar1");
  // Tests the midpoint without dividing. With a range of 0 to 100, a value of 50 passes, since
  // 2*50 >= 0+100, and a value of 49 does not.
  if (bar && 2 * bar->value() >= bar->minimum() + bar->maximum()) {
    picture_ = window_->grab().toImage();
  }
}

}  // namespace lavrix::manual
