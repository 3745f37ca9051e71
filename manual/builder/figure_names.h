#pragma once

#include <array>
#include <string_view>

namespace lavrix::manual {

// The windows the manual shows, by the name a chapter's figure directive gives.
inline constexpr std::array<std::string_view, 8> kFigureNames{
    "janela-principal", "inicio",        "opcoes",   "importar", "sobre",
    "legenda",          "teste-teclado", "gravacao",
};

}  // namespace lavrix::manual
