/*
 * Takes a line of match chat from the input to the screen. Typed text passes the ban check and the
 * word check, gets the sender's name and colour, and goes through Broadcast to the clients in the
 * room, where the incoming call hands it to ShowMessage. Kill and event lines travel as players
 * and text keys instead, and each receiver words them. ShowMessage hangs every line below the last
 * in one hub object and slides the hub rather than the lines. A ban lives in the preferences, so
 * it outlasts the match in which it was given.
 */
#include "game/social/chat/app_chat_controller.h"

#include "game/core/events.h"
#include "game/core/global_variables.h"
#include "game/core/mode_controller.h"
#include "game/core/time/server_date_time.h"
#include "game/core/util/extenders.h"
#include "game/core/util/messages.h"
#include "game/match/battle_controller.h"
#include "game/social/chat/app_chat_sending_controller.h"
#include "game/social/chat/bad_words_handler.h"
#include "platform/base/log.h"
#include "platform/realtime/room_client.h"
#include "platform/storage/preferences.h"
#include "platform/storage/texts.h"
#include "platform/widgets/label.h"
#include "platform/widgets/scroll_view.h"
#include "platform/widgets/ui_input1.h"

#include <algorithm>
#include <cmath>

namespace Assets::Scripts::ApplicationChat {
namespace {

constexpr char blueChatColor[] = "[0099ff]", redChatColor[] = "[ff0000]", deathmatchChatColor[] = "[999999]";
// Start and length in hours of the ban. AddAttention writes both and CheckBan adds them up, so
// they belong together.
constexpr char BanTimeKey[] = "Ban_Time", BanHoursKey[] = "BanHours";
// The length limit counts the whole formatted line. In "[999999] Bob : [FFFFFF] " the colours, the
// name and the blanks take 24, which leaves 126 of the 150 for the text.
constexpr int longestLine = 150, shownLines = 10;

std::string Colored(bool isOurs, const VirtualPlayer& player)
{
    // The name is cleaned before the colour goes in front, so its own mark-up cannot override the
    // colour and the prefix itself is not stripped.
    return (isOurs ? blueChatColor : redChatColor) + StringExtender::CleanBBCode(player.Nickname);
}

/// By team in a team mode, else by whether it is the player.
std::string ColoredName(const VirtualPlayer& player)
{
    return ModeController::isTeamMode ? AppChatSendingController::GetColoredTextByTeam(player)
                                      : AppChatSendingController::GetColoredTextByPlayer(player);
}

} // namespace

std::string AppChatSendingController::GetColoredTextByTeam(const VirtualPlayer& player)
{
    // Measured against the reader's team: the same player is blue for a reader in that team and
    // red for one in another.
    return Colored(player.Team == GlobalVariables::myTeam, player);
}

std::string AppChatSendingController::GetColoredTextByPlayer(const VirtualPlayer& player)
{
    return Colored(player.IsMyPlayer(), player);
}

std::string AppChatSendingController::GetKillMessage(const VirtualPlayer& killer, const VirtualPlayer& target)
{
    // BroadcastOfflineKillMessage takes the empty text as the sign to show nothing.
    if (!ModeController::isTeamMode && !ModeController::isDeathMode)
        return {};
    // Format later splits this into the killer, "0206" and the target, and swaps the middle piece
    // for its text in the reader's language. "[ffffff]" ends the killer's colour.
    return ColoredName(killer) + "  [ffffff]%Separ%0206%Separ% " + ColoredName(target);
}

void AppChatSendingController::Describe(Fields& fields) { fields.Add("_messagesHandler", _messagesHandler); }

void AppChatSendingController::DescribeCalls(RemoteCalls& calls)
{
    // These names must match the strings that the Broadcast methods pass to Call, so change both
    // together.
    calls.Add("IncomingMessage", &AppChatSendingController::IncomingMessage);
    calls.Add("IncomingKillMessage", &AppChatSendingController::IncomingKillMessage);
    calls.Add("IncomingPlayerEventMessage", &AppChatSendingController::IncomingPlayerEventMessage);
}

void AppChatSendingController::Broadcast(const std::string& message)
{
    // Online the line is not shown here directly; the sender gets it back through To::All like the
    // others. The cut to longestLine applies only to what is sent.
    if (ModeController::isOnline)
        Call("IncomingMessage", To::All, Substring(message, 0, longestLine));
    else
        IncomingMessage(message);
}

void AppChatSendingController::BroadcastKillMessage(const RoomPlayerPtr& killer, const RoomPlayerPtr& target)
{
    // Sends the players and not a finished line, so the wording too is in each receiver's own
    // language.
    Call("IncomingKillMessage", To::All, killer, target);
}

void AppChatSendingController::BroadcastOfflineKillMessage(const VirtualPlayer& killer, const VirtualPlayer& target)
{
    // Also the last step of an online kill, which IncomingKillMessage brings here once its players
    // are converted.
    if (const std::string line = GetKillMessage(killer, target); !line.empty())
        IncomingMessage(line);
}

void AppChatSendingController::BroadcastPlayerEventMessage(const RoomPlayerPtr& player, const std::string& key)
{
    Call("IncomingPlayerEventMessage", To::All, player, key);
}

void AppChatSendingController::IncomingMessage(const std::string& message) { _messagesHandler->ShowMessage(message); }

void AppChatSendingController::IncomingKillMessage(const RoomPlayerPtr& killer, const RoomPlayerPtr& target)
{
    // If either player is null there is no name to show, and the line is dropped.
    if (killer && target)
        BroadcastOfflineKillMessage(
            *BattleController::ConvertToVPlayer(killer), *BattleController::ConvertToVPlayer(target));
}

void AppChatSendingController::IncomingPlayerEventMessage(const RoomPlayerPtr& player, const std::string& key)
{
    // One marker is enough here: the line splits into the coloured name and the key, which is then
    // the second piece that Format looks up.
    if (player)
        IncomingMessage(ColoredName(*BattleController::ConvertToVPlayer(player)) + "  [ffffff]%Separ%" + key);
}

std::string AppChatMessagesHandler::Format(std::string_view message)
{
    // "A%Separ%0206%Separ%B" gives the pieces A, 0206 and B. A line without a marker is a single
    // piece and comes back unchanged.
    std::vector<std::string> pieces = Split(message, "%Separ%");
    // A player can type any key, and one that is unknown is no fault of the game's.
    if (pieces.size() >= 2 && Texts::Has(pieces[1]))
        pieces[1] = Texts::Get(pieces[1]);
    return Join(pieces, "");
}

void AppChatMessagesHandler::Describe(Fields& fields)
{
    fields.Add("_messageTemplate", _messageTemplate);
    fields.Add("_messagesHub", _messagesHub);
    fields.Add("_messagesHubPanel", _messagesHubPanel);
}

void AppChatMessagesHandler::OnStart()
{
    // The hub's origin is the middle of the panel's left edge, and a line hangs from its top left corner.
    const Rect view = _messagesHubPanel->LocalRect();
    _origin = Vec3(view.x, view.Center().y, 0);
    _messagesHub->SetLocalPosition(_origin);
    const float panelHeight = view.height;
    const int lineHeight = static_cast<int>(_messageTemplate->Get<Label>()->Height());
    // With a panel 200 high and a template label 40 high, the first line's top is 100 - 20 = 80
    // and the limit below is -(200 - 80) = -120. ShowMessage counts on both values.
    _positionY = panelHeight * 0.5f - static_cast<float>(lineHeight / 2);
    _messagesPanelHeight = -(panelHeight - 2 * static_cast<float>(lineHeight));
}

void AppChatMessagesHandler::ShowMessage(std::string_view message)
{
    const Ref<SceneObject> line = Instantiate(_messageTemplate, _messagesHub);
    line->SetActive(true);
    line->SetLocalPosition({0, _positionY, 0});
    line->SetLocalRotation({});
    const Ref<Label> label = line->Get<Label>();
    // The text is set before the height is read, so that the height is that of this line and not
    // of the template.
    label->SetText(Format(message));
    // The line template is drawn at half its size, so half its box is the height that it takes.
    const auto height = static_cast<float>(static_cast<int>(label->Height()) / 2);
    // This only ever goes down, even when old lines are removed; the hub's slide makes up for it.
    _positionY -= height;
    ++_messagesCount;
    // With a first top of 80, a limit of -120 and lines that take 20, the tenth line ends at -120
    // and nothing moves. The eleventh ends at -140 and slides the hub by 10, the twelfth brings
    // the shift to 30.
    if (_positionY < _messagesPanelHeight) {
        // The first slide goes 10, which the window's height lets show the new line whole; each later one by its line.
        _shiftY = _shiftY == 0 ? 10 : _shiftY + height;
        // The goal is counted from the resting place and not from where the hub is now, so a line
        // that comes during a slide neither loses nor adds distance.
        SpringMover::Begin(_messagesHub, _origin + Vec3(0, _shiftY, 0));
    }
    // The count never goes down, so from the eleventh line on each new line removes one. The
    // oldest must be gone at once, because the next call again takes the first child.
    if (_messagesCount > shownLines)
        _messagesHub->Child(0)->DestroyNow();
    HideLinesAbove();
}

void AppChatMessagesHandler::HideLinesAbove() const
{
    // Where the window's top lies in the hub once the lines have slid; a line's place is its top.
    const float top = _messagesHubPanel->LocalRect().Max().y - _origin.y - _shiftY;
    // In a panel 200 high with a shift of 30, the top lies at 100 - 30 = 70: a line at 80 is
    // hidden and one at 60 shown. The extra 0.5 keeps a line that is level with the edge but for
    // rounding.
    for (const Ref<SceneObject>& line : _messagesHub->Children())
        line->SetActive(line->LocalPosition().y <= top + 0.5f);
}

bool AppChatBanHandler::CheckBan()
{
    const std::string stored = Preferences::GetString(BanTimeKey);
    const std::optional<DateTime> start = DateTime::TryParse(stored);
    if (!start && !stored.empty())
        Log::Warning("ERROR: AppChatBanHandler.CheckBan() cannot parse DateTime");
    // No stored start, or one that cannot be read, means no ban. The end is compared with the
    // server's time: a 24 hour ban from 10:00 is over at 10:00 the next day.
    return start && start->AddHours(Preferences::GetFloat(BanHoursKey)) > GetServerDateTime::dtm;
}

void AppChatBanHandler::Describe(Fields& fields)
{
    fields.Add("_chatHub", _chatHub);
    fields.Add("_blocked", _blocked);
}

void AppChatBanHandler::AddAttention()
{
    // The count starts at 2, so the first call leaves 1 and warns, and the second leaves 0 and
    // bans. It is not reset, so a further call on the same object bans at once.
    if (--_attentionCount >= 1)
        return PropManager::SendGlobalMessage(Texts::Get("0215"), 5);
    // Both values must be stored before ShowBan, whose Restore asks CheckBan and would otherwise
    // open the chat again.
    Preferences::SetString(BanTimeKey, GetServerDateTime::DateForSQL());
    Preferences::SetFloat(BanHoursKey, 24);
    ShowBan();
}

void AppChatBanHandler::ShowBan()
{
    ChatDisable();
    PropManager::SendGlobalMessage(Texts::Get("0207"), 5);
    Run(Restore());
}

Routine AppChatBanHandler::Restore()
{
    // Asks once a second, so the chat comes back about a second after the ban ends at the latest.
    while (CheckBan())
        co_await RealSeconds(1);
    ChatEnable();
}

void AppChatBanHandler::ChatDisable() const
{
    _chatHub->SetActive(false);
    _blocked->SetActive(true);
}

void AppChatBanHandler::ChatEnable() const
{
    _chatHub->SetActive(true);
    _blocked->SetActive(false);
}

std::string AppChatController::Format(std::string_view message)
{
    const VirtualPlayerPtr me = BattleController::ConvertToVPlayer(RoomClient::LocalPlayer());
    // The sender picks the colour here and it travels inside the line, so receivers see the same
    // one: blue for team 1, red for any other team, grey without teams.
    const char* color = !ModeController::isTeamMode ? deathmatchChatColor
        : me->Team == 1                             ? blueChatColor
                                                    : redChatColor;
    return FormatText("{0} {1} : [FFFFFF] {2} ", color, me->Nickname, message);
}

void AppChatController::Describe(Fields& fields)
{
    fields.Add("_messageInput", _messageInput);
    fields.Add("_banHandler", _banHandler);
    fields.Action("BeginTyping", &AppChatController::BeginTyping);
    fields.Action("OnSendButtonClick", &AppChatController::OnSendButtonClick);
}

void AppChatController::OnStart()
{
    // A ban from an earlier match may still be running.
    if (AppChatBanHandler::CheckBan())
        _banHandler->ShowBan();
    Events::onMyPlayerDisconnected.Subscribe(this, &AppChatController::DeactivateChat);
    Events::OnMatchCompleted.Subscribe(this, &AppChatController::DeactivateChat);
}

void AppChatController::BeginTyping()
{
    // The input is shown and selected in one go, since OnUpdate hides an input that is not
    // selected.
    _messageInput->Object().SetActive(true);
    _messageInput->SetSelected(true);
}

void AppChatController::OnUpdate()
{
    if (!_messageInput->IsSelected())
        _messageInput->Object().SetActive(false);
}

void AppChatController::OnSendButtonClick()
{
    // Returns before the input is read, so the typed text stays in it.
    if (AppChatBanHandler::CheckBan())
        return _banHandler->ShowBan();
    const std::string text = _messageInput->Value();
    if (text.empty())
        return;
    // Cleared before the word check, so a refused text disappears as well.
    _messageInput->SetValue("");
    // The leading "::" is needed: inside this namespace a plain ApplicationChat would mean the
    // enclosing Assets::Scripts::ApplicationChat. The bare text is checked, before Format adds the
    // name.
    if (::ApplicationChat::BadWordsHandler::CheckForBadWords(text))
        _banHandler->AddAttention();
    else
        AppChatSendingController::Instance->Broadcast(Format(text));
}

} // namespace Assets::Scripts::ApplicationChat
