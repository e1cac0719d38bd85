#pragma once

#include "platform/base/log.h"
#include "platform/scene/event.h"

#include <string>

/// Stands in for the script of the web page round a browser edition. The page calls back through components' actions.
namespace PageBridge {

/// A function's name and its argument. Without a page nobody listens.
inline Event<const std::string&, const std::string&> onCall;

/// The log shows each call, as the page would receive it.
inline void Call(const std::string& function, const std::string& argument = {})
{
    Log::Info("page: {}({})", function, argument);
    onCall.Raise(function, argument);
}

} // namespace PageBridge
