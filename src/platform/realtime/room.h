#pragma once

#include "platform/realtime/net_value.h"
#include "platform/realtime/room_error.h"

/// Held as `RoomPlayerPtr`, and changed through `RoomClient`.
struct RoomPlayer {
    int number = -1; ///< From 1 and never reused within a room; -1 offline and before the first room.
    bool isLocal = false;
    std::string userId;
    std::string nickname; ///< May be empty at first and arrive later.
    NetProperties properties;
};

/// The current room, or an entry of the lobby's list, which has only the lobby-visible properties.
struct RoomInfo {
    std::string name;
    int playerCount = 0;
    int maxPlayers = 0; ///< 0 for no limit.
    bool visible = true;
    bool open = true;
    NetProperties properties;
};

struct RoomOptions {
    int maxPlayers = 0; ///< Up to 255; 0 for no limit.
    bool visible = true;
    bool open = true;
    /// A text under "Password" locks the room. The service keeps it, and everybody reads "*" in its place.
    NetProperties properties;
    std::vector<std::string> lobbyKeys;
    /// When not empty, a listed, open room whose properties hold these values and that takes this client is joined
    /// instead, if there is one: the fullest of them. So two who ask at the same moment share one room.
    NetProperties joinLike;
    /// User ids for whom places are held while this client is in the room. They need no password.
    std::vector<std::string> expectedUsers;
};

struct JoinOptions {
    std::string password;
    std::vector<std::string> expectedUsers;
};

struct FriendLocation {
    std::string userId;
    bool online = false;
    bool inRoom = false;
    std::string room;
};
