/*
 * Keeps score tables in step with the match while they are shown. ScoreBase reacts to players
 * joining, leaving or changing properties by destroying its rows and calling CreatePanel, where
 * each kind of table chooses its players and grids. AddRow records every row it makes, so that the
 * next refresh can remove it.
 */
#include "game/match/panels/score_tables.h"

#include "game/core/events.h"
#include "game/core/global_variables.h"
#include "game/core/mode_controller.h"
#include "game/core/util/extenders.h"
#include "game/core/util/net_properties.h"
#include "game/core/util/scene_helpers.h"
#include "game/match/base_match_controller.h"
#include "game/match/panels/player_lists.h"
#include "platform/base/text.h"
#include "platform/widgets/label.h"
#include "platform/widgets/layout.h"

void ScoreItem::Describe(Fields& fields)
{
    fields.Add("playerName", _playerName);
    fields.Add("playerKills", _playerKills);
    fields.Add("playerDeaths", _playerDeaths);
    fields.Add("myBack", _myBack);
}

void ScoreItem::Init(VirtualPlayerPtr player)
{
    _myPlayer = std::move(player);
    SetPlayerKills(ToText(_myPlayer->Kills));
    _playerName->SetText(StringExtender::CleanBBCode(_myPlayer->Nickname));
    _playerDeaths->SetText(ToText(_myPlayer->Deaths));
    _myBack->SetActive(_myPlayer->Id == "-1" || _myPlayer->IsMyPlayer());
    // SetPlayerKills has already named the row, but before the new nickname was in the label, so
    // the name is built again.
    UpdateName();
}

void ScoreItem::SetPlayerKills(const std::string& text)
{
    _playerKills->SetText(text);
    _playerKillsValue = ParseInt(text);
    UpdateName();
}

void ScoreItem::SetPlayerDeaths(const std::string& text)
{
    _playerDeaths->SetText(text);
    UpdateName();
}

void ScoreItem::UpdateName()
{
    // Padding makes text order agree with number order up to 9999: "0007" sorts before "0012",
    // whereas "12" would sort before "7".
    Object().SetName(FormatText("{0:0000}/{1}", _playerKillsValue, _playerName->Text()));
    _playerName->SetColor(_myPlayer && _myPlayer->IsDead ? Colors::gray : Colors::white);
}

void ScoreBase::OnEnable()
{
    PropManager::AddToPhotonMessageList(&Object());
    // Catches up with whatever changed while the table was hidden and unsubscribed.
    RefreshView();
    Events::onPlayerConnected.Subscribe(this, [this] { RefreshView(); });
    Events::onPlayerDisonnected.Subscribe(this, [this] { RefreshView(); });
    Events::onPlayerPropertiesChange.Subscribe(this, &ScoreBase::OnPlayerUpdate);
}

void ScoreBase::OnDisable()
{
    Events::onPlayerConnected.Unsubscribe(this);
    Events::onPlayerDisonnected.Unsubscribe(this);
    Events::onPlayerPropertiesChange.Unsubscribe(this);
}

// The exchange empties ScoreObjects before the rows are destroyed, so CreatePanel starts from an
// empty list. Destroying at once keeps old rows out of the layout that follows. Rows not made
// through AddRow are left alone.
void ScoreBase::RefreshView()
{
    for (const Ref<SceneObject>& row : std::exchange(ScoreObjects, {}))
        row->DestroyNow();
    CreatePanel();
}

void ScoreBase::OnPlayerUpdate(const RoomPlayerPtr&, const NetProperties&) { RefreshView(); }

// The row is activated last, once it is filled in, so a template may be kept inactive.
void ScoreBase::AddRow(Ref<SceneObject> rowTemplate, Ref<SceneObject> grid, VirtualPlayerPtr player)
{
    const Ref<SceneObject> row = ScoreObjects.emplace_back(PropManager::InstantiateGO(rowTemplate, grid));
    row->SetLocalScale({1, 1, 1});
    row->Get<ScoreItem>()->Init(std::move(player));
    row->SetActive(true);
}

void ScoreBase::LayOut(Ref<SceneObject> grid)
{
    if (const Ref<ChildLayout> layout = grid->Get<ChildLayout>())
        layout->Reposition();
}

void ScoreDeathMatch::Describe(Fields& fields)
{
    fields.Add("grid", _grid);
    fields.Add("rowTemplate", _template);
}

void ScoreDeathMatch::CreatePanel()
{
    // The battle royale lists those still in the fight, in the order they stand.
    Participants players;
    if (!ModeController::isBattleRoyale)
        players = BattleController::GetPlayerList(true);
    else if (const Ref<BaseMatchController> match = BattleController::GetController())
        players = match->ActivePlayerList;
    for (const VirtualPlayerPtr& player : players)
        AddRow(_template, _grid, player);
    LayOut(_grid);
}

void ScoreTeamFight::Describe(Fields& fields)
{
    fields.Add("leftGrid", _leftGrid);
    fields.Add("rightGrid", _rightGrid);
    fields.Add("rowTemplate", _template);
}

void ScoreTeamFight::CreatePanel()
{
    for (const VirtualPlayerPtr& player : BattleController::GetPlayerList(true))
        AddRow(_template, player->Team == GlobalVariables::myTeam ? _rightGrid : _leftGrid, player);
    LayOut(_leftGrid);
    LayOut(_rightGrid);
}

// Needs a PausePanelPlayerList on the same object. That list owns its rows, so ScoreObjects stays
// empty here and a refresh destroys nothing. It also limits how often a burst of events redraws
// them.
void ScorePanelPlayer::CreatePanel() { Get<PausePanelPlayerList>()->UpdatePlayers(); }
