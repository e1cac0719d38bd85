#pragma once

#include <string>
#include <string_view>

class Currency;

namespace PropManager {

/// Shows the text in the scene's banner, if it has one, for `time` real seconds. It replaces the last message.
void SendGlobalMessage(std::string_view text, float time = 3);
/// Tells the currency displays of a change by `value`.
void SendChangeCurrency(Currency& currency, int value);

} // namespace PropManager
