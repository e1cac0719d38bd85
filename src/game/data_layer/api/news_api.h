#pragma once

#include "game/data_layer/response_handler.h"

namespace Tessarin::Common::News {

enum class NewsType : std::uint8_t { Announcement = 1, Inner = 2, All = 3, Prize = 4, Video = 5 };

struct News {
    std::int16_t Id = 0;
    bool ActiveButton = false;
    std::string ButtonName;
    std::string ButtonLink;
    bool Active = false;
    bool ActivePicture = false;
    std::string PictureLink;
    std::string Note;
    Language Lang{};
    NewsType Type{};
    std::string Description;

    virtual void Describe(RecordFields& fields)
    {
        fields.Add("Id", Id).Add("ActiveButton", ActiveButton).Add("ButtonName", ButtonName);
        fields.Add("ButtonLink", ButtonLink).Add("Active", Active).Add("ActivePicture", ActivePicture);
        fields.Add("PictureLink", PictureLink).Add("Note", Note).Add("Lang", Lang).Add("Type", Type);
        fields.Add("Description", Description);
    }
    virtual ~News() = default;
};

struct NewsExpanded : News {
    std::vector<Store> Stores;

    void Describe(RecordFields& fields) override { News::Describe(fields.Add("Stores", Stores)); }
};

struct GroupRow {
    std::int16_t NewsID = 0;
    std::uint8_t StoreID = 0;

    void Describe(RecordFields& fields) { fields.Add("NewsID", NewsID).Add("StoreID", StoreID); }
};

struct NewsPrizeinfo {
    std::int64_t UserPrizeId = 0;
    std::int16_t PrizeId = 0;
    std::int16_t NewsId = 0;

    void Describe(RecordFields& fields)
    {
        fields.Add("UserPrizeId", UserPrizeId).Add("PrizeId", PrizeId).Add("NewsId", NewsId);
    }
};

struct NewsVideoChanell : SomeItem<std::int16_t> {
    std::string PictureLink;
    std::string ButtonLink;
    std::string Description;
    std::int16_t Order = 0;

    void Describe(RecordFields& fields) override
    {
        fields.Add("PictureLink", PictureLink).Add("ButtonLink", ButtonLink).Add("Description", Description);
        fields.Add("Order", Order);
        SomeItem::Describe(fields);
    }
};

struct NewsRequest : MyRequest {
    Common::Language Language{};
    Common::Store Store{};

    void Describe(RecordFields& fields) override
    {
        MyRequest::Describe(fields.Add("Language", Language).Add("Store", Store));
    }
};

struct NewsPersonalRequest : MyRequest {
    Common::Language Language{};

    void Describe(RecordFields& fields) override { MyRequest::Describe(fields.Add("Language", Language)); }
};

} // namespace Tessarin::Common::News

namespace DAL::Common::NewsAPI {

using namespace Tessarin::Common;

IResponseHandler<ListItemResponse<News::News>> GetChannels();
IResponseHandler<ListItemResponse<News::News>> GetNewsForLang(Language lang);
IResponseHandler<ListItemResponse<News::News>> GetPersonalNews(Language lang);
IResponseHandler<ListItemResponse<News::NewsExpanded>> GetNewsAll();

} // namespace DAL::Common::NewsAPI
