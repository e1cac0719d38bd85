#pragma once

#include "platform/storage/preferences.h"

namespace GroupSystem {

enum class GroupState { SOLO, GROUP_LEADER, GROUP_MEMBER };

/// The player's squad.
// TODO(social): forming squads, which needs the chat connection. Until then every player is alone.
class GroupController {
public:
    static GroupController& Instance()
    {
        static GroupController controller;
        return controller;
    }

    GroupState GetMyState() const { return GroupState::SOLO; }
    std::vector<std::string> GetMembersList() const { return {}; }
    std::vector<std::string> GetIdsForPhoton() const { return {}; }
    std::string GetLeaderID() const { return {}; }
    int GetHighestPlayerLevel() const { return Preferences::GetInt("Level"); }
    int GetStrongestPlayerRating() const { return 0; }
    void StartGame() {}
    void LeaderGoesGarage() {}
    void RemoveMyselfForAllClients() {}
};

} // namespace GroupSystem
