#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace lavrix::cli {

// The SHA-256 of the bytes, as 64 lowercase hex digits (what sha256sum prints).
std::string Sha256Hex(std::span<const std::uint8_t> bytes);

}  // namespace lavrix::cli
