#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

#include "core/varno_calls.h"

namespace lavrix::manual {

// Varno as the editor calls it, taking the window's picture at the first block the progress bar
// has passed its middle: the write as the user sees it.
class PictureTakingVarno final : public VarnoCalls {
 public:
  explicit PictureTakingVarno(VarnoCalls& varno) : varno_(varno) {}

  void Watch(QWidget& window) { window_ = &window; }
  const QImage& Picture() const { return picture_; }

  VarnoCall OpenVarno() override { return varno_.OpenVarno(); }
  VarnoCall CloseVarno() override { return varno_.CloseVarno(); }
  VarnoCall IniciaGravacao() override { return varno_.IniciaGravacao(); }
  VarnoCall GravaBloco512(std::int32_t page, std::int32_t address, std::int32_t code1,
                          std::int32_t code2, std::int32_t code3, std::int32_t code4) override;
  VarnoCall GravaBloco256(std::int32_t address, std::int32_t code1, std::int32_t code2,
                          std::int32_t code3, std::int32_t code4) override;
  VarnoCall TerminaGravacao() override { return varno_.TerminaGravacao(); }
  VarnoCall ResultadoGravacao(std::int32_t& reached) override {
    return varno_.ResultadoGravacao(reached);
  }
  VarnoCall DelayAdj(std::int16_t delay) override { return varno_.DelayAdj(delay); }

 private:
  void TakeAtHalfway();

  VarnoCalls& varno_;
  QPointer<QWidget> window_;
  QImage picture_;
};

}  // namespace lavrix::manual
