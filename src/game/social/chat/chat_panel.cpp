/*
 * Draws the chat window for the public channel or for a private talk with one friend, together
 * with its lines and the small bubble that announces the newest message. Opening the panel fills a
 * pool of line objects; `SpawnMessage` moves one from there to the table for each message and lets
 * the line lay itself out. A click on another player's line makes it the shared
 * `MessageUI::Selected`, and the complaint, friend and group actions work on that line instead of
 * an argument. Ban counters, complaints and private histories lie in the preferences, so they
 * outlast the panel, and their date has to be checked before a ban is read.
 */
#include "game/social/chat/chat_panel.h"

#include "game/core/dev/test_params.h"
#include "game/core/global_variables.h"
#include "game/core/time/date_manager.h"
#include "game/core/time/server_date_time.h"
#include "game/core/util/extenders.h"
#include "game/social/chat/bad_words_handler.h"
#include "game/social/chat/chat_controller.h"
#include "game/social/chat/chat_customization.h"
#include "game/social/friends/friends_controller.h"
#include "game/social/squads/group_controller.h"
#include "game/ui/messages/question_panel.h"
#include "platform/base/log.h"
#include "platform/base/parse_value.h"
#include "platform/base/random.h"
#include "platform/storage/preferences.h"
#include "platform/storage/texts.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/scroll_view.h"
#include "platform/widgets/sprite.h"
#include "platform/widgets/tween.h"
#include "platform/widgets/ui_input1.h"
#include "platform/widgets/widget.h"

#include <algorithm>

namespace GlobalChat {
namespace {

using Type = MessageData::Type;

// The second tag returns the text to white, so the words that follow the name in a question do not
// take its blue.
std::string Named(const std::string& nickname) { return "[53C2FFFF]" + nickname + "[FFFFFFFF]"; }

// Nothing means that the line keeps its own default colour. That covers an id without a whole text
// colour, whose background entry is empty, and a text that does not parse as a colour.
std::optional<Color> BubbleColor(int colorId)
{
    // The VIP flag makes no difference here: it changes the default colour of the nickname, not of
    // the background.
    const std::string text = ChatCustomization::GetColorText(colorId, ChatCustomization::TextPlace::SpriteBack, false);
    if (text.empty())
        return std::nullopt;
    try {
        Color color;
        ParseValue("#" + text, color);
        return color;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// A missing control is skipped. Inactive buttons are set too, so one that is hidden now has the
// right state when it appears.
void SetInteractable(const Ref<SceneObject>& control, bool state)
{
    if (!control)
        return;
    for (const Ref<Button>& button : control->GetAllInChildren<Button>(Inactive::Include))
        button->SetInteractable(state);
    // A shut field takes no pointer and lets go of the keyboard, so that its hint, which says why, stays in sight.
    if (const Ref<UIInput1> field = control->Get<UIInput1>()) {
        if (const Ref<HitBox> box = control->Get<HitBox>())
            box->SetEnabled(state);
        if (!state)
            field->SetSelected(false);
    }
}

} // namespace

// A line.

bool MessageUI::IsComplainedAbout(const std::string& userId)
{
    // The stored list is cut at the bars and compared by whole ids: with "|17|42", the id 17 is
    // found but 1 is not.
    const std::vector<std::string> ids = Split(Preferences::GetString(ChatPanel::PREFS_COMPLAINT_PLAYERS), '|');
    return std::ranges::count(ids, userId) > 0;
}

void MessageUI::Describe(Fields& fields)
{
    fields.Add("_labelText", _labelText);
    fields.Add("_labelVip", _labelVip);
    fields.Add("_vipObject", _vipObject);
    fields.Add("_buttonSendInvite", _buttonSendInvite);
    fields.Add("_buttonComplaint", _buttonComplaint);
    fields.Add("_buttonComplaintSprite", _buttonComplaintSprite);
    fields.Add("_buttonGroup", _buttonGroup);
    fields.Add("_backMy", _backMy);
    fields.Add("_backOthers", _backOthers);
    fields.Add("_stickerTexture", _stickerTexture);
    fields.Add("_content", _content);
    fields.Add("_colorBackMy", _colorBackMy);
    fields.Add("_colorBackOthers", _colorBackOthers);
    fields.Add("_colorBackSelected", _colorBackSelected);
    fields.Action("OnClick", &MessageUI::OnClick);
    fields.Action("OnComplaintClick", &MessageUI::OnComplaintClick);
    fields.Action("OnInviteClick", &MessageUI::OnInviteClick);
}

// The panel complains about the selected line, so a click counts only while this line is the
// selected one; otherwise it would hit another player.
void MessageUI::OnComplaintClick()
{
    if (ChatPanel::instance && Selected.Pointer() == this)
        ChatPanel::instance->ComplaintBadGuy();
}

void MessageUI::OnInviteClick()
{
    if (ChatPanel::instance && Selected.Pointer() == this)
        ChatPanel::instance->AddFriend();
}

void MessageUI::OnCreate()
{
    // The list holds a line once, even if it is created again; `OnClick` walks it to deselect the
    // others.
    if (std::ranges::count(allMessages, Ref<MessageUI>(this)) == 0)
        allMessages.push_back(this);
}

void MessageUI::OnDestroy()
{
    // Both shared references must let go of the line, or later clicks and actions would still
    // reach it.
    std::erase(allMessages, Ref<MessageUI>(this));
    if (Selected.Pointer() == this)
        Selected = {};
}

// Fills a line that may have shown another message before, so every part that depends on the
// message is set anew. The user id, the data and `_myMessage` come first, because selection,
// anchors and colours read them.
void MessageUI::Setup(const std::string& userId, const MessageData& newData)
{
    UserID = userId;
    currentMessageData = newData;
    _myMessage = userId == ChatController::MyChatId();
    if (_buttonGroup)
        _buttonGroup->SetActive(false);
    SetSelected(false);

    // For an own line `SetSelected` returns before it anchors or colours anything, so both are
    // done here as well.
    AnchorText(false);
    _vipObject->SetActive(newData.IsVip());
    _labelVip->SetText(ToText(newData.vipLevel));
    SetupBackColor();

    const bool isSticker = newData.type == Type::STICKER;
    // An own text keeps to the right of its bubble; a name that a sticker follows starts at the left.
    _labelText->SetAlignment(_myMessage && !isSticker ? Pivot::Right : Pivot::Left);
    const std::string prefix = GlobalVariables::debug ? userId + " " : "";
    _stickerTexture->Object().SetActive(isSticker);
    if (isSticker) {
        // The sticker becomes the target that `GetHeight` measures, so the bubble grows to hold
        // the picture and not just the name.
        SetAnchorTargets(_stickerTexture);
        _labelText->SetText(prefix + newData.GetFormattedNickname());
        // The message of a sticker is its number as text, such as "3"; one that names no sticker
        // gives no picture.
        _stickerTexture->SetTexture(ChatCustomization::GetStickerById(newData.message));
        // The sticker follows the name, about eight units a letter.
        const int left = 8 * static_cast<int>(CharacterCount(newData.userNickName));
        // Letters are counted, not bytes: the name "Tester" has 6, which gives "left 48 y",
        // measured from the label.
        Anchor stickerAnchor;
        ParseValue("left " + ::ToText(left) + " y", stickerAnchor);
        _stickerTexture->SetAnchor(stickerAnchor, _labelText);
    } else if (newData.type == Type::MESSAGE) {
        // This measures the label before its new text is set, so the height is provisional;
        // `RepositionMessages` measures again when `SpawnMessage` resets the view.
        SetAnchorTargets(_labelText);
        _labelText->SetText(prefix + newData.GetFormattedMessage());
    } else {
        // Other kinds have nothing to show, and a reused line could still hold the text of its
        // previous message.
        _labelText->SetText("");
    }
}

// An own line of a VIP gets left 74 and right 14. A selected line of another VIP gets left 38 and
// right 150, and returns to 50 on the right when it is deselected.
void MessageUI::AnchorText(bool selected)
{
    // Own lines leave room on the left, others' on the right, wider for a selected line's buttons; a VIP's text
    // starts after the badge.
    const int left = (_myMessage ? 50 : 14) + (currentMessageData.IsVip() ? 24 : 0);
    const int right = _myMessage ? 14 : selected ? 150 : 50;
    Anchor anchor;
    ParseValue("fill 4 left " + ::ToText(left) + " right " + ::ToText(right), anchor);
    _labelText->SetAnchor(anchor);
}

void MessageUI::SetAnchorTargets(const Ref<WidgetRect>& target)
{
    _anchorTarget = target;
    GetHeight();
}

// Measures the line and also resizes it, so callers use it for its effect and may ignore the
// result. With scale 1, a text 61 high gives 72, while one 20 high gives 31 and is raised to the
// minimum of 56.
float MessageUI::GetHeight()
{
    // The target's height in the content's units, and the margins around it.
    float targetHeight = _labelText->PrintedSize().y;
    if (_anchorTarget && _anchorTarget.Pointer() == _stickerTexture.Pointer())
        targetHeight = std::max(targetHeight, _stickerTexture->Height());
    // The scale is a divisor below, so it is kept above zero.
    const float scale = std::max(_content->Object().LocalScale().y, 1e-3f);
    const Ref<Widget> line = Object().Get<Widget>();
    line->SetHeight(std::max(56.f, (targetHeight + 11) * scale));
    _content->SetSize({line->Width() / scale, line->Height() / scale});
    currentHeight = line->Height();
    return currentHeight;
}

// Both backgrounds take the colour, and the alpha decides which one is seen: the own one in full,
// or the others' at 0.8. This also undoes the colour of a selection.
void MessageUI::SetupBackColor()
{
    const std::optional<Color> color = BubbleColor(currentMessageData.userColorID);
    _backMy->SetColor(color.value_or(_colorBackMy).WithAlpha(_myMessage ? 1 : 0));
    _backOthers->SetColor(color.value_or(_colorBackOthers).WithAlpha(_myMessage ? 0 : 0.8f));
}

// The line starts 6 percent too wide and settles at its normal size.
void MessageUI::PlayHorizontalBounce()
{
    // Half a second: the bounce runs at twice its one-second pace.
    Object().SetLocalScale({1.06f, 1, 1});
    TweenScale::Begin(&Object(), 0.5f, Vec3(1), Ease::Bounce);
}

// Own lines and lines of a private chat cannot be selected. The others are deselected first, so
// that one line at most shows its buttons.
void MessageUI::OnClick()
{
    if (_myMessage || (ChatPanel::instance && ChatPanel::instance->PrivateChat))
        return;
    // The walk goes over a copy, so a change to the shared list during it does no harm.
    for (const Ref<MessageUI>& line : std::vector(allMessages)) {
        if (line && line.Pointer() != this)
            line->SetSelected(false);
    }
    SetSelected(true);
    // The wider right margin of a selected line can wrap its text into more rows, so the heights
    // are taken again afterwards. The panel may have closed by then, hence the second look at
    // `instance`.
    CallAfter(0, [] {
        if (ChatPanel::instance)
            ChatPanel::instance->RepositionMessages();
    });
}

// Sets the selection and what the buttons show. Calling it again with true on a selected line
// refreshes the buttons, which is how the panel shows the result of a complaint or a friend
// request.
void MessageUI::SetSelected(bool state)
{
    // Hidden before the early return, so an own line never keeps the buttons of a message that the
    // same object showed before.
    _buttonSendInvite->SetActive(false);
    _buttonComplaint->SetActive(false);
    if (_myMessage)
        return;
    AnchorText(state);
    if (state) {
        _backOthers->SetColor(_colorBackSelected);
        PlayHorizontalBounce();
        // Set before the event is raised, so that listeners already find the new line in
        // `Selected`.
        Selected = this;
        onSelected.Raise();
    } else {
        SetupBackColor();
        if (Selected.Pointer() == this)
            Selected = {};
    }
    // An invitation is offered only to a player whose message came from the same game as ours.
    const bool canInvite = currentMessageData.userGame == static_cast<int>(GlobalVariables::GAME)
        && FriendsSystem::FriendsController::CanSendInvite(UserID);
    _buttonSendInvite->SetActive(state && canInvite);
    _buttonComplaint->SetActive(state);
    // A player already complained about keeps a visible but grey button, unless the test setting
    // lifts the limit.
    const bool canComplain = !IsComplainedAbout(UserID) || TestParams::UnlimitedChatComplaints;
    SetInteractable(_buttonComplaint, canComplain);
    _buttonComplaintSprite->SetColor(canComplain ? Colors::white : Colors::gray);
}

// The bubble.

void NewMessageNotification::Describe(Fields& fields)
{
    fields.Add("message", message);
    fields.Add("label", label);
    fields.Add("sticker", sticker);
}

void NewMessageNotification::OnStart()
{
    message->SetActive(false);
    Instance = this;
}

// Shows one message of the batch, the last that can be read. Unreadable ones are logged and
// skipped, and if none can be read the bubble stays as it was.
void NewMessageNotification::ShowNotification(
    const std::vector<std::string>& senders, const std::vector<std::string>& messages)
{
    std::optional<MessageData> last;
    for (const std::string& text : messages) {
        if (std::optional<MessageData> data = MessageData::Parse(text))
            last = std::move(data);
        else
            Log::Warning("NewMessageNotofocation: Cant deserialize MessageData!");
    }
    if (!last)
        return;
    message->SetActive(false);
    const bool isSticker = last->type == Type::STICKER;
    label->Object().SetActive(last->type == Type::MESSAGE);
    sticker->Object().SetActive(isSticker);
    if (isSticker) {
        sticker->SetTexture(ChatCustomization::GetStickerById(last->message));
    } else {
        // Decoded first, so the cut falls between characters and never inside the bytes of one. A
        // text of 15 characters stays whole; one of 16 shows the first 15 and three dots.
        const std::u32string text = DecodeUtf8(last->message);
        label->SetText(text.size() > 15 ? EncodeUtf8(text.substr(0, 15)) + "..." : last->message);
    }
    message->SetActive(true);
}

// The panel.

std::vector<CashedMessageData> ChatPanel::GetPrivateHistory(const std::string& friendId)
{
    // Each friend has a separate key, made of the prefix and the friend's id.
    const std::string key = PREFS_PRIVATE_HISTORY + friendId;
    if (!Preferences::HasKey(key))
        return {};
    const auto history = TryFromJson<std::vector<CashedMessageData>>(Preferences::GetString(key));
    if (!history)
        Log::Warning("CHAT PANEL: Can't deserialize private chat history! Prefs: " + key);
    // An unreadable history counts as empty, so the next message saved for this friend starts it
    // afresh.
    return history.value_or(std::vector<CashedMessageData>());
}

// Reads the whole history, adds the record at the end and writes it all back. One record is added
// at a time, so dropping the oldest one is enough to keep to the limit.
void ChatPanel::SavePrivateMessageToHistory(const std::string& friendId, const CashedMessageData& messageData)
{
    std::vector<CashedMessageData> history = GetPrivateHistory(friendId);
    history.push_back(messageData);
    if (history.size() > _maxMessagesHistory)
        history.erase(history.begin());
    Preferences::SetString(PREFS_PRIVATE_HISTORY + friendId, ToJson(history));
}

// Either counter alone is enough for a ban. Both are kept in the preferences, so closing the panel
// does not lift it.
bool ChatPanel::IsBanned()
{
    return Preferences::GetInt(PREFS_BAN_BAD_WORDS) >= maxBanBadWords
        || Preferences::GetInt(PREFS_BAN_COMPLAINT) >= maxBanComplaint;
}

// Compares calendar dates, not elapsed hours: 23:59 and 00:01 two minutes later are different
// days. A text that cannot be read counts as another day.
bool ChatPanel::IsNewDay(const std::string& timeText)
{
    const std::optional<DateTime> then = GetServerDateTime::TryParseDateTimeSQL(timeText);
    if (!then)
        return true;
    const DateTime now = GetServerDateTime::dtm;
    return now.Day() != then->Day() || now.Month() != then->Month() || now.Year() != then->Year();
}

// Without a stored date the counters are cleared too, which writes today's date for the next
// check.
void ChatPanel::CheckDate()
{
    const std::string date = Preferences::GetString(PREFS_DATE);
    if (date.empty() || IsNewDay(date))
        ClearBanData();
}

// The complaint list goes with the counters, so a player can be complained about again on a new
// day.
void ChatPanel::ClearBanData()
{
    Preferences::SetString(PREFS_DATE, GetServerDateTime::DateForSQL());
    Preferences::SetString(PREFS_COMPLAINT_PLAYERS, "");
    Preferences::SetInt(PREFS_BAN_BAD_WORDS, 0);
    Preferences::SetInt(PREFS_BAN_COMPLAINT, 0);
}

void ChatPanel::Describe(Fields& fields)
{
    MenuBase::Describe(fields);
    fields.Add("_title", _title);
    fields.Add("_messageTemplate", _messageTemplate);
    fields.Add("_banAttentionPanel", _banAttentionPanel);
    fields.Add("_privateChatIndicatorWidget", _privateChatIndicatorWidget);
    fields.Add("_privateChatIndicatorOnline", _privateChatIndicatorOnline);
    fields.Add("_messagesPool", _messagesPool);
    fields.Add("_messagesTable", _messagesTable);
    fields.Add("_inputField", _inputField);
    fields.Add("_autoScrollSprite", _autoScrollSprite);
    fields.Add("_bannedColliders", _bannedColliders);
    fields.Add("_tabsTransform", _tabsTransform);
    fields.Add("_loading", _loading);
    fields.Add("_selectedButtons", _selectedButtons);
    fields.Add("_bannedColor", _bannedColor);
    fields.Add("_friendOfflineColor", _friendOfflineColor);
    fields.Action("SendNewMessage", &ChatPanel::SendNewMessage);
    fields.Action("SwitchAutoscroll", &ChatPanel::SwitchAutoscroll);
    fields.Action("ComplaintBadGuy", &ChatPanel::ComplaintBadGuy);
    fields.Action("AddFriend", &ChatPanel::AddFriend);
    fields.Action("AddToGroup", &ChatPanel::AddToGroup);
    fields.Action("OpenStickers", &ChatPanel::OpenStickers);
    fields.Action("SpawnTestMessage", &ChatPanel::SpawnTestMessage);
    fields.Action("SpawnTestBigMessage", &ChatPanel::SpawnTestBigMessage);
    fields.Action("SpawnSticker", &ChatPanel::SpawnSticker);
}

void ChatPanel::OnShow()
{
    instance = this;
    _loading->SetActive(true);
    // The loading sign goes after three seconds even if no message comes; the first line spawned
    // hides it sooner.
    DateManager::Instance()->SetTimeCounter(3, {this, [this] { _loading->SetActive(false); }});

    // The opener passes three parameters in this order: whether the chat is private, the friend's
    // id and the friend's nickname.
    PrivateChat = Params.Get<bool>(0, false);
    _privateChatFriendId = Params.Get<std::string>(1);
    _privateChatFriendNickname = Params.Get<std::string>(2);
    _privateChatIndicatorWidget->SetActive(PrivateChat);

    // The pool is as large as the longest stored history, so replaying one does not push out its
    // own first lines.
    for (int i = 0; i < _maxMessagesHistory; ++i) {
        const Ref<SceneObject> line = Instantiate(_messageTemplate, _messagesPool);
        line->SetActive(false);
    }
    // This flips the flag instead of setting it, and draws the switch to match.
    SwitchAutoscroll();
    // Must come before the controls are set, or yesterday's ban would still shut the chat.
    CheckDate();
    EnablePublicControls();

    if (PrivateChat) {
        _loading->SetActive(false);
        _tabsTransform->SetActive(false);
        _title->SetText(Texts::Get("0108") + ": [9FF1FFFF]" + _privateChatFriendNickname);
        const bool isOnline = ChatController::FriendIsOnline(_privateChatFriendId);
        _privateChatIndicatorOnline->SetActive(isOnline);
        ChatController::onFriendStatusChanged.Subscribe(this, &ChatPanel::OnFriendStatusChanged);
        FriendsSystem::FriendsController::onFriendsUpdated.Subscribe(this, &ChatPanel::CheckPrivateChatFriend);
        EnableChatControls(isOnline, Texts::Get("1165"), _friendOfflineColor);
        // These records are already stored, so they are shown without saving; otherwise each
        // opening would double them.
        for (const CashedMessageData& record : GetPrivateHistory(_privateChatFriendId)) {
            if (record.channel == _privateChatFriendId)
                SpawnMessage(record.senderId, record.messageData, false);
        }
        if (ChatController::instance) {
            auto& cashed = ChatController::instance->cashedPrivateMessages;
            // Messages that arrived while this chat was closed are shown and saved to the history,
            // then removed from the waiting list. The event tells listeners that fewer are
            // waiting.
            for (const CashedMessageData& record : std::vector(cashed)) {
                if (record.senderId == _privateChatFriendId)
                    SpawnMessage(record.senderId, record.messageData, true);
            }
            std::erase_if(
                cashed, [&](const CashedMessageData& record) { return record.senderId == _privateChatFriendId; });
            ChatController::onCashedMessagesUpdated.Raise();
        }
    } else {
        _tabsTransform->SetActive(true);
        ChatController::onConnectionChanged.Subscribe(this, &ChatPanel::EnablePublicControls);
    }
    // Comes last, when the pool is filled and the controls are set, so that messages it brings
    // find a panel ready to show them.
    if (ChatController::instance)
        ChatController::instance->Initialize();
    CallAfter(0, [this] { ResetView(); });
}

// Runs on opening and at each change of the connection. Being offline goes before a ban: without a
// connection the offline text is shown even to a banned player.
void ChatPanel::EnablePublicControls()
{
    const bool isConnected = ChatController::IsChatConnected();
    EnableChatControls(isConnected && !IsBanned(), Texts::Get(isConnected ? "0207" : "Chat_Offline"),
        isConnected ? _bannedColor : _friendOfflineColor);
}

void ChatPanel::Close()
{
    ChatController::onFriendStatusChanged.Unsubscribe(this);
    MenuBase::Close();
}

// Unsubscribes from everything that either kind of chat may have subscribed to, whichever was
// open.
void ChatPanel::OnDestroy()
{
    ChatController::onFriendStatusChanged.Unsubscribe(this);
    ChatController::onConnectionChanged.Unsubscribe(this);
    FriendsSystem::FriendsController::onFriendsUpdated.Unsubscribe(this);
    // A newer panel may have taken `instance` already, and then it must stay.
    if (instance.Pointer() == this)
        instance = {};
}

bool ChatPanel::HavePrivateChatWith(const std::string& playerId) const
{
    return PrivateChat && _privateChatFriendId == playerId;
}

// Needs a line in the pool or on show. When the pool is empty, the oldest line shown goes back to
// it and is used again, so the table never holds more lines than were made.
void ChatPanel::SpawnMessage(const std::string& userId, const MessageData& data, bool saveToHistory)
{
    _loading->SetActive(false);
    if (_messagesPool->ChildCount() == 0 && !shown.empty()) {
        shown.front()->Object().SetActive(false);
        shown.front()->Object().SetParent(_messagesPool, Keep::LocalPose);
        shown.erase(shown.begin());
    }
    const Ref<SceneObject> line = _messagesPool->Child(0);
    line->SetParent(_messagesTable, Keep::LocalPose);
    line->SetActive(true);
    const Ref<MessageUI> widget = line->Get<MessageUI>();
    widget->Setup(userId, data);
    shown.push_back(widget);
    // The key is the friend's id even when the sender is the player, so both sides of the talk
    // share one history.
    if (saveToHistory && PrivateChat)
        SavePrivateMessageToHistory(_privateChatFriendId, {userId, data, _privateChatFriendId});
    ResetView();
    CallAfter(0.05f, [this] { ResetView(); });
}

// The heights must be up to date before the layout places the lines by them.
void ChatPanel::RepositionMessages()
{
    for (const Ref<MessageUI>& line : shown)
        line->GetHeight();
    if (const Ref<ChildLayout> layout = _messagesTable->Get<ChildLayout>())
        layout->Reposition();
}

// Lays out the lines in any case, but moves the view to the end only with autoscroll on, so a
// player reading older lines is not pulled away.
void ChatPanel::ResetView()
{
    RepositionMessages();
    if (!_autoscroll || shown.empty())
        return;
    if (const Ref<ScrollView> view = _messagesTable->GetInParents<ScrollView>())
        view->SetProgress(1);
}

void ChatPanel::SwitchAutoscroll()
{
    _autoscroll = !_autoscroll;
    // A pressed switch stands grey and points down the list.
    _autoScrollSprite->SetColor(_autoscroll ? Colors::gray : Colors::white);
    _autoScrollSprite->Object().SetLocalEuler({0, 0, _autoscroll ? 0.f : 90.f});
}

// A text with bad words is not sent but counted towards the ban. In either case the field ends up
// empty.
void ChatPanel::SendNewMessage()
{
    const std::string text = _inputField->Value();
    if (!_controlsEnabled || text.empty() || text == INITIAL_INPUT_VALUE)
        return;
    if (ApplicationChat::BadWordsHandler::CheckForBadWords(text))
        return AddBadWordsBan();
    if (ChatController::instance) {
        if (PrivateChat)
            ChatController::instance->SendNewPrivateMessage(_privateChatFriendId, text, Type::MESSAGE);
        else
            ChatController::instance->SendNewMessage(text);
    }
    _inputField->SetValue("");
}

void ChatPanel::SendNewSticker(const std::string& stickerMessage)
{
    if (!ChatController::instance)
        return;
    if (PrivateChat)
        ChatController::instance->SendNewPrivateMessage(_privateChatFriendId, stickerMessage, Type::STICKER);
    else
        ChatController::instance->SendNewSticker(stickerMessage);
}

// With a limit of 3, the first two offences clear the field and show the warning, and the third
// shuts the controls.
void ChatPanel::AddBadWordsBan()
{
    const int count = Preferences::GetInt(PREFS_BAN_BAD_WORDS) + 1;
    if (count >= maxBanBadWords) {
        EnableChatControls(false, Texts::Get("0207"), _bannedColor);
    } else {
        _inputField->SetValue("");
        _banAttentionPanel->SetActive(true);
    }
    Preferences::SetInt(PREFS_BAN_BAD_WORDS, count);
}

// Unlike bad words, a complaint below the limit is counted without a warning.
void ChatPanel::AddComplaintBan()
{
    const int count = Preferences::GetInt(PREFS_BAN_COMPLAINT) + 1;
    if (count >= maxBanComplaint)
        EnableChatControls(false, Texts::Get("0207"), _bannedColor);
    Preferences::SetInt(PREFS_BAN_COMPLAINT, count);
}

void ChatPanel::ComplaintBadGuy()
{
    if (!MessageUI::Selected)
        return;
    QuestionPanel::Show(Texts::Format("1168", Named(MessageUI::Selected->currentMessageData.userNickName)), "", "", "",
        {this, [this] { ComplaintAccepted(); }});
}

// Runs after the question is confirmed. The selection may have changed since it was asked, so it
// is read again here.
void ChatPanel::ComplaintAccepted()
{
    const Ref<MessageUI> selected = MessageUI::Selected;
    if (!selected)
        return;
    // The text is empty because the message's type alone carries the complaint.
    if (ChatController::instance)
        ChatController::instance->SendNewPrivateMessage(selected->UserID, "", Type::BAN);
    // Each id is added behind a bar: an empty list becomes "|17", then "|17|42". It must be stored
    // before the line is selected again, which is when the button looks for it and turns grey.
    Preferences::SetString(
        PREFS_COMPLAINT_PLAYERS, Preferences::GetString(PREFS_COMPLAINT_PLAYERS) + "|" + selected->UserID);
    selected->SetSelected(true);
}

void ChatPanel::AddFriend()
{
    if (const Ref<MessageUI> selected = MessageUI::Selected) {
        // The line is refreshed only when the request was accepted, so that its invite button is
        // judged anew.
        if (FriendsSystem::FriendsController::AddFriend(selected->UserID, selected->currentMessageData.userNickName))
            selected->SetSelected(true);
    }
}

void ChatPanel::AddToGroup()
{
    const Ref<MessageUI> selected = MessageUI::Selected;
    if (!selected)
        return;
    QuestionPanel::Show(Texts::Format("1173", Named(selected->currentMessageData.userNickName)), "", "", "",
        {this, [] {
             // The line is looked up when the player agrees, not when the question opens, since it
             // may be gone by then.
             if (MessageUI::Selected)
                 GroupSystem::GroupController::Instance().SendInviteToGroup(MessageUI::Selected->UserID);
         }});
}

void ChatPanel::SpawnTestMessage()
{
    MessageData data;
    data.userNickName = "Tester";
    data.message = "Test " + ::ToText(Random::Range(0, 30));
    data.vipLevel = 4;
    // Not saved, so test lines stay out of a friend's history.
    SpawnMessage("111", data, false);
}

void ChatPanel::SpawnTestBigMessage()
{
    MessageData data;
    data.userNickName = "Tester";
    data.message = "A long test line that needs more than one row of the chat to be shown whole, number "
        + ::ToText(Random::Range(0, 30));
    data.vipLevel = 4;
    SpawnMessage("111", data, false);
}

void ChatPanel::SpawnSticker()
{
    MessageData data;
    data.userNickName = "Tester";
    data.message = "3";
    data.type = Type::STICKER;
    data.vipLevel = 99;
    data.userColorID = ChatCustomization::TextId();
    SpawnMessage("111", data, false);
}

void ChatPanel::OpenStickers() { MenuEvents::OpenMenuEvent(MenuType::StickerPanel); }

// Opens or shuts the input and its controls together; the text and colour given count only when
// shutting. An unsent draft is dropped either way, since the hint shows only in an empty field.
void ChatPanel::EnableChatControls(bool toState, const std::string& message, Color messageColor)
{
    // `SendNewMessage` tests this flag as well, so a text is refused even if it is submitted
    // without a button.
    _controlsEnabled = toState;
    // A shut chat says why in the input itself, where the hint stands.
    _inputField->SetDefaultText(toState ? Texts::Get("Chat_Hint") : message);
    _inputField->SetDefaultColor(toState ? Colors::white : messageColor);
    _inputField->SetValue("");
    for (const Ref<SceneObject>& control : _bannedColliders)
        SetInteractable(control, toState);
}

// Any status but online shuts the chat, and news of other friends is ignored.
void ChatPanel::OnFriendStatusChanged(const std::string& friendId, int newStatus)
{
    if (friendId != _privateChatFriendId)
        return;
    const bool isOnline = newStatus == ChatStatus::online;
    _privateChatIndicatorOnline->SetActive(isOnline);
    _inputField->SetSelected(false);
    EnableChatControls(isOnline, Texts::Get("1165"), _friendOfflineColor);
}

// When the friend is no longer in the list, the chat is shut as if they were offline, and the
// panel stops listening to the list. Ids are compared as text, because the chat keeps them so.
void ChatPanel::CheckPrivateChatFriend()
{
    const bool isFriend = std::ranges::any_of(FriendsSystem::FriendsController::Friends(),
        [&](const auto& entry) { return ToText(entry.Id) == _privateChatFriendId; });
    if (isFriend || !_privateChatIndicatorOnline)
        return;
    _privateChatIndicatorOnline->SetActive(false);
    EnableChatControls(false, Texts::Get("1165"), _friendOfflineColor);
    FriendsSystem::FriendsController::onFriendsUpdated.Unsubscribe(this);
}

} // namespace GlobalChat
