#pragma once

#include "platform/base/date_time.h"
#include "platform/base/json.h"

#include <array>

/// The player's state at the key chests: the user field "Chests".
struct ChestData {
    int myKeys = 0;
    int rolls = 0;
    DateTime dateLastKey{2000, 1, 1, 1, 1, 1};
    int lastPrize = 0;
    std::array<std::array<int, 22>, 3> history{}; ///< By chest, then by kind of prize.

    /// What `Save` writes to the preferences (see game/player_data/stored_form.h).
    static constexpr char STORED_FORM[] =
        R"({"myKeys":0, "rolls":0, "dateLastKey":"date", "lastPrize":0, "history":[[0]]})";

    static ChestData FromPrefs();
    /// Into the preferences and to the server.
    void Save() const;

    Json GetJson() const;
    void SetFromJson(const Json& node);
};
