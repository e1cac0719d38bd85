#include "game/social/news/news_controller.h"

#include "game/data_layer/transport_settings.h"
#include "platform/storage/preferences.h"

#include <algorithm>

namespace {

constexpr char PREFS_HISTORY_VIEWED[] = "NewsViewed";

using Ids = std::vector<std::int16_t>;

} // namespace

void NewsController::LoadMessages()
{
    const auto keep = [](const auto& answer) {
        if (answer.IsError())
            return;
        News = answer.Items;
        HasArrived = true;
        GetLastNews();
    };
    DAL::Common::NewsAPI::GetNewsForLang(Transport::Settings::MyLanguage()).Subscribe({Tracked::Process(), keep});
}

void NewsController::GetLastNews()
{
    const Ids seen = TryFromJson<Ids>(Preferences::GetString(PREFS_HISTORY_VIEWED)).value_or(Ids());
    ShowAlertNews = static_cast<int>(
        std::ranges::count_if(News, [&](const auto& item) { return std::ranges::count(seen, item.Id) == 0; }));
    onCountChanged.Raise();
}

void NewsController::SetLastNews()
{
    Ids seen;
    for (const auto& item : News)
        seen.push_back(item.Id);
    Preferences::SetString(PREFS_HISTORY_VIEWED, ToJson(seen));
    GetLastNews();
}
