#pragma once

#include "game/ui/menus/menu_base.h"
#include "platform/realtime/room.h"
#include "platform/realtime/room_listener.h"

class Label;
class RadioGroupObject;
class Slider;
class UIInput1;

namespace UI::BattleMode {

/// Where the player picks an online mode and a map.
class ModeSelectPanel final : public PlainMenu<MenuType::ModeSelect> {
public:
    static constexpr char RANDOM[] = "Random", RANDOM_CUSTOM[] = "RandomCustom", MY_CUSTOM_MAP[] = "Builder";
    static inline int SelectedMode = 0; ///< The room list shows this mode; 0 is any.

    void SetModeDescription(int modeID);
    void OnBattle();
    void OnRooms();

    void Describe(Fields& fields) override;
    void OnShow() override;

private:
    static void PhotonSwitcher(const std::string& mapMode);
    int GetMode();
    void ChooseMode(int modeID);

    Ref<RadioGroupObject> _mode, _map;
    Ref<Label> _modeDescriptionLabel;
    Ref<SceneObject> _mapSlotTemplate, _gridMaps, _ownMapSlot;
};

} // namespace UI::BattleMode

class CreateGamePanel final : public PlainMenu<MenuType::CreateRoom> {
public:
    static constexpr char DEFAULT_MAP[] = "1/DerarEvezo", DEFAULT_MAP_CAPTURE_POINT[] = "1/Fort";
    static constexpr char PREFIX_REGULAR[] = "1/", PREFIX_CUSTOM[] = "2/";
    static constexpr char randomName[] = "房间号 ";

    void OnMapClick(const std::string& map);
    void OnLimitBarChange();
    void OnCreateClick();

    void Describe(Fields& fields) override;
    void OnShow() override;

private:
    void CreateMaps(int modeID);
    /// Takes out the map slots and leaves anything else in the grid.
    void DestroyModeSlots();
    /// Empty when no slot is selected.
    std::string SelectedMap() const;

    Ref<RadioGroupObject> _map;
    Ref<SceneObject> _mapSlotTemplate, _customMapSlotTemplate, _gridMaps;
    Ref<UIInput1> _roomName, _roomPassword;
    Ref<Label> _playersLimitLabel;
    Ref<Slider> _playersLimitBar;
    int _currentMode = 0;
    int _playerLimit = 0, _maxCount = 0;
};

/// Asks for a room's password. Only the room service knows whether it is right.
class PasswordCheckPanel final : public Component {
public:
    void CheckPassword(Callback<std::string> onEntered);
    void OnApply();
    void OnCancel() { Object().SetActive(false); }

    void Describe(Fields& fields) override;

private:
    Ref<UIInput1> _password;
    Callback<std::string> onPassword;
};

namespace UI::Menu::SelectRoom {

class RoomSlot final : public Component {
public:
    void Init(const RoomInfo& room);
    void OnClick();

    void Describe(Fields& fields) override;

    RoomInfo Info;

private:
    Ref<Label> _level, _roomName, _mapName, _players;
    Ref<SceneObject> _lockObject;
};

/// Lists the rooms that suit the player.
/// The rooms of the room service's lobby. When the service cannot be reached, the list says so.
class SelectRoomPanel final : public PlainMenu<MenuType::SelectRoom>, public RoomListener {
public:
    void OnRefresh();
    void OnRoomClick(const RoomSlot& slot);
    void OnRandomClick();
    void OnLockedCreateClick();

    void Describe(Fields& fields) override;
    void OnShow() override;
    void OnHide() override;
    void OnDestroy() override;
    void OnConnectFailed() override { ShowUnreachable(); }
    void OnConnectionLost() override { ShowUnreachable(); }

private:
    void ShowHint(std::string key);
    void ShowUnreachable();
    static void JoinRoom(const RoomInfo& room, std::string password = {});
    void ShowCreateButtons();
    void UpdateRoomList();
    void CreateRoomSlot(const RoomInfo& room);
    void JoinAnyOpenRoom();

    Ref<SceneObject> _roomSlotTemplate, _roomsGrid, _emptyHint, _buttonCreateRoom, _buttonCreateRoomBlock;
    Ref<PasswordCheckPanel> _passwordCheck;
    std::vector<RoomInfo> _availableRooms;
};

} // namespace UI::Menu::SelectRoom
