#pragma once

#include "game/rewards/prize.h"
#include "game/ui/menus/menu_base.h"

/// The menu `Chests`. Each of its `chests` has the descendants Model, Lid, Open and the prototype Prize.
class SuperChestUI final : public PlainMenu<MenuType::Chests> {
public:
    static inline Ref<SuperChestUI> instance;

    /// Shows the prices, and which prizes are still to come.
    void UpdateButtons();

    void Describe(Fields& fields) override;
    void OnShow() override;
    void OnHide() override;
    void Close() override;

private:
    void ShowTable(int chest) const;
    void Open(int chest);
    Routine Reveal(int chest, Prize prize);

    std::vector<Ref<SceneObject>> chests;
    RoutineHandle revealing;
};
