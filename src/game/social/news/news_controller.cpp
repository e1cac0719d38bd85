/*
 * Fetches the news and counts those whose ids are not in the stored list of seen ones.
 * LoadMessages and SetLastNews both end in GetLastNews, which alone sets the count and tells the
 * listeners.
 */
#include "game/social/news/news_controller.h"

#include "game/data_layer/transport_settings.h"
#include "platform/scene/world.h"
#include "platform/storage/preferences.h"

#include <algorithm>

namespace {

constexpr char PREFS_HISTORY_VIEWED[] = "NewsViewed";

using Ids = std::vector<std::int16_t>;

struct Received final : System {
    std::vector<Tessarin::Common::News::News> news;
    bool arrived = false;
    int unseen = 0;
};

Received& State() { return World::Use<Received>(); }

} // namespace

std::vector<Tessarin::Common::News::News>& NewsController::News() { return State().news; }
bool& NewsController::HasArrived() { return State().arrived; }
int NewsController::ShowAlertNews() { return State().unseen; }

void NewsController::LoadMessages()
{
    const auto keep = [](const auto& answer) {
        // A failed answer leaves the earlier news, the flag and the count as they were.
        if (answer.IsError())
            return;
        State().news = answer.Items;
        State().arrived = true;
        GetLastNews();
    };
    // An answer that comes after the world has gone is for nobody.
    DAL::Common::NewsAPI::GetNewsForLang(Transport::Settings::MyLanguage()).Subscribe({&State(), keep});
}

void NewsController::GetLastNews()
{
    // Text that cannot be read as a list counts as nothing seen. With 3 and 5 stored and news 3, 5
    // and 8, the count is 1.
    const Ids seen = TryFromJson<Ids>(Preferences::GetString(PREFS_HISTORY_VIEWED)).value_or(Ids());
    State().unseen = static_cast<int>(
        std::ranges::count_if(News(), [&](const auto& item) { return std::ranges::count(seen, item.Id) == 0; }));
    onCountChanged.Raise();
}

void NewsController::SetLastNews()
{
    Ids seen;
    for (const auto& item : News())
        seen.push_back(item.Id);
    Preferences::SetString(PREFS_HISTORY_VIEWED, ToJson(seen));
    // Counts against the list just saved, which brings the count to 0.
    GetLastNews();
}
