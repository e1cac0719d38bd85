/*
 * Holds what the battle calls send and receive, and the rows inside those messages. A record lists
 * its fields in `Describe`, each as a name and the member behind it, and a derived record passes
 * the same list on to its base so that the base's fields are included. The names are part of the
 * message format, so renaming a member must leave its text alone. `IConfirmedAction` is the link
 * to `EmergencyManager`, which needs only the kind of action from it.
 */
#pragma once

#include "game/data_layer/records.h"
#include "platform/base/guid.h"

// Battles that the main server scores.

namespace Tessarin::Common::Base {

// Serves as the key under which `EmergencyManager` keeps its numbers.
enum class ActAPI : int { DoMasterAction = 0, DoAction = 1 };

struct IConfirmedAction {
    virtual ~IConfirmedAction() = default;
    virtual ActAPI MyAction() const = 0;
};

// Still abstract: a derived request has to say its kind through `MyAction`.
struct IConfirmedRequest : IConfirmedAction {
    Guid ActionNum;
};

struct ItemListRequest : SimpleRequest {
    std::vector<std::int64_t> ItemIds;

    using SimpleRequest::SimpleRequest;

    // The argument is evaluated before the call, so `ItemIds` is listed ahead of the base's
    // fields.
    void Describe(RecordFields& fields) override { SimpleRequest::Describe(fields.Add("ItemIds", ItemIds)); }
};

} // namespace Tessarin::Common::Base

namespace Tessarin::Common::Battle {

enum class BattleStateType : std::uint8_t { Victory = 1, Standoff = 2, Defeat = 3 };

// Values 1 to 3 mean the same as in `BattleStateType`; only this type has a 0, so a team state of
// 0 has no counterpart there.
enum class BattleTeamStateType : std::uint8_t { NoTeam = 0, Victory = 1, Standoff = 2, Defeat = 3 };

struct BattleAction {
    std::uint8_t ActionId = 0;
    std::int64_t Value = 0;
    std::string Contragent;
    std::string Agent;
    std::uint8_t Team = 0;

    BattleAction() = default;
    // The order of the parameters differs from that of the members. `agent` and `contragent` are
    // both strings, so swapping them compiles without complaint.
    BattleAction(
        std::string agent, std::uint8_t actionId, std::string contragent, std::uint8_t team, std::int64_t value)
        : ActionId(actionId), Value(value), Contragent(std::move(contragent)), Agent(std::move(agent)), Team(team)
    {
    }

    // Not an override, as the record has no base; it is described as an element of the `Actions`
    // lists below.
    void Describe(RecordFields& fields)
    {
        fields.Add("ActionId", ActionId).Add("Value", Value).Add("Contragent", Contragent);
        fields.Add("Agent", Agent).Add("Team", Team);
    }
};

struct BattleActionRequest : MyRequest {
    std::int64_t RoomId = 0;
    std::string Agent;
    std::uint8_t Team = 0;
    std::vector<BattleAction> Actions;

    void Describe(RecordFields& fields) override
    {
        // `Add` returns the list it was called on, which allows the chains. The base comes last
        // here too, so its fields follow these.
        fields.Add("RoomId", RoomId).Add("Agent", Agent).Add("Team", Team);
        fields.Add("Actions", Actions);
        MyRequest::Describe(fields);
    }
};

struct BattleMasterActionRequest : MyRequest {
    std::int64_t RoomId = 0;
    std::vector<BattleAction> Actions;

    void Describe(RecordFields& fields) override
    {
        MyRequest::Describe(fields.Add("RoomId", RoomId).Add("Actions", Actions));
    }
};

struct BattleRoomStartResponse : Response {
    std::int64_t RoomId = 0;

    void Describe(RecordFields& fields) override { Response::Describe(fields.Add("RoomId", RoomId)); }
};

struct BattleTokenResponse : Response {
    std::string Token;

    // Has to be the same text that `Describe` gives the field, so change both together.
    std::string_view SecretMember() const override { return "Token"; }

    void Describe(RecordFields& fields) override { Response::Describe(fields.Add("Token", Token)); }
};

// The states are plain bytes rather than the enums above, so a value outside those enums can be
// held, and comparing with an enum needs a cast.
struct BattleStatisticRow {
    std::int64_t Id = 0;
    std::string Name;
    std::uint8_t Team = 0;
    std::uint8_t TeamState = 0;
    std::uint8_t State = 0;
    std::int16_t AmountKill = 0;
    std::int16_t AmountDie = 0;
    std::int16_t Score = 0;
    std::int16_t Coin = 0;
    std::int16_t VipBonusScore = 0;
    std::int16_t VipBonusCoin = 0;
    std::uint8_t VipId = 0;
    // The totals are fields of their own. Nothing here adds them up from the score, coins and
    // bonuses, and as 16-bit numbers they end at 32767.
    std::int16_t TotalScore = 0;
    std::int16_t TotalCoin = 0;
    std::uint8_t VipPoint = 0;
    std::int64_t VipBonusUserId = 0;
    std::int16_t TournamentBonus = 0;
    bool DoubleBonus = false;
    std::uint8_t Place = 0;
    int MaxScoreArena = 0;
    int CurrScoreArena = 0;

    void Describe(RecordFields& fields)
    {
        fields.Add("Id", Id).Add("Name", Name).Add("Team", Team);
        fields.Add("TeamState", TeamState).Add("State", State).Add("AmountKill", AmountKill);
        fields.Add("AmountDie", AmountDie).Add("Score", Score).Add("Coin", Coin);
        fields.Add("VipBonusScore", VipBonusScore).Add("VipBonusCoin", VipBonusCoin).Add("VipId", VipId);
        fields.Add("TotalScore", TotalScore).Add("TotalCoin", TotalCoin).Add("VipPoint", VipPoint);
        fields.Add("VipBonusUserId", VipBonusUserId)
            .Add("TournamentBonus", TournamentBonus)
            .Add("DoubleBonus", DoubleBonus);
        fields.Add("Place", Place).Add("MaxScoreArena", MaxScoreArena).Add("CurrScoreArena", CurrScoreArena);
    }
};

struct BattleStatisticResponse : BaseOutcomeResponse {
    std::vector<BattleStatisticRow> Statistic;

    void Describe(RecordFields& fields) override { BaseOutcomeResponse::Describe(fields.Add("Statistic", Statistic)); }
};

struct BattleBonus {
    std::uint8_t State = 0;
    std::int16_t Kill = 0;
    std::int16_t Die = 0;
    std::int16_t Coin = 0;
    std::int16_t Score = 0;
    std::uint8_t VipPoint = 0;
    std::uint8_t VipId = 0;
    std::int16_t TournamentBonus = 0;
    std::uint8_t WinToGetBattleChest = 0;

    void Describe(RecordFields& fields)
    {
        fields.Add("State", State).Add("Kill", Kill).Add("Die", Die);
        fields.Add("Coin", Coin).Add("Score", Score).Add("VipPoint", VipPoint);
        fields.Add("VipId", VipId)
            .Add("TournamentBonus", TournamentBonus)
            .Add("WinToGetBattleChest", WinToGetBattleChest);
    }
};

template <class T>
struct BattleBonusResponse : BaseOutcomeResponse {
    // Empty when there is no bonus, which differs from a bonus whose numbers are all 0.
    std::optional<T> Bonus;

    void Describe(RecordFields& fields) override { BaseOutcomeResponse::Describe(fields.Add("Bonus", Bonus)); }
};

// Adds no fields to `Response`, only the kind of action: given to
// `EmergencyManager::ConfirmAction`, it removes the number kept for `DoMasterAction` and leaves
// that of `DoAction`.
struct BattleMaterActionResponse : Response, Base::IConfirmedAction {

    Base::ActAPI MyAction() const override { return Base::ActAPI::DoMasterAction; }
};

} // namespace Tessarin::Common::Battle
