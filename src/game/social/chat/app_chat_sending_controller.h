#pragma once

#include "game/match/virtual_player.h"
#include "platform/realtime/network_view.h"

namespace Assets::Scripts::ApplicationChat {

class AppChatMessagesHandler;

/// Sends and receives the lines of a match's chat. Each receiver colours the names of kills and events for itself.
class AppChatSendingController final : public NetworkComponent {
public:
    /// Absent in a scene without a chat.
    static inline Ref<AppChatSendingController> Instance;

    /// Empty in a mode that has neither teams nor a fight of all against all.
    static std::string GetKillMessage(const VirtualPlayer& killer, const VirtualPlayer& target);
    /// The name without mark-up, blue for the reader's own team or for the reader, red for the others.
    static std::string GetColoredTextByTeam(const VirtualPlayer& player);
    static std::string GetColoredTextByPlayer(const VirtualPlayer& player);

    void Describe(Fields& fields) override;
    void DescribeCalls(RemoteCalls& calls) override;
    void OnCreate() override { Instance = this; }

    void Broadcast(const std::string& message);
    void BroadcastKillMessage(const RoomPlayerPtr& killer, const RoomPlayerPtr& target);
    void BroadcastOfflineKillMessage(const VirtualPlayer& killer, const VirtualPlayer& target);
    /// `key` is that of the text that follows the player's name.
    void BroadcastPlayerEventMessage(const RoomPlayerPtr& player, const std::string& key);

private:
    void IncomingMessage(const std::string& message);
    void IncomingKillMessage(const RoomPlayerPtr& killer, const RoomPlayerPtr& target);
    void IncomingPlayerEventMessage(const RoomPlayerPtr& player, const std::string& key);

    Ref<AppChatMessagesHandler> _messagesHandler;
};

} // namespace Assets::Scripts::ApplicationChat
