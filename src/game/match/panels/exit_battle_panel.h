#pragma once

#include "game/ui/menus/menu_base.h"

class Label;

class PauseMenu final : public PlainMenu<MenuType::Pause> {
public:
    void OnShow() override;
};

/// Asks before the player leaves a battle, and offers a vote on a player-built map.
class ExitBattlePanel final : public PlainMenu<MenuType::ExitBattle> {
public:
    /// Goes to the garage, after an advert if one is due. A running online match counts as lost.
    static void ExitBattle();
    static void ExitGroupAndBattle();
    static void Quit();

    void OnQuitBattle();
    void OnRateUp() { SendVote(1); }
    void OnRateDown() { SendVote(0); }

    void Describe(Fields& fields) override;
    void OnShow() override;

private:
    static void QuitBattleAccepted();
    void SendVote(int vote);

    Ref<SceneObject> _rateMapFrame, _mainWindow;
    Ref<Label> question;
};
