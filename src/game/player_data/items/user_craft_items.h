#pragma once

#include "platform/scene/routine.h"

#include <map>
#include <vector>

/// How many of each build element the player owns. Only the server keeps the counts. So until a load has succeeded
/// nothing is sent: a save loads again, and the changes are applied to what comes back.
namespace DataTransfer::AuthoriData::UserCraftItems {

/// Amounts by element id.
const std::map<int, int>& UserBlocks();
int GetCount(int id);
/// Adds `value`, in memory only.
void ChangeAmount(int id, int value);

Routine GetUserBlocks();
/// A load has succeeded, so the counts are the server's.
bool IsLoaded();
/// Sends the counts of these elements.
void SaveItemsToDB(const std::vector<int>& elementIds);
/// The configuration's free elements always count as one.
void AddStartElements();
/// Drops the counts and what waits to be sent, as before the first load.
void Forget();

} // namespace DataTransfer::AuthoriData::UserCraftItems
