/*
 * Drives the panels for picking an online mode and map, creating a room, browsing the room list
 * and entering a room's password. The mode travels between them in two shared values: the static
 * ModeSelectPanel::SelectedMode, which filters the room list, and ModeController::ModeGame, from
 * which the creation panel takes its mode when shown. Map slots are cloned from templates and
 * named by a prefix and a map key, and those names are how old slots are found before a rebuild.
 * The room list is rebuilt once the service is connected; a click on a row goes up to the list
 * panel, which asks for a password if needed and then joins.
 */
#include "game/match/rooms/room_menus.h"

#include "game/builder/editor/builder_slot_in_choose_mode.h"
#include "game/core/events.h"
#include "game/core/global_variables.h"
#include "game/core/mode_controller.h"
#include "game/core/util/messages.h"
#include "game/core/util/net_properties.h"
#include "game/core/util/scene_helpers.h"
#include "game/data_layer/legacy/builded_map_data.h"
#include "game/match/photon_controller.h"
#include "game/match/photon_keys.h"
#include "game/match/rating_controller.h"
#include "game/match/rooms/room_filter.h"
#include "game/player_data/maps.h"
#include "game/rewards/vip/vip_controller.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/services/publisher/sorvani.h"
#include "game/shop/bank/bank_panel.h"
#include "game/social/chat/bad_words_handler.h"
#include "game/ui/loading/loading_menu_controller.h"
#include "game/ui/widgets/tabs.h"
#include "platform/base/random.h"
#include "platform/realtime/room_client.h"
#include "platform/render/content/picture.h"
#include "platform/storage/preferences.h"
#include "platform/storage/texts.h"
#include "platform/widgets/button.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/label.h"
#include "platform/widgets/scroll_view.h"
#include "platform/widgets/sprite.h"
#include "platform/widgets/ui_input1.h"

#include <algorithm>

using namespace PhotonKeys;
using Logic::PhotonController;
namespace Maps = DataTransfer::Maps;

namespace {

// The map key that stands for the player's own map. Its text must stay equal to
// ModeSelectPanel::MY_CUSTOM_MAP: this one sets the slot apart, the other makes PhotonSwitcher
// create a room.
constexpr char ownMap[] = "Builder";
// The lower bound of a room's size. Mode selection skips maps that hold fewer, and the player
// limit slider counts up from here.
constexpr int fewestPlayers = 2;
constexpr int capturePointMode = static_cast<int>(GameMode::CapturePoint);

// Fills the slot's children named "Text" and "Texture", so a slot template has to contain both. An
// ordinary map takes its picture from a path built from the key: "Fort" gives
// "PreviewMaps/Fort_Preview".
void ShowMap(Ref<SceneObject> slot, const std::string& map)
{
    const Ref<Label> name = slot->FindDescendant("Text")->Get<Label>();
    const Ref<TextureWidget> preview = slot->FindDescendant("Texture")->Get<TextureWidget>();
    if (map != ownMap) {
        name->SetText(Maps::GetLocalizedName(map));
        preview->SetTexture(LoadPicture("PreviewMaps/" + map + "_Preview"));
        return;
    }
    // The player's map has the name given in the editor and the picture taken there.
    const DataTransfer::UserMaps::MapPointer built = DataTransfer::UserMaps::GetMapData(1);
    // A missing map, a missing name and an empty name all end in the placeholder text. The name is
    // dereferenced only after value_or has shown that it holds something.
    name->SetText(built && !built->mapName.value_or("").empty() ? *built->mapName
                                                                : Texts::Get(BuilderSlotInChooseMode::noNameKey));
    // Until the editor has taken its picture, the slot shows the builder's own.
    preview->SetTexture(DataTransfer::UserMaps::HasMapPreview(1) ? DataTransfer::UserMaps::GetMapPreview(1)
                                                                 : LoadPicture("PreviewMaps/" + map + "_Preview"));
}

/// The slot is named by the prefix and the map's key.
Ref<RadioButtonMap> CreateSlot(
    Ref<SceneObject> slotTemplate, Ref<SceneObject> grid, std::string_view prefix, const std::string& map)
{
    const Ref<SceneObject> slot = PropManager::InstantiateGO(slotTemplate, grid);
    // The full name, such as "1/Fort", is the key for RemoveButton and for the choice of the
    // default slot, so it has to be set before the button joins a radio group.
    slot->SetName(std::string(prefix) + map);
    ShowMap(slot, map);
    slot->SetActive(true);
    slot->Get<RadioButtonMap>()->MapName = map;
    return slot->Get<RadioButtonMap>();
}

void ScrollToStart(Ref<SceneObject> grid) { grid->GetInParents<ScrollView>()->ResetPosition(); }

} // namespace

namespace UI::BattleMode {

void ModeSelectPanel::Describe(Fields& fields)
{
    MenuBase::Describe(fields);
    fields.Add("mode", _mode);
    fields.Add("map", _map);
    fields.Add("modeDescriptionLabel", _modeDescriptionLabel);
    fields.Add("mapSlotTemplate", _mapSlotTemplate);
    fields.Add("gridMaps", _gridMaps);
    fields.Add("ownMapSlot", _ownMapSlot);
    fields.Action("SetModeDescription", &ModeSelectPanel::SetModeDescription);
    fields.Action("OnBattle", &ModeSelectPanel::OnBattle);
    fields.Action("OnRooms", &ModeSelectPanel::OnRooms);
}

void ModeSelectPanel::OnShow()
{
    // The room filter would keep this player out of every such room.
    for (const Ref<RadioButtonMode>& button : _mode->Object().GetAllInChildren<RadioButtonMode>())
        button->Object().SetActive(ModeRestrictController::IsModeAvailable(button->Mode()));
}

// Rebuilds the panel for a newly picked mode. A mode without an entry in the table leaves the
// previous description on the label, while the map slots still change.
void ModeSelectPanel::SetModeDescription(int modeID)
{
    static const std::map<int, std::string> _modeLocalization = {{4, "0330"}, {5, "0331"}, {6, "0889"}, {0, "1083"}};
    SelectedMode = modeID;
    if (_modeLocalization.contains(modeID))
        _modeDescriptionLabel->SetKey(_modeLocalization.at(modeID));

    if (const Ref<BuilderSlotInChooseMode> ownMap = _ownMapSlot->Get<BuilderSlotInChooseMode>())
        ownMap->Init();
    ChooseMode(modeID);
}

// Replaces the slots made for the previous mode. Only children whose name starts with "3/" are
// removed, so fixed slots placed in the grid survive each change of mode.
void ModeSelectPanel::ChooseMode(int modeID)
{
    constexpr char MAP_PREFIX[] = "3/";
    for (const Ref<SceneObject>& slot : _gridMaps->Children()) {
        if (slot->Name().starts_with(MAP_PREFIX)) {
            // The group has to forget the button before its object is destroyed, or it would go on
            // holding a button that no longer exists.
            _map->RemoveButton(slot->Name());
            slot->DestroyNow();
        }
    }
    for (const std::string& map : Maps::GetMapsAvailable(modeID)) {
        // The player's own map has a fixed slot of its own, _ownMapSlot, and would otherwise
        // appear twice.
        if (map == ownMap || Maps::Get(map).MaxPlayers < fewestPlayers)
            continue;
        const Ref<RadioButtonMap> button = CreateSlot(_mapSlotTemplate, _gridMaps, MAP_PREFIX, map);
        // Puts the new slot ahead of the last two older children. With three fixed children A, B,
        // C the first map makes the count 4 and goes to index 1, giving A, map, B, C; the next
        // goes to index 2, so the order of the map list is kept.
        button->Object().SetSiblingIndex(_gridMaps->ChildCount() - 3);
        _map->AddButton(button, false);
    }
    // The slot selected before may just have been destroyed, so the selection starts again from
    // the group's first button.
    _map->SelectButton(0);
    ScrollToStart(_gridMaps);
}

// Also copies the selected button's mode into SelectedMode. With nothing selected it returns 0 and
// leaves SelectedMode as it was, so the two can differ in that case.
int ModeSelectPanel::GetMode()
{
    const Ref<RadioButtonMode> button = _mode->GetSelectedButton().As<RadioButtonMode>();
    return button ? SelectedMode = button->Mode() : 0;
}

void ModeSelectPanel::OnBattle()
{
    const Ref<RadioButtonMap> map = _map->GetSelectedButton().As<RadioButtonMap>();
    if (!map || !_mode->GetSelectedButton())
        return;
    // Called for its side effect: PhotonSwitcher reads SelectedMode, which has to match the
    // selected button by then.
    GetMode();
    AnalyticsManager::EventFirstMatches("BattleButtonClick");
    PhotonSwitcher(map->MapName);
}

// Turns the chosen slot into a matchmaking request. The two random keys join without naming a map
// and differ only in the flag for custom maps, the own map opens a new room, and any other key
// joins that map in SelectedMode.
void ModeSelectPanel::PhotonSwitcher(const std::string& mapMode)
{
    const Ref<PhotonController> matchmaking = PhotonController::Instance();
    if (mapMode == RANDOM || mapMode == RANDOM_CUSTOM) {
        matchmaking->JoinMap(SelectedMode, mapMode == RANDOM_CUSTOM);
    } else if (mapMode == MY_CUSTOM_MAP) {
        // CreateRoom takes no mode argument, so the mode is set beforehand. A game on the player's
        // own map gets a random basic online mode instead of SelectedMode.
        ModeController::SetModeGame(ModeRestrictController::GetRandomBasicOnlineMode());
        matchmaking->CreateRoom(MY_CUSTOM_MAP, 0, "", "");
    } else {
        matchmaking->JoinMap(SelectedMode, mapMode, false);
    }
}

void ModeSelectPanel::OnRooms()
{
    // With no mode selected this stores 0, which CreateGamePanel::OnShow later replaces by team
    // battle.
    ModeController::SetModeGame(GetMode());
    MenuEvents::OpenMenuEvent(MenuType::SelectRoom);
}

} // namespace UI::BattleMode

void CreateGamePanel::Describe(Fields& fields)
{
    MenuBase::Describe(fields);
    fields.Add("map", _map);
    fields.Add("mapSlotTemplate", _mapSlotTemplate);
    fields.Add("customMapSlotTemplate", _customMapSlotTemplate);
    fields.Add("gridMaps", _gridMaps);
    fields.Add("roomName", _roomName);
    fields.Add("roomPassword", _roomPassword);
    fields.Add("playersLimitLabel", _playersLimitLabel);
    fields.Add("playersLimitBar", _playersLimitBar);
    fields.Action("OnLimitBarChange", &CreateGamePanel::OnLimitBarChange);
    fields.Action("OnCreateClick", &CreateGamePanel::OnCreateClick);
}

void CreateGamePanel::OnShow()
{
    _roomName->SetValue(randomName + ToText(Random::Range(1, 10000)));
    // A new room needs a definite mode, while 0 in ModeGame means that none was picked. The result
    // is kept in _currentMode, so OnCreateClick uses the mode for which the maps were listed.
    _currentMode =
        ModeController::ModeGame() != 0 ? ModeController::ModeGame() : static_cast<int>(GameMode::TeamBattle);
    CreateMaps(_currentMode);
}

void CreateGamePanel::DestroyModeSlots()
{
    for (const Ref<SceneObject>& slot : _gridMaps->Children()) {
        const std::string& name = slot->Name();
        // The prefix is looked for anywhere in the name, not just at its start, so nothing else in
        // the grid may have "1/" or "2/" in its name.
        if (name.find(PREFIX_REGULAR) != std::string::npos || name.find(PREFIX_CUSTOM) != std::string::npos) {
            _map->RemoveButton(slot->Name());
            slot->DestroyNow();
        }
    }
}

// Builds the slots from nothing for one mode, in the sorted order of the map keys. The own map
// gets its own template and prefix, which also keeps it from being taken for a default map.
void CreateGamePanel::CreateMaps(int modeID)
{
    constexpr int ownMapLevel = 4;
    DestroyModeSlots();

    std::vector<std::string> maps = Maps::GetMapsAvailable(modeID);
    std::ranges::sort(maps);
    // The own map is offered only when it is finished and the player's level is at least 4. At
    // level 3 even a finished map is left out.
    if (!PhotonController::IsMapFinished() || Preferences::GetInt("Level") < ownMapLevel)
        std::erase(maps, ownMap);
    // Compared with whole slot names below, so the defaults carry the "1/" prefix. If the mode
    // does not offer its default map, no slot is marked as selected here.
    const std::string_view first = modeID == capturePointMode ? DEFAULT_MAP_CAPTURE_POINT : DEFAULT_MAP;
    for (const std::string& map : maps) {
        const std::string_view prefix = map == ownMap ? PREFIX_CUSTOM : PREFIX_REGULAR;
        const Ref<RadioButtonMap> button =
            CreateSlot(map == ownMap ? _customMapSlotTemplate : _mapSlotTemplate, _gridMaps, prefix, map);
        // The handler keeps its own copy of the key, because the list that the loop runs over is
        // gone when the click comes.
        button->Button->onClick.Add(this, [this, map] { OnMapClick(map); });
        _map->AddButton(button, button->Object().Name() == first);
    }
    ScrollToStart(_gridMaps);
}

std::string CreateGamePanel::SelectedMap() const
{
    const Ref<RadioButtonMap> button = _map->GetSelectedButton().As<RadioButtonMap>();
    return button ? button->MapName : "";
}

void CreateGamePanel::OnMapClick(const std::string& map)
{
    // The number of slider steps above the smallest room. A map for 10 players gives 8, hence 9
    // positions for the limits 2 to 10. A map for 2 gives 0 and a single position; the clamp keeps
    // the span from going negative.
    _maxCount = std::max(Maps::GetMaxPlayers(map) - fewestPlayers, 0);
    _playersLimitBar->SetSteps(_maxCount + 1);
    // Puts the slider at its far end, so a newly clicked map starts with its full number of
    // players.
    _playersLimitBar->SetValue(1);
    OnLimitBarChange();
}

// Maps the slider's 0 to 1 onto the limit. With _maxCount 8, the value 0.5 gives 4 + 2 = 6
// players. _maxCount must already belong to the clicked map, which is why OnMapClick sets it
// first.
void CreateGamePanel::OnLimitBarChange()
{
    // The slider rests on whole steps, give or take a rounding error.
    _playerLimit = RoundToInt(_playersLimitBar->Value() * static_cast<float>(_maxCount)) + fewestPlayers;
    _playersLimitLabel->SetText(ToText(_playerLimit));
}

// A name with bad words stops here with a message, and nothing is created; the player can correct
// the name and try again. Without a selected map the click does nothing.
void CreateGamePanel::OnCreateClick()
{
    if (ApplicationChat::BadWordsHandler::CheckForBadWords(_roomName->Value()))
        return PropManager::SendGlobalMessage(Texts::Get("1049"));
    if (SelectedMap().empty())
        return;
    ModeController::SetModeGame(_currentMode);
    PhotonController::Instance()->CreateRoom(SelectedMap(), _playerLimit, _roomName->Value(), _roomPassword->Value());
}

void PasswordCheckPanel::Describe(Fields& fields)
{
    fields.Add("password", _password);
    fields.Action("OnApply", &PasswordCheckPanel::OnApply);
    fields.Action("OnCancel", &PasswordCheckPanel::OnCancel);
}

// Holds one request at a time: a new call replaces the callback of an earlier one that was
// cancelled. The field is emptied so that the password typed for another room does not show up.
void PasswordCheckPanel::CheckPassword(Callback<std::string> onEntered)
{
    onPassword = std::move(onEntered);
    Object().SetActive(true);
    _password->SetValue("");
    _password->SetSelected(true);
}

void PasswordCheckPanel::OnApply()
{
    Object().SetActive(false);
    // The callback is taken out of the member before it runs, so a new request made from inside it
    // would not be overwritten, and the room it captured is released afterwards.
    std::exchange(onPassword, {})(_password->Value());
}

namespace UI::Menu::SelectRoom {

void RoomSlot::Describe(Fields& fields)
{
    fields.Add("level", _level);
    fields.Add("roomName", _roomName);
    fields.Add("mapName", _mapName);
    fields.Add("players", _players);
    fields.Add("lockObject", _lockObject);
    fields.Action("OnClick", &RoomSlot::OnClick);
}

// Keeps a copy of the room, since a click comes long after the list was built and the panel then
// reads the room from Info.
void RoomSlot::Init(const RoomInfo& room)
{
    Info = room;
    _level->SetText(ToText(PropManager::GetRoomInt(ROOM_LEVEL, &room)));
    _roomName->SetText(China::Sorvani::ChinaRoomRename(room.name));
    _mapName->SetText(PropManager::GetRoomBool(ROOM_IS_CUSTOM_MAP, &room)
            ? Texts::Get("0887")
            : Maps::GetLocalizedName(PropManager::GetRoomString(ROOM_MAP, &room)));
    // In debug mode the player's rating and the room's follow the player count, as in "3/10
    // (1200/1150)". Otherwise the last two arguments are passed but not shown.
    _players->SetText(FormatText(GlobalVariables::debug ? "{0}/{1} ({2}/{3})" : "{0}/{1}", room.playerCount,
        room.maxPlayers, RatingController::Instance().PlayerRating(), PropManager::GetRoomInt(ROOM_RATING, &room)));
    _lockObject->SetActive(RoomFilter::IsHavePassword(room));
}

void RoomSlot::OnClick() { Object().GetInParents<SelectRoomPanel>()->OnRoomClick(*this); }

void SelectRoomPanel::Describe(Fields& fields)
{
    MenuBase::Describe(fields);
    fields.Add("roomSlotTemplate", _roomSlotTemplate);
    fields.Add("roomsGrid", _roomsGrid);
    fields.Add("emptyHint", _emptyHint);
    fields.Add("passwordCheck", _passwordCheck);
    fields.Add("buttonCreateRoom", _buttonCreateRoom);
    fields.Add("buttonCreateRoomBlock", _buttonCreateRoomBlock);
    fields.Action("OnRefresh", &SelectRoomPanel::OnRefresh);
    fields.Action("OnRandomClick", &SelectRoomPanel::OnRandomClick);
    fields.Action("OnLockedCreateClick", &SelectRoomPanel::OnLockedCreateClick);
}

void SelectRoomPanel::OnShow()
{
    // Closes a password prompt left open on an earlier visit, whose room may be gone by now.
    _passwordCheck->OnCancel();
    // The locked button leads to the VIP page; a level taken there opens room creation on the way back.
    Events::onVipStatusUpdated.Subscribe(this, &SelectRoomPanel::ShowCreateButtons);
    PropManager::AddToPhotonMessageList(&Object());
    OnRefresh();
}

void SelectRoomPanel::OnHide() { Events::onVipStatusUpdated.Unsubscribe(this); }

// Covers a panel destroyed without being hidden first; the event must not keep a handler to it.
void SelectRoomPanel::OnDestroy() { Events::onVipStatusUpdated.Unsubscribe(this); }

void SelectRoomPanel::OnRefresh()
{
    // "No open rooms" only once the room service has said so: while connecting, the list is not known yet.
    _emptyHint->SetActive(false);
    if (const Ref<PhotonController> matchmaking = PhotonController::Instance())
        matchmaking->InvokeOnConnect({this, &SelectRoomPanel::UpdateRoomList});
    ShowCreateButtons();
}

// Shows exactly one of the two buttons, depending on the VIP bonus. Runs on each refresh and again
// whenever the VIP status changes.
void SelectRoomPanel::ShowCreateButtons()
{
    const bool mayCreate = VipSystem::VipController::Instance().HaveBonus(VipSystem::Bonus::Type::RoomCreator);
    _buttonCreateRoom->SetActive(mayCreate);
    _buttonCreateRoomBlock->SetActive(!mayCreate);
}

void SelectRoomPanel::OnLockedCreateClick()
{
    MenuEvents::OpenMenuEvent(MenuType::Bank, MenuParams::Of(BankPanel::Goods::Vip));
}

// Replaces the rows by the rooms known at this moment. It reads the list directly, so callers go
// through InvokeOnConnect first.
void SelectRoomPanel::UpdateRoomList()
{
    LoadingMenuController::SetLoadingInOneScene(true);
    _availableRooms = RatingController::Instance().SortRoomsByRating(RoomClient::RoomList());
    // Filtering keeps the order of the rating sort, so the rows appear in that order.
    std::erase_if(_availableRooms, [](const RoomInfo& room) {
        return !RoomFilter::SuitsRoomList(room, BattleMode::ModeSelectPanel::SelectedMode);
    });
    PropManager::DestroyAllChildren(_roomsGrid);
    for (const RoomInfo& room : _availableRooms)
        CreateRoomSlot(room);
    if (_availableRooms.empty())
        ShowHint("match.noRooms");
    ScrollToStart(_roomsGrid);
    LoadingMenuController::SetLoadingInOneScene(false);
}

void SelectRoomPanel::CreateRoomSlot(const RoomInfo& room)
{
    const Ref<SceneObject> row = PropManager::InstantiateGO(_roomSlotTemplate, _roomsGrid);
    row->Get<RoomSlot>()->Init(room);
    row->SetActive(true);
}

void SelectRoomPanel::ShowHint(std::string key)
{
    _emptyHint->Get<Label>()->SetKey(std::move(key));
    _emptyHint->SetActive(true);
}

void SelectRoomPanel::ShowUnreachable()
{
    // Rows left from an earlier answer can no longer be joined.
    _availableRooms.clear();
    PropManager::DestroyAllChildren(_roomsGrid);
    ShowHint("match.noService");
}

void SelectRoomPanel::OnRoomClick(const RoomSlot& slot)
{
    // The callback holds its own copy of the room: a refresh while the prompt is open destroys the
    // row that the slot reference points to.
    if (RoomFilter::IsHavePassword(slot.Info))
        _passwordCheck->CheckPassword({this, [room = slot.Info](std::string password) { JoinRoom(room, password); }});
    else
        JoinRoom(slot.Info);
}

// Refuses a full room by the listed player count, without asking the service. The mode comes from
// the room's own property, because a list with SelectedMode 0 can mix modes.
void SelectRoomPanel::JoinRoom(const RoomInfo& room, std::string password)
{
    if (RoomFilter::IsFull(room))
        return PropManager::SendGlobalMessage(Texts::Get("0125"));
    PhotonController::Instance()->JoinRoom(
        room.name, PropManager::GetRoomInt(ROOM_MODE, &room), true, std::move(password));
}

void SelectRoomPanel::OnRandomClick()
{
    PhotonController::Instance()->InvokeOnConnect({this, &SelectRoomPanel::JoinAnyOpenRoom});
}

void SelectRoomPanel::JoinAnyOpenRoom()
{
    UpdateRoomList();
    // Works on a copy, so that dropping the rooms with a password leaves the displayed list
    // intact.
    std::vector<RoomInfo> open = _availableRooms;
    std::erase_if(open, RoomFilter::IsHavePassword);
    // With no open room left there is nothing to pick from, and the click ends without joining.
    if (!open.empty())
        JoinRoom(Random::Element(open));
}

} // namespace UI::Menu::SelectRoom
