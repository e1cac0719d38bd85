#pragma once

// TODO(progression): everything; this is the call that matches make.
namespace WinCounter {

inline void IncWinsCounter() {}

} // namespace WinCounter
