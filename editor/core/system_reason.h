#pragma once

#include <string>
#include <string_view>

namespace lavrix {

// Why the system refused a file operation, as the user reads it: Portuguese for the common
// causes (not found, permission, a folder, disk full, read-only, too big), the system's own text
// for the rest. `error` is an errno value.
std::string SystemReason(int error);

// The same for a failure known only by the system's text for it, as Qt passes it on: the
// Portuguese reason when it is the text of a common cause, else the text itself.
std::string SystemReasonOfText(std::string_view systemText);

}  // namespace lavrix
