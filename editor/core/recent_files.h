#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace lavrix {

// How many layouts "Arquivos recentes" keeps.
inline constexpr std::size_t kRecentFileCount = 5;

// The list with the path in front, once, and at most kRecentFileCount entries.
std::vector<std::string> WithRecentFile(std::vector<std::string> recent, const std::string& path);

// The list without the path.
std::vector<std::string> WithoutRecentFile(std::vector<std::string> recent,
                                           const std::string& path);

}  // namespace lavrix
