#include "game/social/chat/app_chat_controller.h"
#include "game/social/chat/app_chat_sending_controller.h"
#include "game/social/leaderboards/leaderboard_controller.h"
#include "game/social/news/social_panel.h"

void RegisterSocialComponents(ComponentRegistry& registry)
{
    using namespace Assets::Scripts::ApplicationChat;
    registry.Add<AppChatController, AppChatSendingController, AppChatMessagesHandler, AppChatBanHandler>();
    registry.Add<SocialPanel, NewsSlot, LeaderboardPanel>();
}
