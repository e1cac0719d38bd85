#pragma once

#include "game/social/chat/message_data.h"
#include "game/ui/menus/menu_base.h"
#include "platform/base/math.h"

class Label;
class Sprite;
class TextureWidget;
class UIInput1;
class Widget;
class WidgetRect;

namespace GlobalChat {

/// One line of the chat menu: a name in its colour, a text or a sticker, and for others' lines the buttons to
/// complain about the author and to invite it as a friend.
class MessageUI final : public Component {
public:
    static inline std::vector<Ref<MessageUI>> allMessages;
    static inline Ref<MessageUI> Selected;
    static inline Event<> onSelected;

    /// Whether the player already complained about that user today: whole ids, not parts of them.
    static bool IsComplainedAbout(const std::string& userId);

    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnDestroy() override;

    void Setup(const std::string& userId, const MessageData& newData);
    float GetHeight();
    void SetSelected(bool state);
    void OnClick();
    /// The buttons of a selected line hand it to the chat menu.
    void OnComplaintClick();
    void OnInviteClick();

    std::string UserID;
    MessageData currentMessageData;
    float currentHeight = 0;

private:
    /// The line's height follows the bottom of the text or of the sticker; the hit box takes the new size on the next
    /// frame.
    void SetAnchorTargets(const Ref<WidgetRect>& target);
    /// The text's right edge leaves room for a selected line's buttons.
    void AnchorText(bool selected);
    void SetupBackColor();
    /// The picked line bounces sideways.
    void PlayHorizontalBounce();

    Ref<Label> _labelText, _labelVip;
    Ref<SceneObject> _vipObject, _buttonSendInvite, _buttonComplaint, _buttonGroup;
    Ref<Sprite> _buttonComplaintSprite, _backMy, _backOthers;
    Ref<TextureWidget> _stickerTexture;
    Ref<Widget> _content; ///< Holds the text and the sticker, in half-size units.
    Ref<WidgetRect> _anchorTarget;
    Color _colorBackMy{0.2f, 0.45f, 0.8f, 1}, _colorBackOthers{0.1f, 0.16f, 0.36f, 1},
        _colorBackSelected{0.35f, 0.75f, 0.45f, 0.9f};
    bool _myMessage = false;
};

/// The garage's bubble with the last public line, while the chat menu is closed.
class NewMessageNotification final : public Component {
public:
    static inline Ref<NewMessageNotification> Instance;

    void Describe(Fields& fields) override;
    void OnStart() override;
    void ShowNotification(const std::vector<std::string>& senders, const std::vector<std::string>& messages);

private:
    Ref<SceneObject> message;
    Ref<Label> label;
    Ref<TextureWidget> sticker;
};

/// The chat menu: the public channel, or a private conversation whose last 50 lines are kept on the device. Two bad
/// words or more than 15 complaints in a server day block it until the next day.
class ChatPanel final : public MenuBase {
public:
    static constexpr char PREFS_BAN_BAD_WORDS[] = "ChatBanBadWords";
    static constexpr char PREFS_BAN_COMPLAINT[] = "ChatBanComplaint";
    static constexpr char PREFS_COMPLAINT_PLAYERS[] = "ChatComplaintedPlayers";
    static constexpr char PREFS_DATE[] = "ChatCheckDate";
    static constexpr char PREFS_PRIVATE_HISTORY[] = "ChatPrivateHistory_";
    static constexpr char INITIAL_INPUT_VALUE[] = ">>";
    static constexpr int maxBanBadWords = 2;
    static constexpr int maxBanComplaint = 16;
    static constexpr int _maxMessagesHistory = 50;

    /// The shown panel; absent once it has closed.
    static inline Ref<ChatPanel> instance;

    static std::vector<CashedMessageData> GetPrivateHistory(const std::string& friendId);
    static void SavePrivateMessageToHistory(const std::string& friendId, const CashedMessageData& messageData);
    static bool IsBanned();
    static bool IsNewDay(const std::string& timeText);
    static void CheckDate();
    static void ClearBanData();

    MenuType Type() const override { return MenuType::Chat; }
    void Describe(Fields& fields) override;
    void OnShow() override;
    void Close() override;
    void OnDestroy() override;

    bool PrivateChat = false;
    bool HavePrivateChatWith(const std::string& playerId) const;
    void SpawnMessage(const std::string& userId, const MessageData& data, bool saveToHistory);
    void RepositionMessages();
    void ResetView();
    void SwitchAutoscroll();
    void SendNewMessage();
    void SendNewSticker(const std::string& stickerMessage);
    void AddComplaintBan();
    void ComplaintBadGuy();
    void ComplaintAccepted();
    void AddFriend();
    void AddToGroup();
    void OpenStickers();
    void EnableChatControls(bool toState, const std::string& message, Color messageColor);
    void OnFriendStatusChanged(const std::string& friendId, int newStatus);
    void CheckPrivateChatFriend();

    /// For developers: sample lines from user 111, which are not stored.
    void SpawnTestMessage();
    void SpawnTestBigMessage();
    void SpawnSticker();

    const std::string& FriendId() const { return _privateChatFriendId; }

private:
    void AddBadWordsBan();
    /// The controls of the public channel follow the connection and the ban.
    void EnablePublicControls();

    Ref<Label> _title;
    Ref<SceneObject> _messageTemplate, _banAttentionPanel, _privateChatIndicatorWidget, _privateChatIndicatorOnline;
    Ref<SceneObject> _messagesPool, _messagesTable, _tabsTransform, _loading, _selectedButtons;
    Ref<UIInput1> _inputField;
    Ref<Sprite> _autoScrollSprite;
    std::vector<Ref<SceneObject>> _bannedColliders;
    Color _bannedColor{1, 0.45f, 0.4f, 1}, _friendOfflineColor{0.6f, 0.65f, 0.75f, 1};
    bool _autoscroll = false;
    bool _controlsEnabled = false;
    std::string _privateChatFriendId, _privateChatFriendNickname;
    std::vector<Ref<MessageUI>> shown; ///< Oldest first.
};

} // namespace GlobalChat
