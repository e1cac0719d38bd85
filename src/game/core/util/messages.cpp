/*
 * Forwards a text to the banner object and a currency change, wrapped as a price, to an event;
 * without a banner the text is dropped.
 */
#include "game/core/util/messages.h"

#include "game/core/events.h"
#include "game/shop/currency.h"
#include "game/ui/messages/global_message.h"

namespace PropManager {

void SendGlobalMessage(std::string_view text, float time)
{
    if (GlobalMessage::instance)
        GlobalMessage::instance->ShowMessage(std::string(text), time);
}

void SendChangeCurrency(Currency& currency, int value)
{
    Events::ChangeCurrencyEvent(Price::GetPrice(value, currency));
}

} // namespace PropManager
