#include "game/core/time/server_date_time.h"

#include "game/core/events.h"
#include "game/data_layer/crypt_rc4.h"
#include "game/data_layer/transport_settings.h"
#include "game/player_data/transfer_controller.h"
#include "platform/base/numbers.h"

std::optional<DateTime> GetServerDateTime::TryParseDateTimeSQL(std::string_view text)
{
    return DateTime::TryParse(text, FORMAT_DATE_SQL);
}

bool GetServerDateTime::IsNextDay(DateTime compareWith) { return (dtm - compareWith).Days() >= 1; }

void GetServerDateTime::ForceServerTime(Callback<> onFail)
{
    _inited = true;
    _uri = Transport::Settings::Go::WebHost() + "timed";
    Run(GetTimeSync(std::move(onFail)));
}

Routine GetServerDateTime::GetTimeSync(Callback<> onFail)
{
    constexpr int attempts = 50;
    if (_uri.empty())
        co_return;

    std::string answer;
    co_await DataTransfer::TransferController::RequestGet(
        _uri, {this, [&answer](const std::string& body) { answer = body; }}, {}, attempts);
    try {
        dtm = ParseDateTimeSQL(Transport::CryptRC4::Decrypt(answer));
    } catch (const FormatError&) {
        Log::Warning("the server gave no readable time");
        onFail();
        co_return;
    }
    Events::ServerTimeReceived();
}

void GetServerDateTime::OnUpdate()
{
    if (!_inited)
        return;
    counter += Time::RealDelta();
    if (counter > 1) {
        dtm = dtm.AddSeconds(std::exchange(counter, 0.f));
        time = DateForSQL();
    }
}

void GetServerDateTime::OnFocus(bool focused)
{
    if (focused)
        Run(GetTimeSync({}));
}
