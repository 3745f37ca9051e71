#pragma once

#include <string_view>

namespace lavrix {

// A keyboard of the family is on the USB bus, but this user may not open it: the one remedy,
// for every place that tells it.
inline constexpr std::string_view kUsbWithoutPermission =
    "Teclado USB encontrado, mas sem permissão: instale a regra do udev "
    "60-velmar-keyboards.rules e conecte o teclado de novo, ou inclua o usuário no grupo velmar "
    "(veja o manual).";

}  // namespace lavrix
