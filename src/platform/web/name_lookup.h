#pragma once

#include "platform/web/cancellation.h"

#include <string>
#include <vector>

/// The numeric addresses of a host. Blocks, on any thread, for at most ten seconds; the list is empty when the
/// name is unknown, the time ran out or the lookup was cancelled.
std::vector<std::string> LookUpHost(const std::string& host, const Cancellation* cancellation = nullptr);
