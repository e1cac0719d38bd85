#pragma once

#include "game/rewards/prize.h"
#include "game/shop/server_record.h"
#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/world.h"

#include <string>

class Label;
class Sprite;

namespace BattleChest {

/// Chests for the day's online wins. Each is paid out through the prize window once the player is idle in the garage.
/// The day's wins and waiting chests, as the server last gave them, go with the world.
class BattleChestController final : public System {
public:
    /// What opening a chest with this prize reports: "ChestBattleOpen2" for a gun offer, else "ChestBattleOpen3".
    /// "ChestBattleOpen1" would tell of a prize that starts the booster, which no chest holds.
    static std::string OpenEvent(const Prize& prize);
    static BattleChestController& Instance();
    /// The numbers of wins in one day that earn a chest, rising: the configuration's "BattleChestWins".
    static std::vector<int> Targets();

    Routine Load();
    /// Does nothing for an offline match.
    void WinNow();
    int WinsToday() const;
    int WaitingChests() const;

    Event<> onChestUpdate;

private:
    void PayInGarage();
    Routine PayWaitingChests();

    ServerRecord record{"BattleChestGet", "BattleChestSet"};
    RoutineHandle paying;
};

/// The way to the day's next chest: the template "Rewards/BattleChestLine".
class BattleChestDotLine final : public Component {
public:
    void Init();

    void Describe(Fields& fields) override;
    void OnStart() override;

private:
    Ref<Sprite> fill;
    Ref<Label> label;
};

} // namespace BattleChest
