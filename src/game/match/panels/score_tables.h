#pragma once

#include "game/match/virtual_player.h"
#include "platform/scene/component.h"

class Label;
class NetProperties;
struct RoomPlayer;
using RoomPlayerPtr = std::shared_ptr<const RoomPlayer>;

/// A row of a score table. Its object's name starts with the kills, for a grid that orders by name.
class ScoreItem final : public Component {
public:
    void Init(VirtualPlayerPtr player);
    void SetPlayerKills(const std::string& text);
    void SetPlayerDeaths(const std::string& text);

    void Describe(Fields& fields) override;

private:
    /// Names the row by its kills and its name, and greys out the name of the dead.
    void UpdateName();

    Ref<Label> _playerName, _playerKills, _playerDeaths;
    Ref<SceneObject> _myBack;
    int _playerKillsValue = 0;
    VirtualPlayerPtr _myPlayer;
};

/// A table of the participants that is built anew at every change, for as long as it is shown.
class ScoreBase : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual void CreatePanel() = 0;
    void AddRow(Ref<SceneObject> rowTemplate, Ref<SceneObject> grid, VirtualPlayerPtr player);
    /// Places the rows at once rather than at the end of the frame.
    static void LayOut(Ref<SceneObject> grid);

private:
    void RefreshView();
    void OnPlayerUpdate(const RoomPlayerPtr& player, const NetProperties& changed);

    std::vector<Ref<SceneObject>> ScoreObjects;
};

class ScoreDeathMatch final : public ScoreBase {
public:
    void Describe(Fields& fields) override;

private:
    void CreatePanel() override;

    Ref<SceneObject> _grid, _template;
};

/// The local team is on the right.
class ScoreTeamFight final : public ScoreBase {
public:
    void Describe(Fields& fields) override;

private:
    void CreatePanel() override;

    Ref<SceneObject> _leftGrid, _rightGrid, _template;
};

/// Keeps the pause menu's list on the same object up to date.
class ScorePanelPlayer final : public ScoreBase {
    void CreatePanel() override;
};
