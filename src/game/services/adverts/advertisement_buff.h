#pragma once

/// The advert that is offered before a battle, and its bonus.
// TODO(services): everything; these are the calls that matches make.
namespace AdvertisementBuff {

inline bool NeedToShowProposal() { return false; }
inline void BattleEntered() {}
inline bool BonusActive() { return false; }
inline void RewardReceived() {}

} // namespace AdvertisementBuff
