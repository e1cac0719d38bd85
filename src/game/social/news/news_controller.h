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

    static inline std::vector<Tessarin::Common::News::News> News;
    static inline bool HasArrived = false; ///< `News` holds an answer.
    static inline int ShowAlertNews = 0;
    static inline Event<> onCountChanged;
};
