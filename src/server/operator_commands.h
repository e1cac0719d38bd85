#pragma once

#include <string>
#include <string_view>

namespace server {

class Backend;
class WebListener;

/// Runs one line of the operator, on the listener's thread. The result is the command's output, if any, and then the
/// line "ok" or "error: why"; every line of it is ended.
std::string RunOperatorCommand(Backend& backend, WebListener& listener, std::string_view line);

} // namespace server
