#pragma once

/// The crystal tournament.
// TODO(progression): everything; these are the calls that matches make.
namespace StorageController {

inline void StartTournament() {}
inline void WinNow() {}
inline void LoseNow() {}
inline void DrawNow() {}
inline int GetCountKristal() { return 0; }
inline bool IsCatTournamentAvailable() { return false; }

} // namespace StorageController
