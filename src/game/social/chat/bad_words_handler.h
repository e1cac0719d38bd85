#pragma once

#include "platform/scene/routine.h"

#include <string_view>

/// The one test of whether a text that a player typed may be shown to others.
namespace ApplicationChat::BadWordsHandler {

/// Downloads the word list. Until it has arrived every text passes.
Routine BadWordsLoaderCoroutine();
/// What the download does with its answer: a "Settings" document replaces the list, any other root empties it, and a
/// text that is no document keeps it.
void ReadList(const std::string& document);
/// Ignores case. In Chinese a listed word is also found inside a longer one.
bool CheckForBadWords(std::string_view message);

} // namespace ApplicationChat::BadWordsHandler
