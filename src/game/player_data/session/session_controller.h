#pragma once

#include "game/core/singleton.h"

class Json;
class NewWebSocket;

namespace DataTransfer {

/// Keeps the socket to the session server open while the game runs, and acts on its kicks, messages and refreshes.
class SessionController final : public DesignPatterns::PersistentSingleton<SessionController> {
public:
    enum class OperationType : std::uint8_t { Registration = 100, Exit = 99, Check = 98, OnPause = 97 };

    enum class EventType : std::uint8_t {
        None = 0,
        KickMe = 1,
        NoInet = 2,
        ForceKick = 3,
        Refresh = 4,
        FastMessage = 5,
        EndService = 10,
        BigMessage = 11,
        ReConnect = 49,
        Register = 50,
        Unknown = 51,
    };

    /// After the main login. Decides, once, whether the last session is resumed; nothing connects before this.
    void Init();
    /// Connects, unless the socket is open or opening.
    void StartService();
    void StopSession();
    bool IsConnected() const;

    /// Saves the session, tells the server that the game ends, and closes the socket.
    static void WriteSesLogQuit();
    void SaveLastSession() const;
    void SendOperation(OperationType operation) const;
    /// The data layer gets the GUID that the text spells, or a new one when it spells none.
    void SetSessionID(std::string_view value);

    void OnPause(bool paused) override;
    void OnQuit() override { SaveLastSession(); }

    EventType CurrentEvent = EventType::None;

private:
    void ConcatSession();
    Routine Connect();
    Routine Receive();
    void Handle(const Json& message);
    void ShowRefreshedData();

    bool _isInit = false;
    bool _isInitConnect = false;
    bool _isReconnect = false;
    bool _isObservePause = false;
    std::string _sessionID;
    std::string _fastMessage; ///< The last message shown to the player, as the server wrote it.
    std::string _reply; ///< The last message received.
    std::shared_ptr<NewWebSocket> _webSocket;
    RoutineHandle link; ///< Connects, and then receives.
};

} // namespace DataTransfer
