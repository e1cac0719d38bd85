#pragma once

#include "game/match/battle_controller.h"

class Label;
class Tween;

/// A participant's row at the end of a match.
class FinishPanelPlayerBlock : public Component {
public:
    static bool IsMyPlayer(std::string_view userId);

    /// `matchResult` is the local player's; the row works out the participant's own.
    void Init(int pos, const VirtualPlayerPtr& player, int matesBonus, MatchResult matchResult);
    /// `pos` counts from 1. Returns the lowest VIP level that earns team-mates a bonus.
    virtual int SetField(int pos, const VirtualPlayerPtr& player);

    void Describe(Fields& fields) override;

protected:
    Ref<Label> _labelKills, _labelDies;

private:
    void SetAdditionlInfo(int pos, const VirtualPlayer& player, int matesBonus, int matesVipLevel);
    Color PlaceColor(int pos) const;

    Ref<SceneObject> _objectMyPlayer;
    Ref<Label> _labelPosition, _labelName, _labelNameVip, _labelVipPoints, _labelBonus, _labelGold;
    Color _bonusColor = Color::Hex(0x8FEB3E), _bonusColorVip = Color::Hex(0xFFD84A);
    Color _colorNotGoodPlayer = Color::Hex(0xB4C6EC);
    MatchResult _myMatchResult = MatchResult::Leave;
    bool _isMyPlayer = false;
};

/// A row of the pause menu, without the rewards.
class PausePanelPlayerBlock final : public FinishPanelPlayerBlock {
public:
    int SetField(int pos, const VirtualPlayerPtr& player) override;
};

/// Lists everybody at the end of a match: in team modes the own team, and after a swipe the other.
class FinishPanelPlayerList : public Component {
public:
    static inline Ref<FinishPanelPlayerList> instance;

    /// Nothing in the arena and in battle royale.
    static void Instantiate(MatchResult matchResult);

    void Init(MatchResult matchResult);
    virtual void SetInfo();
    /// The second column, and the way to it, only where there are teams.
    void SetToTeamMatch(bool team);
    /// 0 shows the first column, and anything else the second.
    void SwipeLists(int toState);
    void OnNextClick();
    /// The lists in full view and no title, for working on the layout; and back to how the panel opens.
    void PrepareToEdit();
    void PrepareToSave();

    void Describe(Fields& fields) override;

protected:
    struct Columns {
        Participants blue, red;
    };

    /// Each in the order of its rows: most kills, then fewest deaths, then by name.
    static Columns SplitIntoColumns(const Participants& players, int myTeam);

    virtual Participants GetPlayers() const { return BattleController::GetPlayerList(true); }
    virtual void AddPlayerBlock(const VirtualPlayerPtr& player, int pos, int mateBonus, Ref<SceneObject> column);
    Ref<FinishPanelPlayerBlock> MakeRow(Ref<SceneObject> column) const;

    Ref<Label> _labelResult;
    Ref<SceneObject> _transPlayersParentBlue, _transPlayersParentRed;

private:
    void ShowRoomName() const;
    void AddPlayers(const Participants& team, Ref<SceneObject> column);
    Routine AnimateTitle();

    Ref<Label> _labelRoomNameBlue, _labelRoomNameRed;
    std::vector<Ref<SceneObject>> teamOnly; ///< The second column, and what leads to it.
    Ref<SceneObject> rowTemplate, _buttonNext, _transformTitle;
    Ref<Tween> _tweenLists, _tweenListAlpha;
    Vec2 _titlePos{}; ///< The title's first and last height.
    MatchResult _matchResult = MatchResult::Leave;
};

/// The live list in the pause menu.
class PausePanelPlayerList final : public FinishPanelPlayerList {
public:
    void SetInfo() override;
    /// At most once a second.
    void UpdatePlayers();

    void Describe(Fields& fields) override;

protected:
    Participants GetPlayers() const override;
    void AddPlayerBlock(const VirtualPlayerPtr& player, int pos, int mateBonus, Ref<SceneObject> column) override;

private:
    Routine Refresh();
    void UpdatePlayerList(const Participants& players, Ref<SceneObject> column);

    std::vector<Ref<SceneObject>> _diesHeader;
    RoutineHandle updating;
};
