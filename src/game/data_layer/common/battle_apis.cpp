/*
 * Turns each battle call into one request: the arguments become a request record or a web form, go
 * to a fixed path, and the handler for the answer is returned to the caller. The calls themselves
 * keep nothing. `EmergencyManager` stands apart and holds a Guid for each kind of action asked
 * about, until a confirmation of that kind removes it.
 */
#include "game/data_layer/common/battle_apis.h"

namespace DAL::Common {

using namespace Base::BaseServerAPI;

IResponseHandler<Response> BattleAPI::DoAction(
    const std::string& agent, std::int64_t roomId, std::uint8_t team, const std::vector<Battle::BattleAction>& actions)
{
    Battle::BattleActionRequest request;
    request.RoomId = roomId;
    request.Agent = agent;
    request.Team = team;
    request.Actions = actions;
    return CallServerAsync<Response>("api/Battle/Action", std::move(request));
}

IResponseHandler<Response> BattleAPI::Connect(std::int64_t roomId, std::uint8_t team)
{
    // A `uint8_t` is usually a character type, so the cast makes sure that team 2 is written as
    // the number 2.
    return CallServerAsync<Response>(
        "api/Battle/Connect", WebForm{{"roomId", ToText(roomId)}, {"team", ToText(static_cast<int>(team))}});
}

IResponseHandler<Response> BattleAPI::SeeAdv(std::int64_t roomId)
{
    // `ItemOperation` takes the id first and the path second, the reverse of `CallServerAsync`.
    return ItemOperation<Response>(roomId, "api/Battle/Adv/See");
}

// The request has no agent or team of its own; each action in the list carries both.
IResponseHandler<Response> BattleAPI::DoMasterAction(
    std::int64_t roomId, const std::vector<Battle::BattleAction>& actions)
{
    Battle::BattleMasterActionRequest request;
    request.RoomId = roomId;
    request.Actions = actions;
    return CallServerAsync<Response>("api/Battle/Master/Action", std::move(request));
}

IResponseHandler<Battle::BattleTokenResponse> BattleAPI::GetBattleToken(std::int64_t roomId, std::uint8_t team)
{
    return CallServerAsync<Battle::BattleTokenResponse>(
        "api/Battle/Token", WebForm{{"roomId", ToText(roomId)}, {"team", ToText(static_cast<int>(team))}});
}

IResponseHandler<Battle::BattleTokenResponse> BattleAPI::GetBattleTokenForHero(
    std::int64_t roomId, std::uint8_t team, std::int16_t botId)
{
    return CallServerAsync<Battle::BattleTokenResponse>("api/Battle/Token/Bot/Hero",
        WebForm{{"roomId", ToText(roomId)}, {"team", ToText(static_cast<int>(team))},
            {"botId", ToText(static_cast<int>(botId))}});
}

IResponseHandler<Battle::BattleStatisticResponse> BattleAPI::GetStatistic(std::int64_t roomId)
{
    return CallServerAsync<Battle::BattleStatisticResponse>(
        "api/Battle/Statistic", WebForm{{"roomId", ToText(roomId)}});
}

IResponseHandler<Battle::BattleRoomStartResponse> BattleAPI::Start(int roomType, int mapId, bool isProtected)
{
    // The flag is spelled out with a capital letter, the way .NET prints a bool.
    return CallServerAsync<Battle::BattleRoomStartResponse>("api/Battle/Room/Start",
        WebForm{
            {"roomType", ToText(roomType)}, {"mapId", ToText(mapId)}, {"isProtected", isProtected ? "True" : "False"}});
}

IResponseHandler<Battle::BattleBonusResponse<Battle::BattleBonus>> BattleAPI::GetBonus(std::int64_t roomId)
{
    return ItemOperation<Battle::BattleBonusResponse<Battle::BattleBonus>>(roomId, "api/Battle/Bonus/Get");
}

IResponseHandler<Response> BattleAPI::Finish(std::int64_t roomId, const std::string& agent)
{
    return CallServerAsync<Response>("api/Battle/Room/Finish", WebForm{{"roomId", ToText(roomId)}, {"agent", agent}});
}

namespace {
// Lives as long as the program, so an unconfirmed number outlasts the battle it was made for.
std::map<Tessarin::Common::Base::ActAPI, Guid> _actions;
}

Guid EmergencyManager::GetGuid(Tessarin::Common::Base::ActAPI type)
{
    // `try_emplace` keeps an existing entry and drops the new Guid. Two calls for `DoAction` give
    // the same number; after a confirmation the next call gives another.
    return _actions.try_emplace(type, Guid::New()).first->second;
}

// Goes by the kind of action alone, not by its number. Confirming a kind that has no entry does
// nothing.
void EmergencyManager::ConfirmAction(const Tessarin::Common::Base::IConfirmedAction& response)
{
    _actions.erase(response.MyAction());
}

} // namespace DAL::Common
