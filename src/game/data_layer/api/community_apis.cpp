#include "game/data_layer/api/friends_api.h"
#include "game/data_layer/api/news_api.h"
#include "game/data_layer/api/promo_api.h"
#include "game/data_layer/base_server_api.h"
#include "game/data_layer/route_path.h"
#include "game/data_layer/transport_settings.h"

namespace DAL::Common {

using namespace Base::BaseServerAPI;
using namespace Tessarin::Common;
using Friends::UserFriendStatResponse;
using NewsList = ListItemResponse<News::News>;

namespace {

template <class Enum>
std::string NumberOf(Enum value)
{
    return ToText(static_cast<int>(value));
}

Promo::PromoRequest RequestFor(const std::string& promoCode)
{
    Promo::PromoRequest request;
    request.promoCode = promoCode;
    return request;
}

} // namespace

IResponseHandler<Response> FriendsAPI::ShareConfirm()
{
    return CallServerAsync<Response>(RoutePath::Friend::ShareConfirm);
}

IResponseHandler<ListItemResponse<Friends::Friend>> FriendsAPI::GetFriendList()
{
    return CallServerAsync<ListItemResponse<Friends::Friend>>(RoutePath::Friend::List);
}

IResponseHandler<AloneFieldResponse<int>> FriendsAPI::GetInviteCount()
{
    return CallServerAsync<AloneFieldResponse<int>>(RoutePath::Friend::InviteCount);
}

IResponseHandler<Response> FriendsAPI::ClearAll() { return CallServerAsync<Response>(RoutePath::Friend::Clear); }

IResponseHandler<Response> FriendsAPI::FrendshipAct(std::int64_t friendId, Friends::FriendshipAct act)
{
    return CallServerAsync<Response>(RoutePath::Friend::Act, {{"act", NumberOf(act)}, {"friendId", ToText(friendId)}});
}

IResponseHandler<UserFriendStatResponse> FriendsAPI::GetFriendSpecInfo()
{
    return CallServerAsync<UserFriendStatResponse>(RoutePath::Friend::InfoStats);
}

IResponseHandler<BuyItemResponse<UserFriendStatResponse>> FriendsAPI::FriendSlot()
{
    return CallServerAsync<BuyItemResponse<UserFriendStatResponse>>(RoutePath::Inventory::BuyFriendSlot);
}

IResponseHandler<NewsList> NewsAPI::GetChannels()
{
    return ItemOperation<NewsList>(static_cast<int>(Transport::Settings::MyLanguage()), RoutePath::News::GetChannel);
}

IResponseHandler<NewsList> NewsAPI::GetNewsForLang(Language lang)
{
    return CallServerAsync<NewsList>(
        RoutePath::News::GetAlone, {{"store", NumberOf(Transport::Settings::MyStore())}, {"lang", NumberOf(lang)}});
}

IResponseHandler<NewsList> NewsAPI::GetPersonalNews(Language lang)
{
    return ItemOperation<NewsList>(static_cast<int>(lang), RoutePath::News::GetPersonalAlone);
}

IResponseHandler<ListItemResponse<News::NewsExpanded>> NewsAPI::GetNewsAll()
{
    return CallServerAsync<ListItemResponse<News::NewsExpanded>>(RoutePath::News::GetAll);
}

IResponseHandler<Promo::PromoResponse> PromoApi::GetPromoFL(const std::string& promoCode)
{
    return CallServerAsync<Promo::PromoResponse>(RoutePath::Promo, RequestFor(promoCode));
}

IResponseHandler<Promo::ChinaPromoResponse> PromoApi::GetPromoChina(const std::string& promoCode)
{
    return CallServerAsync<Promo::ChinaPromoResponse>(RoutePath::Demand::Promo, RequestFor(promoCode));
}

} // namespace DAL::Common
