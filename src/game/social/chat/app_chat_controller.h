#pragma once

#include "platform/scene/component.h"

class UIInput1;
class WidgetRect;

namespace Assets::Scripts::ApplicationChat {

/// Keeps the last ten lines of a match's chat, and shows the newest of them that fit the window whole.
class AppChatMessagesHandler final : public Component {
public:
    /// Replaces the text key that follows the first "%Separ%" by its text, and drops the markers.
    static std::string Format(std::string_view message);

    void Describe(Fields& fields) override;
    void OnStart() override;
    /// Adds the line under the last one; once they reach the bottom of the panel, the lines slide up.
    void ShowMessage(std::string_view message);

private:
    /// A line that reaches past the window's top once the lines have slid stays hidden, so that no line is shown cut.
    void HideLinesAbove() const;

    Ref<SceneObject> _messageTemplate, _messagesHub;
    Ref<WidgetRect> _messagesHubPanel; ///< The window that clips the lines.
    Vec3 _origin; ///< Of the hub, before the lines slide.
    float _shiftY = 0;
    float _positionY = 0; ///< The top of the next line, in the hub.
    int _messagesCount = 0;
    float _messagesPanelHeight = 0; ///< The lowest bottom that a line may have before the lines slide up.
};

/// Warns of a bad word once in a match; the second one blocks the chat for 24 hours.
class AppChatBanHandler final : public Component {
public:
    static bool CheckBan();

    void Describe(Fields& fields) override;
    void AddAttention();
    void ShowBan();

    /// The input, under the controls, goes with them.
    void ChatDisable() const;
    void ChatEnable() const;

private:
    Routine Restore();

    int _attentionCount = 2;
    Ref<SceneObject> _chatHub, _blocked;
};

/// Takes what the player types into a match's chat.
class AppChatController final : public Component {
public:
    /// The player's coloured name, and the message.
    static std::string Format(std::string_view message);

    void Describe(Fields& fields) override;
    void OnStart() override;
    void OnUpdate() override;
    void OnSendButtonClick();

private:
    void BeginTyping();
    void DeactivateChat() { Object().SetActive(false); }

    Ref<UIInput1> _messageInput;
    Ref<AppChatBanHandler> _banHandler;
};

} // namespace Assets::Scripts::ApplicationChat
