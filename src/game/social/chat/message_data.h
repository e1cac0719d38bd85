#pragma once

#include "platform/base/record.h"

#include <optional>
#include <string>

namespace GlobalChat {

/// One record of the chat service, public or private. The one-letter names are what travels.
struct MessageData {
    /// The numbers travel.
    enum class Type {
        MESSAGE = 0,
        BAN = 1,
        INVITE_FRIEND = 2,
        ACCEPT_FRIEND = 3,
        DELETE_FRIEND = 4,
        INVITE_TO_GROUP = 5,
        ACCEPT_GROUP = 6,
        DELETE_GROUP_MEMBER = 7,
        START_GROUP_GAME = 8,
        ALREADY_IN_GROUP = 9,
        LEADER_GOES_GARAGE = 10,
        UPDATE_GROUP = 11,
        DECLINE_GROUP = 12,
        STICKER = 13,
    };

    std::string userNickName; ///< Without mark-up tags.
    std::string message; ///< The text, a sticker's id or a control message's data.
    int vipLevel = 0;
    Type type = Type::MESSAGE;
    int userLevel = 0; ///< Only on private records; 0 on public ones.
    int userColorID = 0;
    int userGame = 2;

    void Describe(RecordFields& fields)
    {
        fields.Add("n", userNickName).Add("m", message).Add("v", vipLevel).Add("t", type).Add("l", userLevel);
        fields.Add("k", userColorID).Add("g", userGame);
    }

    /// Empty for a text that is no record (also "null").
    static std::optional<MessageData> Parse(std::string_view text);
    std::string ToText() const { return ToJson(*this); }

    bool IsVip() const { return vipLevel > 3; }
    /// The name in the sender's colour, then ": ".
    std::string GetFormattedNickname() const;
    /// The name, then the text in the sender's colour.
    std::string GetFormattedMessage() const;
};

/// The same record with the long names under which private histories are stored.
struct StoredMessageData : MessageData {
    void Describe(RecordFields& fields)
    {
        fields.Add("userNickName", userNickName).Add("message", message).Add("vipLevel", vipLevel);
        fields.Add("type", type).Add("userLevel", userLevel).Add("userColorID", userColorID);
        fields.Add("userGame", userGame);
    }
};

/// A private message that nobody has shown yet, and a record of a stored private history.
struct CashedMessageData {
    std::string senderId;
    MessageData messageData;
    std::string channel; ///< In a stored history, the friend's id.

    /// The long names: only stored histories use this record.
    void Describe(RecordFields& fields)
    {
        StoredMessageData stored{messageData};
        fields.Add("senderId", senderId).Add("messageData", stored).Add("channel", channel);
        if (fields.IsReading())
            messageData = stored;
    }
};

} // namespace GlobalChat
