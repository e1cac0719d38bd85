/*
 * Adds the social component types to a ComponentRegistry in one call, feature by feature: app
 * chat, news and leaderboards, global chat, friends and squads. GroupController is not among them,
 * since it is a plain class reached through its own Instance().
 */
#include "game/social/chat/app_chat_controller.h"
#include "game/social/chat/app_chat_sending_controller.h"
#include "game/social/chat/chat_controller.h"
#include "game/social/chat/chat_panel.h"
#include "game/social/chat/sticker_panel.h"
#include "game/social/friends/friends_panel.h"
#include "game/social/leaderboards/leaderboard_controller.h"
#include "game/social/news/social_panel.h"
#include "game/social/squads/group_ui.h"

void RegisterSocialComponents(ComponentRegistry& registry)
{
    using namespace Assets::Scripts::ApplicationChat;
    // The using directive above covers the app chat types; those of GlobalChat, FriendsSystem and
    // GroupSystem are spelled out.
    registry.Add<AppChatController, AppChatSendingController, AppChatMessagesHandler, AppChatBanHandler>();
    registry.Add<SocialPanel, NewsSlot, LeaderboardPanel>();
    registry.Add<GlobalChat::ChatController, GlobalChat::ChatStarter, GlobalChat::ChatPanel, GlobalChat::MessageUI,
        GlobalChat::NewMessageNotification, GlobalChat::StickerPanelUI, GlobalChat::StickerPanelButton>();
    registry.Add<FriendsSystem::FriendsPanel, FriendsSystem::FriendSlot, FriendsSystem::NewInviteIndicator,
        FriendsSystem::FriendsTools>();
    registry.Add<GroupSystem::GroupUI, GroupSystem::GroupMemberUI, GroupSystem::ActivateByGroup>();
}
