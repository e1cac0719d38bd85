#pragma once

#include "game/ui/menus/menu_events.h"
#include "platform/scene/action_list.h"
#include "platform/scene/component.h"
#include "platform/widgets/pointer.h"

class Label;

/// Makes the `Button` beside it open a menu, with texts for parameters.
class MenuButton final : public Component {
public:
    void CallClick();

    void Describe(Fields& fields) override;
    void OnCreate() override;

    ::MenuType MenuType{};
    std::string PrefabPath; ///< Empty for the menu's usual template.
    std::vector<std::string> Params;
};

/// Makes the `Button` beside it open a menu and do nothing else.
class OpenMenuButton final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnStart() override;

private:
    MenuType _menuType{};
};

class OpenUrl final : public Component {
public:
    void DoOpenUrl();
    /// Takes the address from the configuration.
    void DoOpenRaruduzeUrl();
    void Describe(Fields& fields) override;

    std::string url, raruduzeKey;
};

/// Opens `url`, or else the page of the setting "privacyPolicy".
class OpenPrivacy final : public Component, public PointerListener {
public:
    void OnClick() override;
    void Describe(Fields& fields) override;

    std::string url;
};

class OnClickLoadSomething final : public Component, public PointerListener {
public:
    enum class ResourceTypeOption : std::uint8_t { Scene, Web };

    void OnClick() override;
    void Describe(Fields& fields) override;

    ResourceTypeOption ResourceTypeToLoad = ResourceTypeOption::Scene;
    std::string ResourceToLoad;
};

class OnClickQuitGame final : public Component, public PointerListener {
public:
    void OnClick() override;
};

/// Tags a button with a number and an object.
class OnButtonID final : public Component {
public:
    void Describe(Fields& fields) override;

    int ID = 0;
    Ref<SceneObject> SelectGameObject;
};

class DestroyOnClick final : public Component, public PointerListener {
public:
    void OnClick() override;
    void Describe(Fields& fields) override;

private:
    Ref<SceneObject> target;
};

/// Broadcasts a command at every press.
class SendEventFromUI final : public Component, public PointerListener {
public:
    void OnPress(bool pressed) override;
    void Describe(Fields& fields) override;

private:
    std::string eventToBroadcast;
};

class ButtonEvent final : public Component, public PointerListener {
public:
    void OnPress(bool pressed) override { (pressed ? onPressDown : onPressUp).Invoke(); }
    void OnClick() override { onClick.Invoke(); }
    void Describe(Fields& fields) override;

    ActionList onPressDown, onPressUp, onClick;
};

class ButtonCancelEvent final : public Component, public PointerListener {
public:
    void OnClick() override;
};

class OpenCraftPanel final : public Component {
public:
    void Open();
    void Describe(Fields& fields) override;
};

/// Opens and closes the map editor. It opens only on the player's stored map and blocks: a map edited from anything
/// else would overwrite the stored one at the next save.
class OpenCloseBuilder final : public Component {
public:
    void Open();
    void Close();
    void Describe(Fields& fields) override;

private:
    Routine OpenWhenLoaded();

    RoutineHandle opening;
};

class BugsButton final : public Component {
public:
    void OpenSendReportWindow();
    void Describe(Fields& fields) override;

private:
    Ref<Label> nameLabel, message;
};

/// Shows the player's id.
class CopyIdController final : public Component {
public:
    /// Only iOS shares it, and the clipboard stands in for the share sheet.
    void CopyID();
    void Describe(Fields& fields) override;
    void OnStart() override;

private:
    Ref<Label> _id;
};
