/*
 * Holds one link to the session server at a time and turns what the server sends into game
 * actions. Init() reads the saved session and then lets StartService() run Connect(), which opens
 * a socket, registers and goes on as the receive loop; when the socket is lost, that loop calls
 * StartService() again. StopSession() breaks this cycle until the next StartService(). The session
 * ID comes from the preferences or from a Register event, and SaveLastSession() stores it with the
 * user and the time for the next run.
 */
#include "game/player_data/session/session_controller.h"

#include "game/core/config/config_readers.h"
#include "game/core/events.h"
#include "game/core/time/server_date_time.h"
#include "game/core/util/messages.h"
#include "game/data_layer/transport_settings.h"
#include "game/player_data/content.h"
#include "game/player_data/exchange_w_db.h"
#include "game/player_data/session/new_web_socket.h"
#include "game/progression/levels/level_controller.h"
#include "game/rewards/chests/super_chest_system.h"
#include "game/rewards/chests/super_chest_ui.h"
#include "platform/base/json.h"
#include "platform/base/text.h"
#include "platform/scene/scenes.h"
#include "platform/storage/preferences.h"

namespace DataTransfer {
namespace {

namespace Settings = Transport::Settings;

constexpr char _LAST_SESSION_TIME[] = "LAST_SESSION_TIME";
constexpr char _LAST_SESSION_ID[] = "LAST_SESSION_ID";
constexpr char _LAST_USER_ID[] = "LAST_USER_ID";
constexpr int _MAXIMUM_INTERVAL_MINUTES = 15;
constexpr float _DEFAULT_FAST_MESSAGE_TIME = 5;
constexpr float secondsPerMessage = 5;

Json MessageOf(SessionController::OperationType operation)
{
    return Json::Object({{"token", Settings::MyToken}, {"operation", static_cast<int>(operation)}, {"api", 1}});
}

} // namespace

void SessionController::Init()
{
    _isObservePause = PropManager::GetConfigurationStringByPlatform("SessionOnpauseObserve") == "true";
    // Connect() reads the resume decision made here, and StartService() does nothing until _isInit
    // is set, so the order of these steps matters.
    ConcatSession();
    _isInit = true;
    StartService();
}

void SessionController::ConcatSession()
{
    _isReconnect = false;
    const std::optional<DateTime> lastTime = DateTime::TryParse(Preferences::GetString(_LAST_SESSION_TIME));
    const bool isSameUser = Preferences::GetLong(_LAST_USER_ID, Settings::MyUserId()) == Settings::MyUserId();
    if (!isSameUser || !lastTime || !Preferences::HasKey(_LAST_SESSION_ID))
        return;
    SetSessionID(Preferences::GetString(_LAST_SESSION_ID));
    const int limit = TryParseInt(PropManager::GetConfigurationStringByPlatform("SessionMaxInterval"))
                          .value_or(_MAXIMUM_INTERVAL_MINUTES);
    // With the default limit of 15, a session saved 10 minutes ago is resumed, and one saved 15
    // minutes ago is not. The stored ID has been taken over either way.
    _isReconnect = (GetServerDateTime::dtm - *lastTime).TotalMinutes() < limit;
}

void SessionController::StartService()
{
    if (!_isInit || IsConnected() || (_webSocket && _webSocket->IsConnecting()))
        return;
    link.Stop();
    link = Run(Connect());
}

void SessionController::StopSession()
{
    // The receive loop goes first, as it would take the closed socket for a lost one and connect
    // again.
    StopAllRoutines();
    if (_webSocket)
        _webSocket->Close();
}

bool SessionController::IsConnected() const { return _webSocket && _webSocket->IsConnected(); }

Routine SessionController::Connect()
{
    _webSocket = std::make_shared<NewWebSocket>(Settings::SessionServerHost());
    // Ends on an error too. Receive() then finds the socket not open and starts another attempt,
    // with a new NewWebSocket whose error is not set.
    co_await _webSocket->Connect();

    Json message = MessageOf(OperationType::Registration);
    message.Set("store", static_cast<int>(Settings::MyStore()));
    message.Set("platform", static_cast<int>(Settings::MyPlatform())).Set("ver", "3");
    if (_isReconnect)
        message.Set("rec", true).Set("sesId", _sessionID);
    _webSocket->SendString(message.ToString());

    // The server is back after an outage: what was kept for it meanwhile goes now, not at the next start. The first
    // link of a run leaves that to the start, which sends it before it loads the account.
    if (std::exchange(_isInitConnect, true) && IsConnected())
        Run(ExchangeWDb::SendPostponed(true));
    co_await Receive();
}

Routine SessionController::Receive()
{
    while (true) {
        // Takes one message per round, so three that wait together are handled at about 0, 5 and
        // 10 seconds. The connection is tested only when the queue is empty, so messages that came
        // before a loss are still handled.
        if (const std::optional<std::string> reply = _webSocket->RecvString()) {
            _reply = *reply;
            RunGuarded(this, "a session event", [&] { Handle(Json::ParseOrNull(_reply)); });
        } else if (!IsConnected()) {
            _webSocket->Close();
            co_return StartService();
        }
        co_await RealSeconds(secondsPerMessage);
    }
}

void SessionController::Handle(const Json& message)
{
    const int number = message["Event"].AsInt();
    // A number outside 0 to 255 becomes Unknown instead of wrapping: 260 would otherwise turn into
    // 4, a Refresh.
    CurrentEvent = std::in_range<std::uint8_t>(number) ? static_cast<EventType>(number) : EventType::Unknown;
    switch (CurrentEvent) {
    case EventType::KickMe:
    case EventType::ForceKick: Scenes::Load("KickScene"); break;
    case EventType::Refresh:
        Run(ExchangeWDb::GetPrefsFromDbWait({this, &SessionController::ShowRefreshedData},
            {content::Coins, content::Energy, content::Level, content::Chests, content::RATE}));
        break;
    case EventType::FastMessage:
        // Kept as the server wrote it; shown as the text it carries, since quotes and escapes mean nothing to a player.
        _fastMessage = message["message"].ToString();
        PropManager::SendGlobalMessage(
            message["message"].IsText() ? message["message"].AsText() : _fastMessage, _DEFAULT_FAST_MESSAGE_TIME);
        break;
    // Stops the receive loop as well, so no reconnection follows from it.
    case EventType::EndService: StopAllRoutines(); break;
    case EventType::Register: SetSessionID(message["message"].ToString()); break;
    default: break;
    }
}

void SessionController::ShowRefreshedData()
{
    ExpController::RefreshIfPresent();
    Events::RefreshCurrency();
    SuperChestSystem::LoadData();
    if (SuperChestUI::instance)
        SuperChestUI::instance->UpdateButtons();
    PropManager::SendGlobalMessage("Refresh Data", 2);
}

void SessionController::WriteSesLogQuit()
{
    if (const Ref<SessionController> session = Instance()) {
        // Saving and sending come before StopSession(), because Send() does nothing once the
        // socket is closed.
        session->SaveLastSession();
        session->SendOperation(OperationType::Exit);
        session->StopSession();
    }
}

void SessionController::SaveLastSession() const
{
    // Without an ID, or before the first connection attempt has ended, the session saved by an
    // earlier run is left as it is.
    if (IsBlank(_sessionID) || !_isInitConnect)
        return;
    Preferences::SetLong(_LAST_USER_ID, Settings::MyUserId());
    Preferences::SetString(_LAST_SESSION_ID, _sessionID);
    Preferences::SetString(_LAST_SESSION_TIME, GetServerDateTime::DateForSQL());
    Preferences::Flush();
}

void SessionController::SendOperation(OperationType operation) const
{
    if (_webSocket)
        _webSocket->Send(MessageOf(operation).ToString());
}

void SessionController::SetSessionID(std::string_view value)
{
    // A Register event passes JSON text with its quotes still on. What remains is kept as the
    // session ID even when it is no GUID.
    _sessionID = Replace(value, "\"", "");
    Settings::SessionID = Guid::TryParse(_sessionID).value_or(Guid::New());
}

void SessionController::OnPause(bool paused)
{
    if (!_isInit || !_isObservePause || !_isInitConnect)
        return;
    if (!paused) {
        StartService();
    } else if (IsConnected()) {
        SaveLastSession();
        SendOperation(OperationType::OnPause);
        StopSession();
    }
}

} // namespace DataTransfer
