/*
 * Keeps the game's clock on the server's time: GetTimeSync requests the time, deciphers it and
 * parses it into dtm, and OnUpdate moves dtm on with real time between requests. ForceServerTime
 * has to come first, as it sets the address and the flag without which neither does anything. A
 * failed fetch leaves dtm as it was.
 */
#include "game/core/time/server_date_time.h"

#include "game/core/events.h"
#include "game/data_layer/crypt_rc4.h"
#include "game/data_layer/transport_settings.h"
#include "game/player_data/transfer_controller.h"
#include "platform/base/json.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"

#include <algorithm>

namespace {

/// Why there is no time, for a person: the deciphered text where it is one, else the answer itself.
std::string DescribeAnswer(const std::optional<std::string>& answer)
{
    constexpr std::size_t longest = 60;
    const auto quoted = [](std::string text) {
        return Json(text.size() > longest ? text.substr(0, longest) + "..." : text).ToCompactString();
    };
    if (!answer)
        return "The server's clock did not answer.";
    if (Trim(*answer).empty())
        return "The server's clock answered nothing, where its time was due.";
    try {
        const std::string deciphered = Transport::CryptRC4::Decrypt(*answer);
        // Bytes outside printable ASCII mean that the deciphering gave no readable text, so the
        // raw answer is quoted instead.
        if (std::ranges::all_of(deciphered, [](char c) { return c >= ' ' && c <= '~'; }))
            return "The server's clock answered " + quoted(deciphered) + ", which is no time.";
    } catch (const FormatError&) {
    }
    return "The server's clock answered " + quoted(*answer) + ", which does not decipher to a text.";
}

} // namespace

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
    // Focus can return before ForceServerTime has set the address; the routine then ends without
    // calling onFail.
    if (_uri.empty())
        co_return;

    std::optional<std::string> answer;
    co_await DataTransfer::TransferController::RequestGet(
        _uri, {this, [&answer](const std::string& body) { answer = body; }}, {}, attempts);
    try {
        // No answer becomes an empty text, which is no date and so ends in the same branch as a
        // malformed one.
        dtm = ParseDateTimeSQL(Transport::CryptRC4::Decrypt(answer.value_or("")));
    } catch (const FormatError&) {
        Log::Warning("{}", DescribeAnswer(answer));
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
        // The whole sum is added, not one second, so nothing is lost: frames of 0.7 and 0.4 move
        // the clock by 1.1.
        dtm = dtm.AddSeconds(std::exchange(counter, 0.f));
        time = DateForSQL();
    }
}

void GetServerDateTime::OnFocus(bool focused)
{
    if (focused)
        Run(GetTimeSync({}));
}
