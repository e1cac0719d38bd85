#pragma once

#include "platform/base/date_time.h"

namespace server {

/// The date that the server tells its clients: UTC, plus what the operator added.
struct Clock {
    std::string Now() const { return (DateTime::UtcNow() + shift).ToString(); }

    TimeSpan shift;
};

} // namespace server
