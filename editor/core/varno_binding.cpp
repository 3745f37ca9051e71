/*
 * Binds each Varno entry by name through LazyLibrary: every call loads the library on first use,
 * looks up the entry and reports whether the call ran. The function types below fix the argument
 * list each entry is called with; all return a 32-bit integer, which only ResultadoGravacao passes
 * back.
 */
#include "core/varno_binding.h"

namespace lavrix {
namespace {

using OpenVarnoEntry = std::int32_t();
using CloseVarnoEntry = std::int32_t();
using IniciaGravacaoEntry = std::int32_t();
using GravaBloco512Entry = std::int32_t(std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                        std::int32_t, std::int32_t);
using GravaBloco256Entry = std::int32_t(std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                        std::int32_t);
using TerminaGravacaoEntry = std::int32_t();
using ResultadoGravacaoEntry = std::int32_t();
using DelayAdjEntry = std::int32_t(std::int32_t);

}  // namespace

VarnoBinding::VarnoBinding(const void* besideAddress) : library_("Varno", besideAddress) {}

// Shared path of the entries whose result is dropped: a missing library or entry returns before
// any call, so nothing reaches the library and the caller learns which part was missing.
template <typename Function, typename... Args>
VarnoCall VarnoBinding::Call(std::string_view entryName, Args... args) {
  if (!library_.Load()) return VarnoCall::LibraryMissing;
  Function* entry = library_.Function<Function>(entryName);
  if (!entry) return VarnoCall::EntryMissing;
  // Results carry nothing the editor acts on.
  entry(args...);
  return VarnoCall::Done;
}

VarnoCall VarnoBinding::OpenVarno() {
  return Call<OpenVarnoEntry>("OpenVarno");
}

VarnoCall VarnoBinding::CloseVarno() {
  return Call<CloseVarnoEntry>("CloseVarno");
}

VarnoCall VarnoBinding::IniciaGravacao() {
  return Call<IniciaGravacaoEntry>("IniciaGravacao");
}

VarnoCall VarnoBinding::GravaBloco512(std::int32_t page, std::int32_t address, std::int32_t code1,
                                      std::int32_t code2, std::int32_t code3, std::int32_t code4) {
  return Call<GravaBloco512Entry>("GravaBloco512", page, address, code1, code2, code3, code4);
}

VarnoCall VarnoBinding::GravaBloco256(std::int32_t address, std::int32_t code1, std::int32_t code2,
                                      std::int32_t code3, std::int32_t code4) {
  return Call<GravaBloco256Entry>("GravaBloco256", address, code1, code2, code3, code4);
}

VarnoCall VarnoBinding::TerminaGravacao() {
  return Call<TerminaGravacaoEntry>("TerminaGravacao");
}

// Not routed through Call, because this entry's return value is what the caller needs; `reached`
// stays untouched unless the entry was found and called.
VarnoCall VarnoBinding::ResultadoGravacao(std::int32_t& reached) {
  if (!library_.Load()) return VarnoCall::LibraryMissing;
  auto* entry = library_.Function<ResultadoGravacaoEntry>("ResultadoGravacao");
  if (!entry) return VarnoCall::EntryMissing;
  reached = entry();
  return VarnoCall::Done;
}

VarnoCall VarnoBinding::DelayAdj(std::int16_t delay) {
  // The 16-bit delay is widened to the int32 argument the entry type declares, so 250 is passed as
  // 250.
  return Call<DelayAdjEntry>("DelayAdj", std::int32_t{delay});
}

}  // namespace lavrix
