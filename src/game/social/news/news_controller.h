#pragma once

#include "game/data_layer/api/news_api.h"

/// The news of the player's store and language.
class NewsController {
public:
    /// Asks the server, and returns at once.
    static void LoadMessages();
    /// Counts the news that the player has not seen.
    static void GetLastNews();
    /// Marks all of `News` as seen, and forgets the rest.
    static void SetLastNews();

    /// The last answer, which goes with the world.
    static std::vector<Tessarin::Common::News::News>& News();
    static bool& HasArrived(); ///< `News` holds an answer.
    static int ShowAlertNews();
    static inline Event<> onCountChanged;
};
