/*
 * Reads a chat record from its text and builds the coloured line for it, the nickname part serving
 * as the start of the full line.
 */
#include "game/social/chat/message_data.h"

#include "game/core/global_variables.h"
#include "game/social/chat/chat_customization.h"

namespace GlobalChat {

std::optional<MessageData> MessageData::Parse(std::string_view text)
{
    const Json json = Json::ParseOrNull(text);
    if (!json.IsObject())
        return std::nullopt;
    return TryFromJson<MessageData>(text);
}

std::string MessageData::GetFormattedNickname() const
{
    using Place = ChatCustomization::TextPlace;
    // A vipLevel of 4 passes the VIP flag for the name and 3 does not; the message text gets false
    // at either level.
    std::string text = ChatCustomization::GetColorText(userColorID, Place::NickName, IsVip());
    if (GlobalVariables::debug)
        text += ::ToText(userGame);
    return text + userNickName + ": ";
}

std::string MessageData::GetFormattedMessage() const
{
    using Place = ChatCustomization::TextPlace;
    return GetFormattedNickname() + ChatCustomization::GetColorText(userColorID, Place::TextMessage, false) + message;
}

} // namespace GlobalChat
