#include "game/social/news/news_controller.h"

#include "game/data_layer/transport_settings.h"

void NewsController::LoadMessages()
{
    const auto keep = [](const auto& answer) {
        if (answer.IsError())
            return;
        News = answer.Items;
        HasArrived = true;
    };
    DAL::Common::NewsAPI::GetNewsForLang(Transport::Settings::MyLanguage()).Subscribe({Tracked::Process(), keep});
}
