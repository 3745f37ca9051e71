#pragma once

#include <string_view>

#include "platform/platform.h"

namespace lavrix {

inline constexpr std::string_view kEditorTitle = "Lavrix Velmar";
inline constexpr std::string_view kProtectedTitle = "Arquivo Protegido";
inline constexpr std::string_view kSaveRefusedText = "Por favor entre a senha correta em opções";

// A message of the editor, through the platform's message boxes.
void ShowMessage(std::string_view text, std::string_view caption,
                 velmar::platform::MessageIcon icon);

}  // namespace lavrix
