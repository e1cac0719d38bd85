#pragma once

/// The advert that is offered before every few battles, and its bonus.
namespace AdvertisementBuff {

bool NeedToShowProposal();
/// Counts a battle. Abandoning it ends the bonus.
void BattleEntered();
void AdvertisementWatched();
bool BonusActive();
void RewardReceived();

} // namespace AdvertisementBuff
