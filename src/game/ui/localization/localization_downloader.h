#pragma once

#include "platform/scene/event.h"
#include "platform/scene/routine.h"

#include <string>

/// Replaces the built-in texts by the file that the configuration's "LocalizationPath" names. The file is cached by its
/// name, so a host who changes the texts changes the name.
class LocalizationDownloader final : public Tracked {
public:
    /// Raised once for each Init; `isFail` then tells how it went.
    static Event<> Complete;
    static inline bool isFail = false;

    void Init();

private:
    static Routine Download(std::string location, std::string locFilePath);
};
