#pragma once

#include "game/data_layer/api/news_api.h"

/// The news of the player's store and language.
// TODO(social): make it the component that also counts the unseen news.
class NewsController {
public:
    /// Asks the server, and returns at once.
    static void LoadMessages();

    static inline std::vector<Tessarin::Common::News::News> News;
    static inline bool HasArrived = false; ///< `News` holds an answer.
};
