#pragma once

#include "game/rewards/prize.h"
#include "game/rewards/prize_config.h"
#include "game/shop/currency.h"

#include <optional>

/// The three key chests. Each draws from its table by weight, and no line comes twice before all the others have come.
namespace SuperChestSystem {

constexpr int chestCount = 3;

/// Tells the displays of a state that was changed in the preferences.
void LoadData();

/// From the configuration's "ChestPrizes" and "ChestKeys".
std::vector<ChestPrize> Table(int chest);
Price PriceOf(int chest);
/// All that the line could give this player now: none when he lacks the level, or owns everything of its kind.
std::vector<Prize> Candidates(const ChestPrize& line);
/// The lines that the next opening can draw.
std::vector<int> OpenLines(int chest);

/// Pays, draws and grants. Nothing, with no key taken, when it cannot be paid or has nothing to give.
std::optional<Prize> Open(int chest);

} // namespace SuperChestSystem
