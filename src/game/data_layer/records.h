#pragma once

#include "game/data_layer/enumerations.h"
#include "game/data_layer/error_code.h"
#include "platform/base/record.h"
#include "platform/web/web_form.h"

#include <map>

// The bases of every request and answer. A derived record describes its own members, then hands on to its base.
namespace Tessarin::Common {

/// An answer that needs work after decoding: the pipeline calls `Init` once on the root record.
struct IInitor {
    virtual ~IInitor() = default;
    virtual void Init() = 0;
};

struct Response {
    ErrorCode error = ErrorCode::NOT_QUERY;
    std::optional<std::string> descr; ///< On an error the action path is appended.

    virtual ~Response() = default;
    virtual void Describe(RecordFields& fields) { fields.Add("error", error).Add("descr", descr); }
    /// The member that lets its holder act as the player, if there is one. It is kept out of the log.
    virtual std::string_view SecretMember() const { return {}; }

    bool NoError() const { return error == ErrorCode::NOT_ERROR; }
    bool IsError() const { return !NoError(); }
};

struct MyRequest {
    std::optional<std::string> ActionPath; ///< Appended to the main server's address; none for a legacy request.
    WebForm CustomValues; ///< Posted after "data" and "token".
    bool NeedSerialize = false;

    virtual ~MyRequest() = default;
    virtual void Describe(RecordFields& fields) {}
    /// What the pipeline posts to. A record that must never be posted throws here.
    virtual std::optional<std::string> GetActionPath() const { return ActionPath; }
};

/// Only a path and form fields; its JSON is "{}".
struct SimpleRequest : MyRequest {
    explicit SimpleRequest(std::string_view path, WebForm fields = {})
    {
        ActionPath = path;
        CustomValues = std::move(fields);
    }
};

template <class T>
struct AloneFieldRequest : SimpleRequest {
    T Field;

    AloneFieldRequest(std::string_view path, T field) : SimpleRequest(path), Field(std::move(field)) {}
    void Describe(RecordFields& fields) override { fields.Add("Field", Field); }
};

template <class T>
struct AloneFieldResponse : Response {
    T Field{};

    void Describe(RecordFields& fields) override { Response::Describe(fields.Add("Field", Field)); }
};

template <class T = void>
struct ValueResponse : Response {
    T Value{};

    void Describe(RecordFields& fields) override { Response::Describe(fields.Add("Value", Value)); }
};

/// `ValueResponse<>` is the bare error code.
template <>
struct ValueResponse<void> {
    ErrorCode error = ErrorCode::NOT_ERROR;

    void Describe(RecordFields& fields) { fields.Add("error", error); }
    bool NoError() const { return error == ErrorCode::NOT_ERROR; }
    bool IsError() const { return !NoError(); }
};

template <class T>
struct ItemResponse : Response {
    T Item{};

    void Describe(RecordFields& fields) override { Response::Describe(fields.Add("Item", Item)); }
};

template <class T>
struct ListItemResponse : Response {
    std::vector<T> Items;

    void Describe(RecordFields& fields) override { Response::Describe(fields.Add("Items", Items)); }
};

template <class T>
struct ListMapItemResponse : Response {
    std::map<std::int64_t, T> Items;

    void Describe(RecordFields& fields) override { Response::Describe(fields.Add("Items", Items)); }
};

struct StateResponse : Response {
    int State = 0;

    void Describe(RecordFields& fields) override { Response::Describe(fields.Add("State", State)); }
};

struct RowResponse : Response {
    std::map<std::string, Json> Row;

    void Describe(RecordFields& fields) override { Response::Describe(fields.Add("Row", Row)); }
};

struct TableResponse : Response {
    std::vector<std::map<std::string, Json>> Table;

    void Describe(RecordFields& fields) override { Response::Describe(fields.Add("Table", Table)); }
};

template <class T>
struct IItem {
    T Id{};
};

template <class T>
struct SomeItem : IItem<T>, IInitor {
    const IInitor* RefToCatalog = nullptr; ///< The catalogue entry that this item was linked to. Not in the JSON.

    virtual void Describe(RecordFields& fields) { fields.Add("Id", this->Id); }
    void Init() override {}
};

using Item = SomeItem<int>;

struct Outcome : Item {
    std::int16_t Type = 0;
    Json Value;
    std::int16_t Context = 0;

    void Describe(RecordFields& fields) override
    {
        Item::Describe(fields.Add("Type", Type).Add("Value", Value).Add("Context", Context));
    }
};

struct IOutcomeReturn {
    std::vector<Outcome> Outcomes;
};

struct BaseOutcomeResponse : Response, IOutcomeReturn {
    void Describe(RecordFields& fields) override { Response::Describe(fields.Add("Outcomes", Outcomes)); }
};

namespace MainData {

struct UserDataRichesResponse : Response {
    int Coins = 0;
    int Gems = 0;

    void Describe(RecordFields& fields) override { Response::Describe(fields.Add("Coins", Coins).Add("Gems", Gems)); }
};

} // namespace MainData

template <class T>
struct BuyItemResponse : BaseOutcomeResponse {
    std::optional<MainData::UserDataRichesResponse> Riches;
    T Item{};

    void Describe(RecordFields& fields) override
    {
        BaseOutcomeResponse::Describe(fields.Add("Riches", Riches).Add("Item", Item));
    }
};

} // namespace Tessarin::Common
